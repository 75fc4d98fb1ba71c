/*
 * Tests the beginner event's window: the state of its ten day rows, the paying of free and premium
 * prizes, the purchase of the pass and the countdown to the season's end. Each test first sets the
 * progress, claims or pass in the saved data, then opens the window, and most call GetReward
 * directly and compare currencies, boxes or mails with values read beforehand. Days and steps
 * count from 0, and a step can be claimed once the progress has reached it. A manual clock fixed
 * at noon makes the countdown texts exact.
 */
#include "game/screens/economy/UI_EventBeginner.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/UiSprite.h"
#include "game/data/GameCodes.h"
#include "game/data/text/NumberText.h"
#include "game/hud/HudButtons.h"
#include "game/hud/UIWrapContent.h"
#include "game/shell/ButtonHelper.h"
#include "game/shell/CommonPopupManager.h"
#include "game/shell/GameManager.h"
#include "services/clock/DeviceClock.h"
#include "services/clock/ManualDeviceClock.h"
#include "tests/game/screens/economy/EconomyFixture.h"

namespace game::testing {
namespace {

class EventBeginnerTest : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    clock_ = std::make_shared<services::ManualDeviceClock>(services::DateTime(2024, 3, 1, 12));
    services::DeviceClock::SetCurrent(clock_);
    // The season opens with three cats in town.
    // Open already, so opening the window does not also open it from the season's start.
    Pass().isActive = true;
    // Only the missing units are added, so a town that already holds three or more is left as it
    // is.
    while (Data().Data().units.size() < 3)
      Data().Data().units.push_back(std::make_shared<UnitData>());
  }
  void TearDown() override {
    // The device clock is shared by the whole process, so the manual one is taken out before the
    // stage goes down and cannot leak into later tests.
    services::DeviceClock::SetCurrent(nullptr);
    EconomyTest::TearDown();
  }

  static EventPassData& Pass() { return Data().Data().eventPass; }
  // Progress is the last day reached, counted from 0: with 3, days 0 to 3 can be claimed and day 4
  // is locked.
  static void SetProgress(int days) { Pass().progress = days; }
  // Records the pass as bought straight from its shop row, with no store involved, for tests that
  // need it owned before the window opens.
  static void BuyPass() {
    Data().Shop().AddPurchase(Must(AssetManager::Instance().Find<Entity_Shop>(6)));
  }

  UI_EventBeginner& Open() {
    Windows().OpenEventBeginner();
    UI_EventBeginner& window = Window<UI_EventBeginner>(UIId::EventBeginner);
    Step();
    return window;
  }
  static engine::Node& RowOf(UI_EventBeginner& window, int day) {
    return Must(window.RowShowing(day));
  }
  static engine::Node& Claim(UI_EventBeginner& window, int day) {
    return Must(RowOf(window, day).GetChild(UI_EventBeginner::kClaimButton));
  }
  // The first three children of a row are its prize slots: slot 0 is the free prize, slots 1 and 2
  // belong to the pass.
  static engine::Node& Slot(UI_EventBeginner& window, int day, int slot, int child) {
    return Must(Must(RowOf(window, day).GetChild(static_cast<std::size_t>(slot)))
                    .GetChild(static_cast<std::size_t>(child)));
  }
  static CommonPopupManager& Popups() { return CommonPopupManager::Instance(); }

  std::shared_ptr<services::ManualDeviceClock> clock_;
};

TEST_F(EventBeginnerTest, RowsShowTheirDayStateAndRewardIconSizes) {
  SetProgress(3);
  UI_EventBeginner& window = Open();
  ASSERT_EQ(window.seasonRows().size(), 10u);
  EXPECT_TRUE(Must(window.buyPassButton()).activeSelf());

  struct Case {
    int day;
    const char* sprite;
    engine::Color outline;
  };
  // Days 3 and 4 stand on either side of the progress of 3, so a limit that is off by one would
  // fail here.
  for (const Case& c :
       {Case{0, UI_EventBeginner::kClaimableSprite, GameManager::activeFontEfColor},
        Case{3, UI_EventBeginner::kClaimableSprite, GameManager::activeFontEfColor},
        Case{4, UI_EventBeginner::kLockedSprite, GameManager::disableFontEfColor}}) {
    SCOPED_TRACE(c.day);
    engine::Node& claim = Claim(window, c.day);
    EXPECT_TRUE(claim.activeSelf());
    EXPECT_EQ(Must(claim.GetComponent<ButtonHelper>()).id, c.day);
    EXPECT_EQ(SpriteOf(claim.GetChild(UI_EventBeginner::kClaimFace)), AtlasName(c.sprite));
    EXPECT_EQ(OutlineOf(claim.GetChild(UI_EventBeginner::kClaimLabel)), c.outline);
    // Without the pass the premium slots carry their lock.
    EXPECT_TRUE(Slot(window, c.day, 1, UI_EventBeginner::kSlotLock).activeSelf());
    EXPECT_FALSE(Slot(window, c.day, 0, UI_EventBeginner::kSlotClaimed).activeSelf());
  }
  // The label counts from 1 although the rows count from 0, so day 0 reads as day 1.
  EXPECT_EQ(TextOf(RowOf(window, 0).GetChild(UI_EventBeginner::kDayLabel)),
            engine::Localization::Instance().Format(UI_EventBeginner::kDayKey, "1"));

  // Gems sit small and raised, furniture at 90, equipment and workplaces fill the slot.
  struct Icon {
    int day;
    int slot;
    float side;
    float y;
  };
  for (const Icon& c : {Icon{0, 0, 54.0f, 12.0f}, Icon{6, 0, 90.0f, 0.0f}, Icon{9, 0, 110.0f, 0.0f},
                        Icon{9, 2, 110.0f, 0.0f}}) {
    SCOPED_TRACE(::testing::Message() << "day " << c.day << " slot " << c.slot);
    // The list shows part of the season at a time, so it is scrolled to the day first; otherwise
    // the row for day 9 might not be there to look up.
    Must(window.list()).StartScroll(false, c.day);
    engine::Node& icon = Slot(window, c.day, c.slot, UI_EventBeginner::kSlotIcon);
    EXPECT_EQ(Must(icon.GetComponent<engine::UiSprite>()).size(), engine::Vec2(c.side, c.side));
    EXPECT_FLOAT_EQ(icon.transform().localPosition().y, c.y);
  }
}

TEST_F(EventBeginnerTest, WithoutThePassAStepPaysItsFreePrizeOnceThenOffersThePass) {
  SetProgress(0);
  UI_EventBeginner& window = Open();
  // Read before the claim, so the checks measure the 20 gems paid and do not depend on what the
  // town started with.
  const int gems = Data().Currency().GetGem();
  window.GetReward(0);
  EXPECT_EQ(Data().Currency().GetGem(), gems + 20);
  EXPECT_EQ(Popups().CurrentKind(), PopupType::Message);
  EXPECT_TRUE(Slot(window, 0, 0, UI_EventBeginner::kSlotClaimed).activeSelf());
  // The claim button stays but changes its face: the free prize is gone, and what is left of the
  // step needs the pass.
  EXPECT_EQ(SpriteOf(Claim(window, 0).GetChild(UI_EventBeginner::kClaimFace)),
            AtlasName(UI_EventBeginner::kPremiumSprite));

  // The same step again pays nothing and asks about the pass; no keeps the event badge off.
  Popups().ClosePopup();
  window.GetReward(0);
  EXPECT_EQ(Data().Currency().GetGem(), gems + 20);
  EXPECT_EQ(Popups().CurrentKind(), PopupType::Question);
  Popups().Click_NO();
  // The refusal is remembered by the HUD's buttons and not by the window, so it is looked up
  // there.
  EXPECT_TRUE(Must(hud_->buttons()).eventDeny());

  // A step not reached yet pays nothing either.
  Popups().ClosePopup();
  window.GetReward(5);
  // Progress is still 0, so step 5 is out of reach; the single entry is step 0 from the first
  // claim.
  EXPECT_EQ(Pass().claimedFree.size(), 1u);

  // Any prize, claimable or not, tells what it is.
  window.UIOn_MiniPopUP(2, 9);
  EXPECT_TRUE(Windows().IsOpen(UIId::MiniPopup));
}

TEST_F(EventBeginnerTest, WithThePassOnePressPaysEveryPrizeStillOpen) {
  SetProgress(2);
  // Claimed before the pass is bought, so that only the free prize of step 0 is taken and its
  // premium slots stay open for the later press.
  Data().EventPass().ClaimEventStepReward(0);
  BuyPass();
  UI_EventBeginner& window = Open();
  EXPECT_TRUE(window.passOwned());
  EXPECT_FALSE(Must(window.buyPassButton()).activeSelf());
  EXPECT_FALSE(Slot(window, 1, 1, UI_EventBeginner::kSlotLock).activeSelf());

  // Step 0 was claimed for free before the purchase: the press pays its two premium gems
  // (50) and its gold box; step 2 pays its coins, gems and a second box size.
  const int gems = Data().Currency().GetGem();
  const int coins = Data().Currency().GetCoin();
  window.GetReward(0);
  EXPECT_EQ(Data().Currency().GetGem(), gems + 50);
  window.GetReward(2);
  EXPECT_EQ(Data().Currency().GetCoin(), coins + 100);
  // The gems are still compared with the first reading: 50 from step 0 and 60 from step 2 make
  // 110.
  EXPECT_EQ(Data().Currency().GetGem(), gems + 110);
  // The first box size comes from step 0 and the second from step 2, one of each.
  EXPECT_EQ(Data().Data().goldBoxes[0].Get(), 1);
  EXPECT_EQ(Data().Data().goldBoxes[1].Get(), 1);
  EXPECT_FALSE(Claim(window, 0).activeSelf()) << "every prize of the step is taken";
  for (int slot = 0; slot < 3; ++slot)
    EXPECT_TRUE(Slot(window, 2, slot, UI_EventBeginner::kSlotClaimed).activeSelf());
}

TEST_F(EventBeginnerTest, APrizeThatDoesNotFitIsMailedAndTheStepStaysPaidForOnce) {
  SetProgress(1);
  // 99 is a full slot, so one more box cannot be added and the prize has to go another way.
  Data().Data().goldBoxes[0] = 99;
  UI_EventBeginner& window = Open();
  const std::size_t mails = Data().Data().mails.size();
  window.GetReward(1);  // a gold box of the full slot
  EXPECT_EQ(Data().Data().goldBoxes[0].Get(), 99);
  ASSERT_EQ(Data().Data().mails.size(), mails + 1);
  // The mail carries the reward type of the box that did not fit, so the prize can still be told
  // apart from other mail.
  EXPECT_EQ(Data().Data().mails.back()->rewardType.Get(), RewardType::FirstGoldBox);
  Popups().ClosePopup();
  window.GetReward(1);
  // Mailing counts as payment: the step is marked as claimed although the box never reached the
  // slot, or each press would send another mail.
  EXPECT_EQ(Data().Data().mails.size(), mails + 1) << "a claimed step is never paid again";
}

TEST_F(EventBeginnerTest, ThePassBoughtWhileTheWindowIsOpenHidesTheBuyButton) {
  UI_EventBeginner& window = Open();
  ASSERT_TRUE(Must(window.buyPassButton()).activeSelf());
  // Goes through the purchase rule by product id while the window is already open, unlike BuyPass;
  // the frame after it gives the window time to follow.
  Data().Shop().PurchaseSuccess("cattown.pass.beginner");
  Step();
  EXPECT_TRUE(window.passOwned());
  EXPECT_FALSE(Must(window.buyPassButton()).activeSelf());
}

TEST_F(EventBeginnerTest, ClaimingTheLastFreeStepCountsDownToTheSeasonsEnd) {
  SetProgress(9);
  // Steps 0 to 8 are marked as claimed in the data, which leaves step 9 as the one free prize
  // still open.
  for (int day = 0; day < 9; ++day) Pass().claimedFree.emplace_back(day);
  UI_EventBeginner& window = Open();
  // The countdown must not run while a free step is left; the start count also shows below that
  // the claim starts it exactly once.
  EXPECT_EQ(window.timerStarts(), 0);
  EXPECT_FALSE(Must(window.timerLabel()).activeSelf());
  window.GetReward(9);
  EXPECT_EQ(window.timerStarts(), 1);
  Step(2);
  EXPECT_TRUE(Must(window.timerLabel()).activeSelf());
  // Noon: half a day to midnight, and one day more for the last step's day.
  EXPECT_EQ(TextOf(window.timerLabel()), NumberText::GetTimeString(12 * 3600 + 86400));
}

TEST_F(EventBeginnerTest, OpeningWithEveryFreeStepClaimedCountsTheDaysStillToCome) {
  SetProgress(7);
  // All ten free steps are claimed beforehand, so here the opening itself has to start the
  // countdown, with no call to GetReward.
  for (int day = 0; day < 10; ++day) Pass().claimedFree.emplace_back(day);
  UI_EventBeginner& window = Open();
  Step(2);
  EXPECT_EQ(window.timerStarts(), 1);
  // At progress 7, days 8 and 9 are still to come and the last step's day adds one, which gives
  // three whole days after midnight: 43200 + 259200 = 302400 seconds, or 84 hours.
  EXPECT_EQ(TextOf(window.timerLabel()), NumberText::GetTimeString(12 * 3600 + 3 * 86400));
}

}  // namespace
}  // namespace game::testing
