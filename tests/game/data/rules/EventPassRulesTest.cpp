/*
 * Follows an event pass from opening through day counting and step claims to the change of season,
 * checking the data, the save file, the HUD and the premium purchase. The pass opens once three
 * cats are hired, a day change then raises its progress by one, and a step can be claimed when
 * progress has reached it. ClaimEventStep and ClaimEventPremiumStep only book a step, while the
 * variants ending in Reward also pay its prizes. When the free steps are all claimed and the last
 * is reached, the next day change starts a new season, removes the premium purchase and mails paid
 * prizes left unclaimed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Localization.h"
#include "game/data/rules/EventPassRules.h"
#include "game/ports/EconomyScreens.h"
#include "game/ports/Ports.h"
#include "tests/game/data/PlayerDataFixture.h"

namespace game::testing {
namespace {

// Counts the calls the tests care about; the rest of the HUD stays as NullStageHud has it.
struct FakeHud : NullStageHud {
  void UIOn_EventBeginner() override { ++windowOpens; }
  void CheckEvent() override { ++eventChecks; }

  int windowOpens = 0;
  int eventChecks = 0;
};

struct FakeEconomy : NullEconomyScreens {
  void EventPassShowUI() override { ++passRefreshes; }
  int passRefreshes = 0;
};

// The fixture's season 0: seven steps, 1 to 7, opening with three cats. Each step's premium
// prizes are gems and one 1-hour gold box.
class EventPassRulesTest : public PlayerDataTest {
 protected:
  void SetUp() override {
    PlayerDataTest::SetUp();
    engine::Localization::Instance().LoadFolder(std::string(CATTOWN_ASSETS) + "/lang");
    // The fixture keeps its own shared pointers to the fakes, so their counters can be read after
    // the rules have called them through Ports.
    Ports::SetHud(hud);
    Ports::SetEconomy(economy);
    manager = LoadedManager();
  }
  void TearDown() override {
    manager.reset();
    engine::Localization::ResetInstance();
    PlayerDataTest::TearDown();
  }

  // A reference into the live data: assigning a fresh EventPassData to it resets the manager's own
  // pass.
  EventPassData& Pass() { return manager->Data().eventPass; }
  // Adds to the cats already there, so calls with 2 and then 1 make three.
  void HireCats(int count) {
    for (int i = 0; i < count; ++i) manager->Data().units.push_back(std::make_shared<UnitData>());
  }
  // Writes the fields directly, past the cat condition and the window. The season and the claimed
  // lists stay as they are, so a test that needs others sets them itself.
  void OpenPass(int progress) {
    Pass().isActive = true;
    Pass().progress = progress;
  }
  // Shop row 6 is the premium pass. The row must exist in the fixture's sheet, as the found
  // pointer is dereferenced.
  void OwnPremium() { manager->Shop().AddPurchase(*AssetManager::Instance().Find<Entity_Shop>(6)); }
  static std::vector<int> Steps(const std::vector<services::MaskedInt>& claimed) {
    return {claimed.begin(), claimed.end()};
  }
  // Reads the save file, not the manager's memory, so it shows what was really written.
  nlohmann::json SavedPass() { return *OpenFile().LoadJson("eventPass"); }

  engine::World world;
  std::shared_ptr<FakeHud> hud = std::make_shared<FakeHud>();
  std::shared_ptr<FakeEconomy> economy = std::make_shared<FakeEconomy>();
  std::unique_ptr<DataManager> manager;
};

TEST_F(EventPassRulesTest, PassOpensOnceTheTownHasItsCats) {
  HireCats(2);
  EXPECT_FALSE(manager->EventPass().IsEnableMainEvent());
  EXPECT_FALSE(Pass().isActive);

  HireCats(1);
  EXPECT_TRUE(manager->EventPass().IsEnableMainEvent());
  // Asking is what opens the pass: the first true answer activates it, saves it and shows the
  // window. This second one finds it open, so the window count stays at 1.
  EXPECT_TRUE(manager->EventPass().IsEnableMainEvent());
  EXPECT_EQ(hud->windowOpens, 1);
  EXPECT_EQ(SavedPass()["isActive"], true);
  EXPECT_EQ(SavedPass()["progress"], 0);

  // Seasons past the last one that may open, or without steps, stay closed.
  Pass().season = 1;
  EXPECT_FALSE(manager->EventPass().IsEnableMainEvent());
  Pass().season = 0;
  // With an empty sheet season 0 has no steps, and even the pass opened above answers false.
  AssetManager::Instance().Set(Entity_EventBeginner{});
  EXPECT_FALSE(manager->EventPass().IsEnableMainEvent());
}

TEST_F(EventPassRulesTest, StepIsBookedOnceItsDayHasCome) {
  HireCats(3);
  ASSERT_TRUE(manager->EventPass().IsEnableMainEvent());
  manager->EventPass().AdvanceEventPassDay();  // progress 1
  EXPECT_FALSE(manager->EventPass().ClaimEventStep(2));
  EXPECT_FALSE(manager->EventPass().ClaimEventPremiumStep(2));

  manager->EventPass().AdvanceEventPassDay();
  EXPECT_TRUE(manager->EventPass().ClaimEventStep(2));
  EXPECT_FALSE(manager->EventPass().ClaimEventStep(2));
  // Steps already reached can be claimed in any order, and the list keeps the order of claiming:
  // 2, then 1.
  EXPECT_TRUE(manager->EventPass().ClaimEventStep(1));
  EXPECT_TRUE(manager->EventPass().ClaimEventPremiumStep(2)) << "the two lists are booked apart";
  EXPECT_FALSE(manager->EventPass().ClaimEventPremiumStep(2));

  EXPECT_EQ(Steps(Pass().claimedFree), (std::vector<int>{2, 1}));
  EXPECT_EQ(SavedPass()["claimedFree"], nlohmann::json({2, 1}));
  EXPECT_EQ(SavedPass()["claimedPremium"], nlohmann::json({2}));
  EXPECT_EQ(SavedPass()["progress"], 2);
}

TEST_F(EventPassRulesTest, DayChangeEndsTheSeasonOnlyWhenEveryStepIsClaimedAndReached) {
  struct Case {
    int claimed;
    int progress;
    int season;
    int progressAfter;
    bool active;
  };
  // With all 7 claimed at progress 7 the season ends, and the new one starts closed at progress 1.
  // At progress 6 the last step is not reached, so the day only counts on to 7. With 6 claimed the
  // season waits and progress runs past the last step to 8; the 9 shows that such an overrun still
  // ends it.
  for (const Case& c : {Case{7, 7, 1, 1, false}, Case{7, 6, 0, 7, true}, Case{6, 7, 0, 8, true},
                        Case{7, 9, 1, 1, false}}) {
    // An ended season leaves season 1 and empty lists behind, so each row starts from a fresh
    // pass.
    Pass() = EventPassData{};
    OpenPass(c.progress);
    for (int step = 1; step <= c.claimed; ++step) {
      Pass().claimedFree.emplace_back(step);
      Pass().claimedPremium.emplace_back(step);
    }
    // The third row buys while the second row's purchase is still held; the saved size of 1 below
    // shows that this keeps a single entry.
    OwnPremium();
    hud->eventChecks = 0;
    economy->passRefreshes = 0;

    manager->EventPass().AdvanceEventPassDay();

    EXPECT_EQ(Pass().season, c.season) << c.claimed << "/" << c.progress;
    EXPECT_EQ(Pass().progress, c.progressAfter) << c.claimed << "/" << c.progress;
    EXPECT_EQ(Pass().isActive, c.active) << c.claimed << "/" << c.progress;
    EXPECT_EQ(Pass().claimedFree.empty(), c.season == 1);
    EXPECT_EQ(manager->Shop().IsAlreadyPurchase(6) != nullptr, c.season == 0)
        << "premium is bought again for the next season";
    EXPECT_EQ(OpenFile().LoadJson("purchases")->size(), c.season == 0 ? 1u : 0u);
    EXPECT_EQ(SavedPass()["season"], c.season);
    EXPECT_EQ(hud->eventChecks, 1);
    EXPECT_EQ(economy->passRefreshes, c.season == 1 ? 1 : 0) << "the open window follows";
    EXPECT_TRUE(manager->Data().mails.empty()) << "every premium step was claimed";
  }
  // The next season never opens in this game, and a closed pass counts no days.
  EXPECT_FALSE(manager->EventPass().IsEnableMainEvent());
  manager->EventPass().AdvanceEventPassDay();
  EXPECT_EQ(Pass().progress, 1);
}

TEST_F(EventPassRulesTest, SeasonEndMailsThePaidPremiumPrizesNotClaimed) {
  OpenPass(7);
  for (int step = 1; step <= 7; ++step) Pass().claimedFree.emplace_back(step);
  // Leaves premium steps 6 and 7 open, while the full free list lets the season end.
  for (int step = 1; step <= 5; ++step) Pass().claimedPremium.emplace_back(step);
  OwnPremium();

  manager->EventPass().AdvanceEventPassDay();

  std::vector<std::pair<int, int>> mailed;
  for (const auto& mail : manager->Data().mails) {
    EXPECT_EQ(mail->kind, 2) << "paid goods never expire";
    mailed.emplace_back(mail->rewardType, mail->rewardValue);
  }
  // Two mails for each open step: 50 gems and a gold box for step 6, 55 gems and a gold box for
  // step 7.
  EXPECT_EQ(mailed, (std::vector<std::pair<int, int>>{{3, 50}, {1101, 1}, {3, 55}, {1101, 1}}));
  EXPECT_EQ(OpenFile().LoadJson("mails")->size(), 4u);
  EXPECT_EQ(Pass().season, 1);

  // Without the premium pass nothing was paid, so nothing is mailed.
  manager->Data().mails.clear();
  // Back to season 0, since the call above moved the pass on. That season end also took the
  // premium purchase away, so this round runs without it.
  Pass() = EventPassData{};
  OpenPass(7);
  for (int step = 1; step <= 7; ++step) Pass().claimedFree.emplace_back(step);
  manager->EventPass().AdvanceEventPassDay();
  EXPECT_TRUE(manager->Data().mails.empty());
}

// The prize row is the one whose index is the step, wherever its own day sits in the sheet.
TEST_F(EventPassRulesTest, AStepsPrizesComeFromTheRowOfItsIndex) {
  Entity_EventBeginner sheet = AssetManager::Instance().Get<Entity_EventBeginner>();
  std::swap(sheet.list[0].requireValue, sheet.list[1].requireValue);  // days 2 and 1
  AssetManager::Instance().Set(sheet);
  // Progress 1 is enough for step 1 although its row now asks for day 2: the step number is what
  // gets compared with progress.
  OpenPass(1);
  manager->Data().gem = 0;

  EXPECT_TRUE(manager->EventPass().ClaimEventStepReward(1));
  EXPECT_EQ(manager->Currency().GetGem(), 10) << "row index 1: 10 gems";
}

// A step names a row of the pass's own season: the rows of another season, whatever their
// index, never pay.
TEST_F(EventPassRulesTest, AStepsPrizesComeFromItsOwnSeasonOnly) {
  Entity_EventBeginner sheet = AssetManager::Instance().Get<Entity_EventBeginner>();
  Entity_EventBeginner::Param next = sheet.list[0];  // index 1, day 1: 10 gems
  next.season = 1;
  next.index = 8;
  next.rewardValue = 99;
  sheet.list.push_back(next);
  AssetManager::Instance().Set(sheet);
  // Season 1 has only the row with index 8 here, so a step 1 can be found in season 0 alone.
  Pass().season = 1;
  OpenPass(1);
  OwnPremium();
  manager->Data().gem = 0;

  EXPECT_FALSE(manager->EventPass().ClaimEventStepReward(1)) << "row 1 is season 0's";
  EXPECT_FALSE(manager->EventPass().ClaimEventPremiumStepReward(1));
  EXPECT_EQ(manager->Currency().GetGem(), 0);
  EXPECT_TRUE(Pass().claimedFree.empty()) << "nothing booked";
  EXPECT_TRUE(Pass().claimedPremium.empty());

  // Only the season changes, and the same step at the same progress now pays: the refusals above
  // came from the season and left nothing booked.
  Pass().season = 0;
  EXPECT_TRUE(manager->EventPass().ClaimEventStepReward(1));
  EXPECT_EQ(manager->Currency().GetGem(), 10);
}

TEST_F(EventPassRulesTest, ClaimPaysThePrizeAndBooksTheStepTogether) {
  OpenPass(1);
  manager->Data().gem = 0;

  EXPECT_TRUE(manager->EventPass().ClaimEventStepReward(1));  // 10 gems
  EXPECT_FALSE(manager->EventPass().ClaimEventStepReward(1));
  EXPECT_FALSE(manager->EventPass().ClaimEventStepReward(2)) << "not reached";
  EXPECT_FALSE(manager->EventPass().ClaimEventStepReward(0)) << "no such step";
  EXPECT_EQ(manager->Currency().GetGem(), 10);
  EXPECT_EQ(OpenFile().LoadInt("gem"), 10);
  EXPECT_EQ(SavedPass()["claimedFree"], nlohmann::json({1}));

  EXPECT_FALSE(manager->EventPass().ClaimEventPremiumStepReward(1)) << "premium not owned";
  // A refused claim must not book the step, or the claim after the purchase below would fail.
  EXPECT_TRUE(Pass().claimedPremium.empty());

  OwnPremium();
  manager->Data().goldBoxes[0] = 99;  // the second premium prize, a gold box, does not fit
  // The claim succeeds although the box slot is full: the 25 gems are paid directly, 10 + 25 = 35,
  // and the box goes to the mailbox instead of being lost.
  EXPECT_TRUE(manager->EventPass().ClaimEventPremiumStepReward(1));
  EXPECT_EQ(manager->Currency().GetGem(), 35);
  EXPECT_EQ(manager->Data().goldBoxes[0], 99);
  ASSERT_EQ(manager->Data().mails.size(), 1u);
  EXPECT_EQ(manager->Data().mails[0]->rewardType, 1101);
  EXPECT_EQ(manager->Data().mails[0]->rewardValue, 1);
  EXPECT_EQ(OpenFile().LoadJson("mails")->size(), 1u);
  EXPECT_EQ(SavedPass()["claimedPremium"], nlohmann::json({1}));
  // The step is booked even though part of its prize went by mail, so a second claim pays nothing.
  EXPECT_FALSE(manager->EventPass().ClaimEventPremiumStepReward(1));
  EXPECT_EQ(manager->Currency().GetGem(), 35);
}

}  // namespace
}  // namespace game::testing
