// The town's comings and goings on the HUD: the side icons and the photo mission, the special
// order panel, the double-speed offer and its countdown, Bolu's jar offer and the notice badge,
// on a started stage with scripted ads, draws and clock.
#include "game/hud/HudEvents.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/ProgressBar.h"
#include "game/data/DataManager.h"
#include "game/data/QuestType.h"
#include "game/data/records/FoodData.h"
#include "game/data/records/UnitData.h"
#include "game/data/text/NumberText.h"
#include "game/hud/HudButtons.h"
#include "game/hud/MoneyParticle.h"
#include "game/hud/UIFollowTarget.h"
#include "game/hud/UI_DotMark.h"
#include "game/hud/UI_Stage.h"
#include "game/ports/OnlineServices.h"
#include "game/ports/Ports.h"
#include "game/shell/ButtonHelper.h"
#include "game/shell/UIId.h"
#include "game/shell/UIManager.h"
#include "game/stage/CatUnit.h"
#include "game/stage/Control.h"
#include "game/stage/Showcase.h"
#include "game/stage/WorkPlace.h"
#include "game/stage/motion/MoveTargetPos.h"
#include "tests/game/hud/HudStageFixture.h"
#include "tests/support/Must.h"

namespace game::testing {
namespace {

// The ad broker as the tests script it: whether an ad is ready, and the last offer made, which
// the test then watches to the end or declines.
class ScriptedAdBroker : public NullOnlineServices {
 public:
  // The answer is a plain flag, so a test plays a town without ads by setting ready to false.
  bool IsAnyAdsReady() override { return ready; }
  // Neither callback runs here. The offer stays open until the test calls Watch or Decline, and a
  // further offer replaces the callbacks of the one before, so only the latest can be answered.
  void ShowRewardedAds(std::function<void()> onReward, std::function<void()> onCancel,
                       const std::string& text, const std::string& amount) override {
    ++offers;
    reward = std::move(onReward);
    cancel = std::move(onCancel);
    message = text;
    subText = amount;
  }
  // The callback is moved out and both members are cleared before it runs. An offer can thus be
  // answered only once, and if the callback makes a new offer, that offer's callbacks are not
  // wiped afterwards. With no offer pending, nothing happens.
  void Watch() {
    auto run = std::move(reward);
    reward = nullptr;
    cancel = nullptr;
    if (run) run();
  }
  // The reward is dropped together with the cancel callback, so a Watch after a Decline pays
  // nothing.
  void Decline() {
    auto run = std::move(cancel);
    reward = nullptr;
    cancel = nullptr;
    if (run) run();
  }

  bool ready = true;
  // Counts the offers since SetUp, which makes a new broker for each test.
  int offers = 0;
  std::function<void()> reward;
  std::function<void()> cancel;
  std::string message;
  std::string subText;
};

class EventsTest : public HudStageTest {
 protected:
  // The base set-up has to come first, because hud_ is read here. The port and ads_ share one
  // broker, so a change to ads_->ready is seen by the game at its next question.
  void SetUp() override {
    HudStageTest::SetUp();
    ads_ = std::make_shared<ScriptedAdBroker>();
    Ports::SetOnline(ads_);
    events_ = &hud_->events();
  }
  void TearDown() override {
    // The window manager outlives the test's world: what a test opened is closed with it.
    UIManager::Instance().CloseAll();
    HudStageTest::TearDown();
  }

  DataManager& Data() { return DataManager::Instance(); }

  // A workplace of that index built on a free tile of the town, as the build window would.
  WorkPlace& Build(int workIndex) {
    // The column grows by three with each workplace already in the list: with one standing the
    // next goes to tile (6, 3), with two to (9, 3). No two builds of a test share a tile as long
    // as the list only grows.
    WorkRules& works = Data().Work();
    const Entity_Work::Param& row = Must(works.GetWorkAsset(workIndex));
    works.AddWorkData(row, 1,
                      GridCell{3 + 3 * static_cast<int>(works.GetWorkDataList().size()), 3});
    // LoadWork takes a position in the list, so the record has to be added first; the new one is
    // the last, size minus one.
    return Must(stage_->LoadWork(static_cast<int>(works.GetWorkDataList().size()) - 1, true));
  }

  // A cat hired for the workplace; the reveal window it opens is closed again.
  void Hire(WorkPlace& work) {
    // The loop closes whatever windows are open, not only the reveal, so a test must hire before
    // it opens a window it wants to keep.
    stage_->AddUnit(work);
    UIManager& windows = UIManager::Instance();
    while (windows.OpenCount() > 0) windows.CloseLastUI();
    Frames(1);
  }

  // Half a frame is added before the cut to a whole number, so the count is rounded. With a step
  // of a sixtieth, 0.2 seconds gives 12 frames even if the division lands on 11.999.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds / kDt + 0.5)); }

  // A null node counts as not shown, and so does an active node under a hidden parent. Checks that
  // mean only the node's own switch read activeSelf instead.
  static bool Shown(const engine::Node* node) { return node && node->activeInHierarchy(); }
  // Zero is the top place in the stack of side icons; each place below is one kSideIconStep
  // further down, hence negative.
  static float Y(const engine::Node* node) { return Must(node).transform().localPosition().y; }
  static std::string TextOf(const engine::Label* label) { return Must(label).text(); }
  // Tests compare this count with a value read earlier, so progress made before the step under
  // test does not matter.
  long QuestCount(QuestType quest) {
    return static_cast<long>(Data().Data().questProgress[static_cast<int>(quest)][1]);
  }

  // Slid fully in, where the player can tap it.
  bool OfferIn() const {
    // The position must equal the target exactly, so an offer still sliding counts as not in, and
    // so does one resting there but switched off.
    const MoveTargetPos& offer = Must(events_->doubleSpeedButton());
    return offer.node().activeInHierarchy() && offer.isOn() &&
           offer.transform().localPosition() == offer.targetPos;
  }

  std::shared_ptr<ScriptedAdBroker> ads_;
  HudEvents* events_ = nullptr;
};

// ---- side icons ----

TEST_F(EventsTest, SideIconsStackInChildOrderAndCloseUpWhenOneGoes) {
  events_->ShowGhostIcon();
  events_->ShowFrogIcon();
  EXPECT_EQ(Y(events_->frogIcon()), 0.0f) << "the frog above the ghost, whatever came first";
  EXPECT_EQ(Y(events_->ghostIcon()), -HudEvents::kSideIconStep);
  events_->HideFrogIcon();
  EXPECT_FALSE(Shown(events_->frogIcon()));
  EXPECT_EQ(Y(events_->ghostIcon()), 0.0f);
  // The stage tells the ghost's state at every nightfall; a repeat changes nothing.
  events_->ShowGhostIcon();
  EXPECT_TRUE(Shown(events_->ghostIcon()));
  // The second hide finds the icon already gone and has to leave it so.
  events_->HideGhostIcon();
  events_->HideGhostIcon();
  EXPECT_FALSE(Shown(events_->ghostIcon()));
}

TEST_F(EventsTest, APhotoMissionNeedsAThirdCatThenMarksTheDrawnCatUntilThePhoto) {
  Hire(Build(1));
  // One cat comes with the stage, so the first hire makes two and the second makes three, the
  // smallest number that gets a mission.
  ASSERT_EQ(Data().Data().units.size(), 2u);
  events_->ShowScreenShotMission();
  EXPECT_FALSE(Shown(events_->missionIcon())) << "two cats get no mission";

  Hire(Build(4));
  ASSERT_EQ(stage_->GetUnits().size(), 3u);
  events_->ShowFrogIcon();
  // The scripted draw picks cat 1 of the three. An empty queue afterwards proves that the mission
  // took its cat from this draw; the icon's id and the marker's target must then both name that
  // cat.
  random_->PushInts({1});
  events_->ShowScreenShotMission();
  EXPECT_EQ(random_->IntsLeft(), 0u);
  engine::Node& icon = Must(events_->missionIcon());
  ASSERT_TRUE(Shown(&icon));
  EXPECT_EQ(Must(icon.GetComponent<ButtonHelper>()).id, 1);
  EXPECT_EQ(Y(&icon), 0.0f);
  // The mission stands above the frog, which was shown first and now moves one step down.
  EXPECT_EQ(Y(events_->frogIcon()), -HudEvents::kSideIconStep);
  engine::Node& follow = Must(Must(events_->missionMarker()).GetChild(0));
  EXPECT_TRUE(follow.activeSelf());
  EXPECT_EQ(Must(follow.GetComponent<UIFollowTarget>()).target.Get(),
            stage_->GetUnits()[1]->head.Get());

  // Not offered again while it stands.
  random_->PushInts({2});
  events_->ShowScreenShotMission();
  EXPECT_EQ(Must(icon.GetComponent<ButtonHelper>()).id, 1);
  EXPECT_EQ(random_->IntsLeft(), 1u);

  // The marker goes with the HUD and comes back with it.
  hud_->MainUIOff(true, false);
  EXPECT_FALSE(Shown(&follow));
  hud_->MainUIOff(false, false);
  EXPECT_TRUE(follow.activeSelf());

  // The program puts the touch controller on the rig; the stage fixture does not.
  Control& control =
      Must(engine::World::Current().FindWithTag(Control::kTag)).AddComponent<Control>();
  // The mission can only steer the camera through the controller added just above.
  events_->GotoUnitMission();
  EXPECT_TRUE(UIManager::Instance().IsOpen(UIId::Tracking));
  EXPECT_TRUE(control.IsLookAtMode()) << "the camera follows the cat";
  // The photo ends the mission as a whole: icon and marker go, and the frog closes up to the top
  // place.
  events_->ScreenShotFinish();
  EXPECT_FALSE(Shown(&icon));
  EXPECT_FALSE(follow.activeSelf());
  EXPECT_EQ(Y(events_->frogIcon()), 0.0f);
}

TEST_F(EventsTest, TheFrogAndGhostIconsSendTheCameraToTheirVisitor) {
  Control& control =
      Must(engine::World::Current().FindWithTag(Control::kTag)).AddComponent<Control>();
  // Kept as the reference for both calls that have no visitor to go to.
  const engine::Vec3 start = control.camTargetPos();
  // Nothing to go to: the camera stays.
  events_->GotoGhost();
  events_->GotoFrog();
  EXPECT_EQ(control.camTargetPos(), start);

  WorkPlace& ghost = Build(HudEvents::kGhostWork);
  events_->GotoGhost();
  const engine::Vec3 atGhost = control.camTargetPos();
  EXPECT_NE(atGhost, start);
  // The expected camera position is not worked out here. The controller is given the ghost's own
  // position, and its target must not move, so the test holds whatever offset the controller adds
  // when framing a point.
  control.SetTargetCamPos(Must(ghost.root.Get()).transform().position());
  EXPECT_EQ(control.camTargetPos(), atGhost) << "framed as the controller frames that point";

  stage_->SpawnFrog();
  // The frog gets two frames after spawning before its node is asked for.
  Frames(2);
  engine::Node& frog = Must(stage_->GetFrogTrans());
  events_->GotoFrog();
  const engine::Vec3 atFrog = control.camTargetPos();
  // The camera was last on the ghost, so a call that did nothing would be caught here.
  EXPECT_NE(atFrog, atGhost);
  control.SetTargetCamPos(frog.transform().position());
  EXPECT_EQ(control.camTargetPos(), atFrog);
}

// ---- special order ----

class SpecialOrderTest : public EventsTest {
 protected:
  // The paid flag is cleared along with the numbers, so an order written over an older one starts
  // unpaid.
  void SetOrder(int food, int target, int delivered) {
    Data().Data().specialOrder = {food, target, delivered};
    Data().Data().specialOrderPaid = false;
  }
  int Delivered() { return Data().Data().specialOrder[2]; }
  int Food() { return Data().Data().specialOrder[0]; }
  engine::Node& Panel() { return Must(events_->specialOrderPanel()); }
};

TEST_F(SpecialOrderTest, ThePanelComesWithTheStandAndDrawsTheFirstOrder) {
  EXPECT_FALSE(Shown(&Panel())) << "a town without the order stand shows no order";
  hud_->MainUIOff(true, false);
  hud_->MainUIOff(false, false);
  EXPECT_FALSE(Shown(&Panel())) << "nor after the HUD comes back";

  Build(HudEvents::kOrderWork);
  // All zeros stand for a town that has never had an order; showing the panel then draws one.
  SetOrder(0, 0, 0);
  hud_->ShowSpecialOrder();
  ASSERT_TRUE(Shown(&Panel()));
  EXPECT_EQ(Food(), 1) << "the kitchen's learned recipe is ordered";
  // The target is drawn by the game, so it is read back and the count is checked against it.
  const int target = Data().Data().specialOrder[1];
  EXPECT_EQ(TextOf(events_->specialOrderCount()), "0/" + std::to_string(target));
  EXPECT_EQ(Must(events_->specialOrderBar()).value(), 0.0f);
  EXPECT_FALSE(events_->specialOrderBusy());
}

TEST_F(SpecialOrderTest, AFulfilledOrderIsPaidAtOnceAndOnlyOnceThenReplaced) {
  Build(HudEvents::kOrderWork);
  // One of three is delivered, so the first sale leaves the order open at 2 of 3 and the second
  // fulfils it at 3 of 3.
  SetOrder(1, 3, 1);
  hud_->ShowSpecialOrder();
  ASSERT_EQ(TextOf(events_->specialOrderCount()), "1/3");
  // The reward is taken while this order stands, since the data later describes the next one. It
  // must not be zero, or the checks on the gold would pass without any payment.
  const BigNumber reward = Data().SpecialOrder().CalculateSpecialOrderReward();
  ASSERT_FALSE(reward.IsZero()) << "the kitchen earns, so the order pays";
  const BigNumber before = Data().Currency().GetGold();
  const long orders = QuestCount(QuestType::SpecialOrder);

  // Two sales land before the panel catches up; the second routine waits for the first.
  ASSERT_TRUE(Data().SpecialOrder().AddSpecialOrderCount(1));
  hud_->StartRoutine(events_->ShowSpecialOrder_Coroutine(true));
  EXPECT_EQ(Data().Currency().GetGold(), before) << "2 of 3 pays nothing";
  ASSERT_TRUE(Data().SpecialOrder().AddSpecialOrderCount(1));
  // No frame has run since the first routine started, yet the gold is there: payment does not wait
  // for that routine to finish, only the display does.
  hud_->StartRoutine(events_->ShowSpecialOrder_Coroutine(true));
  // Paid in the frame it was fulfilled: a quit during the celebration loses nothing.
  EXPECT_EQ(Data().Currency().GetGold(), before + reward);
  EXPECT_EQ(QuestCount(QuestType::SpecialOrder), orders + 1);
  EXPECT_TRUE(events_->specialOrderBusy());
  EXPECT_TRUE(Shown(Must(Panel().GetChild(0)).GetChild(2))) << "the fulfilled tick";
  // The third call meets an order that is already paid, and must not pay it again.
  hud_->StartRoutine(events_->ShowSpecialOrder_Coroutine(true));

  // At 0.6 seconds the display is between two orders: the data holds the new one, while the
  // picture is still hidden.
  Seconds(0.6);
  EXPECT_EQ(Delivered(), 0) << "the next order is drawn";
  EXPECT_FALSE(Shown(Panel().GetChild(0)));
  // After 1.6 seconds in all, the queued routines have run out and the panel shows the new order
  // without its tick.
  Seconds(1.0);
  EXPECT_FALSE(events_->specialOrderBusy());
  EXPECT_TRUE(Shown(Panel().GetChild(0)));
  EXPECT_FALSE(Shown(Must(Panel().GetChild(0)).GetChild(2)));
  EXPECT_EQ(TextOf(events_->specialOrderCount()),
            "0/" + std::to_string(Data().Data().specialOrder[1]));
  EXPECT_EQ(Data().Currency().GetGold(), before + reward) << "paid once for the three calls";
  EXPECT_EQ(QuestCount(QuestType::SpecialOrder), orders + 1);
}

TEST_F(SpecialOrderTest, AnEmptyOrderLeavesThePanelAsItWas) {
  Build(HudEvents::kOrderWork);
  SetOrder(1, 4, 2);
  hud_->ShowSpecialOrder();
  ASSERT_EQ(TextOf(events_->specialOrderCount()), "2/4");
  // Either a food of 0 or a target of 0 makes the order empty. Delivered is set to 0 as well, so a
  // panel that redrew would show another count than "2/4".
  for (const auto& [food, target] : {std::pair{0, 4}, std::pair{1, 0}}) {
    SetOrder(food, target, 0);
    hud_->StartRoutine(events_->ShowSpecialOrder_Coroutine(true));
    EXPECT_EQ(TextOf(events_->specialOrderCount()), "2/4") << food << " x " << target;
    EXPECT_FALSE(events_->specialOrderBusy());
  }
}

// ---- double speed ----

class DoubleSpeedTest : public EventsTest {
 protected:
  // Four is the smallest town that gets the offer, so the tests that follow depend only on foods,
  // ads and time.
  void SetUp() override {
    EventsTest::SetUp();
    // Four workplaces: the kitchen and three cushions.
    for (int i = 0; i < 3; ++i) Build(2);
  }
  // The dishes go straight into the saved data and no icon is added to the food bar. The list is
  // cleared first, so the count is exact whatever the previous case left.
  void Foods(std::size_t count) {
    Data().Data().counterFoods.clear();
    for (std::size_t i = 0; i < count; ++i) {
      auto food = std::make_shared<FoodData>();
      food->index = 1;
      Data().Data().counterFoods.push_back(food);
    }
  }
  engine::Node& Timer() { return Must(events_->doubleSpeedTimer()); }
};

TEST_F(DoubleSpeedTest, TheOfferSlidesInOnlyWithFewFoodsEnoughWorkplacesAndAnAd) {
  struct Case {
    const char* name;
    std::size_t foods;
    bool adReady;
    bool in;
  };
  // Two dishes pass and three do not, which pins the limit between them; the ad is tried with no
  // dishes waiting, so that only its absence can hold the offer back.
  const std::vector<Case> cases = {
      {"two foods waiting", 2, true, true},
      {"three foods waiting", 3, true, false},
      {"no ad to show", 0, false, false},
      {"none waiting", 0, true, true},
  };
  for (const Case& c : cases) {
    // Each case starts with the offer hidden, or one that slid in for the case before could pass
    // for this one.
    Must(events_->doubleSpeedButton()).node().SetActive(false);
    Foods(c.foods);
    ads_->ready = c.adReady;
    events_->CheckDoubleSpeedButton();
    Seconds(0.5);
    EXPECT_EQ(OfferIn(), c.in) << c.name;
  }
  // Once shown, more foods send it away again.
  Foods(5);
  events_->CheckDoubleSpeedButton();
  Seconds(0.5);
  EXPECT_FALSE(Shown(&Must(events_->doubleSpeedButton()).node()));
}

TEST_F(DoubleSpeedTest, ThreeWorkplacesGetNoOffer) {
  // Everything else is as in a case that gets the offer, so only the missing fourth workplace can
  // keep it away.
  Data().Data().works.pop_back();
  Foods(0);
  events_->CheckDoubleSpeedButton();
  Seconds(0.5);
  EXPECT_FALSE(OfferIn());
}

TEST_F(DoubleSpeedTest, TheAdRewardRunsThreeHundredSecondsThenTheOfferReturns) {
  Foods(0);
  events_->CheckDoubleSpeedButton();
  Seconds(0.5);
  ASSERT_TRUE(OfferIn());

  // The click only asks for the ad; the boost starts from the reward callback, which the test runs
  // later.
  events_->OnClickDoubleSpeed();
  ASSERT_EQ(ads_->offers, 1);
  EXPECT_FALSE(ads_->message.empty());
  ads_->Decline();
  Seconds(0.5);
  EXPECT_TRUE(OfferIn()) << "an ad not watched leaves the offer in place";
  EXPECT_FALSE(events_->doubleSpeedOn());

  events_->OnClickDoubleSpeed();
  ads_->Watch();
  EXPECT_TRUE(events_->doubleSpeedOn());
  // The clock has not moved since the reward, so the full 300 seconds are left.
  EXPECT_EQ(Data().WorkTimer().GetDoubleSpeedRemainSeconds(), HudEvents::kDoubleSpeedSeconds);
  EXPECT_TRUE(Shown(&Timer()));
  EXPECT_EQ(TextOf(events_->doubleSpeedLabel()), NumberText::GetTimeString2(300));
  EXPECT_TRUE(Shown(hud_->toast()));
  EXPECT_EQ(TextOf(hud_->toastLabel()),
            engine::Localization::Instance().Get("event_double_speed_start"));
  // While it runs it is not offered, even with nothing waiting.
  events_->CheckDoubleSpeedButton();
  Seconds(0.5);
  EXPECT_FALSE(Shown(&Must(events_->doubleSpeedButton()).node()));

  // The time left follows the scripted clock, not the frames: 300 - 60 = 240. The second of frames
  // only lets the label catch up.
  clock_->Advance(60.0);
  Seconds(1.0);
  EXPECT_EQ(TextOf(events_->doubleSpeedLabel()), NumberText::GetTimeString2(240));
  // With the 60 from before, this uses up all 300 seconds, and the frames after it let the
  // countdown notice the end.
  clock_->Advance(240.0);
  Seconds(1.5);
  EXPECT_FALSE(events_->doubleSpeedOn());
  EXPECT_FALSE(Shown(&Timer()));
  EXPECT_EQ(TextOf(hud_->toastLabel()),
            engine::Localization::Instance().Get("event_double_speed_end"));
  Seconds(0.5);
  EXPECT_TRUE(OfferIn()) << "offered again once over";
}

TEST_F(DoubleSpeedTest, ARestartWithTimeLeftResumesTheCountdownSilently) {
  // Written directly into the work timer, this stands for a boost that was still running when the
  // game was closed; no ad is involved.
  Data().WorkTimer().SetDoubleSpeedTime(100);
  Foods(0);
  // The food bar's rebuild at the stage's start asks for it, and again later.
  events_->RefreshDoubleSpeed();
  events_->RefreshDoubleSpeed();
  EXPECT_TRUE(events_->doubleSpeedOn());
  EXPECT_TRUE(Shown(&Timer()));
  EXPECT_EQ(TextOf(events_->doubleSpeedLabel()), NumberText::GetTimeString2(100));
  EXPECT_FALSE(Shown(hud_->toast())) << "no start toast after a restart";
  Seconds(0.5);
  EXPECT_FALSE(OfferIn());

  clock_->Advance(100.0);
  Seconds(1.5);
  EXPECT_FALSE(events_->doubleSpeedOn());
  EXPECT_EQ(TextOf(hud_->toastLabel()),
            engine::Localization::Instance().Get("event_double_speed_end"));
  // Long enough for the first end toast to leave; a toast still showing here would come from a
  // second countdown.
  Seconds(2.5);
  EXPECT_FALSE(Shown(hud_->toast())) << "one countdown, so one end toast";
}

TEST_F(DoubleSpeedTest, AnEndFurtherOffThanABoostIsNoCountdown) {
  // The value is 301, one second more than a boost can have left, so it is taken as no boost at
  // all and the offer comes as usual.
  Data().WorkTimer().SetDoubleSpeedTime(HudEvents::kDoubleSpeedSeconds + 1);
  Foods(0);
  events_->RefreshDoubleSpeed();
  Seconds(0.5);
  EXPECT_FALSE(events_->doubleSpeedOn());
  EXPECT_TRUE(OfferIn());
}

// ---- Bolu ----

class BoluTest : public EventsTest {
 protected:
  // A count of 1 is a full jar. The texts must load, because the expected lines are built from a
  // template whose placeholders have to be found.
  void SetUp() override {
    EventsTest::SetUp();
    jar_ = &Build(HudEvents::kJarWork);
    jar_->data->count = 1;
    ASSERT_TRUE(engine::Localization::Instance().LoadFolder(CATTOWN_ASSETS "/lang"));
  }
  bool BoluShown() const { return Shown(events_->boluButton()); }
  // The showcase cat tells the same story as Bolu's button: beside him while he shows, parked far
  // above the town otherwise.
  engine::Vec3 SampleCatAt() const {
    return Must(stage_->GetShowcase().Stand()).transform().localPosition();
  }
  WorkPlace* jar_ = nullptr;
};

TEST_F(BoluTest, BoluShowsWithAFullJarAnAdAndNoOfflineGold) {
  struct Case {
    const char* name;
    int jar;
    bool adReady;
    bool offlineGold;
    bool shown;
  };
  // The first case meets all three conditions and each of the others breaks exactly one, so a
  // failure names the rule that was lost.
  const std::vector<Case> cases = {
      {"full jar", 1, true, false, true},
      {"empty jar", 0, true, false, false},
      {"no ad to show", 1, false, false, false},
      {"offline gold waiting", 1, true, true, false},
  };
  for (const Case& c : cases) {
    jar_->data->count = c.jar;
    ads_->ready = c.adReady;
    hud_->ShowOfflineGold(c.offlineGold);
    // This call weighs the conditions again; changing the jar, the ads or the gold alone is not
    // relied on to move Bolu.
    events_->SetDefaultCatPosition(false);
    EXPECT_EQ(BoluShown(), c.shown) << c.name;
    EXPECT_FALSE(events_->IsBoluOpen()) << c.name;
    if (c.shown) {
      EXPECT_EQ(SampleCatAt(), events_->BoluCatPosition()) << "the showcase cat stands beside";
    } else {
      EXPECT_GT(SampleCatAt().y, 9000.0f) << c.name << ": the showcase cat is parked";
    }
  }
  // A jar filled while the HUD is hidden waits for the HUD to come back.
  hud_->ShowOfflineGold(false);
  jar_->data->count = 1;
  hud_->MainUIOff(true, false);
  // The ads are still ready from the last case, so only the hidden HUD keeps Bolu away.
  hud_->CheckJar();
  EXPECT_FALSE(BoluShown());
  hud_->MainUIOff(false, false);
  EXPECT_TRUE(BoluShown());
}

TEST_F(BoluTest, TheOfferListsOnlyTheCategoriesWhoseKitchenStands) {
  // With the kitchen that comes with the stage, this makes two categories out of three.
  const WorkPlace& juice = Build(7);
  events_->SetDefaultCatPosition(false);
  events_->ShowBolu();
  ASSERT_TRUE(events_->IsBoluOpen());
  const BoluIncome income = Data().Offline().CheckBoluIncome();
  const WorkPlace& kitchen = Must(stage_->GetWork(0));
  // The number of dishes is cut, not rounded: a factor of 100 over a completeTime of 30 gives 3.33
  // and is written as 3.
  const auto dishes = [&](const WorkPlace& work) {
    return std::to_string(static_cast<int>(income.factor / float(work.asset->completeTime)));
  };
  engine::Localization& texts = engine::Localization::Instance();
  const auto line = [&](int category, const std::string& count) {
    std::string text = texts.Get("event_bolu_line");
    // If the template lacked a placeholder, find would return npos and replace would throw, so a
    // broken text ends the test instead of passing unnoticed.
    text.replace(text.find("{0}"), 3, texts.Get("event_category_" + std::to_string(category)));
    text.replace(text.find("{1}"), 3, count);
    return text;
  };
  // No fryer: no line for the fried foods.
  EXPECT_EQ(TextOf(events_->boluLinesLabel()),
            line(0, dishes(kitchen)) + "\n" + line(1, dishes(juice)));
  EXPECT_EQ(TextOf(events_->boluIncomeLabel()), NumberText::GetStringNumber(income.amount, 1));
}

TEST_F(BoluTest, TheAdPaysTheJarAndADeclinedAdOnlyClosesTheOffer) {
  events_->SetDefaultCatPosition(false);
  events_->ShowBolu();
  // Gold and income are read before any ad, as the base for both outcomes: a declined ad leaves
  // the gold at this value, a watched one adds exactly the income. A zero income would make the
  // two look alike.
  const BigNumber before = Data().Currency().GetGold();
  const BoluIncome income = Data().Offline().CheckBoluIncome();
  ASSERT_FALSE(income.amount.IsZero());

  events_->GetBoluIncome();
  ASSERT_EQ(ads_->offers, 1);
  EXPECT_EQ(ads_->subText, NumberText::GetStringNumber(income.amount, 1));
  ads_->Decline();
  EXPECT_FALSE(events_->IsBoluOpen());
  EXPECT_TRUE(BoluShown()) << "Bolu stays for another try";
  EXPECT_EQ(int{jar_->data->count}, 1) << "the jar keeps its gold";
  EXPECT_EQ(Data().Currency().GetGold(), before);

  const long incomes = QuestCount(QuestType::BoluIncome);
  // Declining closed the offer, so it has to be opened again before the second ad.
  events_->ShowBolu();
  events_->GetBoluIncome();
  // The reward does everything at once: it pays, empties the jar, counts the quest, and sends Bolu
  // and the showcase cat away, with no frame run in between.
  ads_->Watch();
  EXPECT_EQ(Data().Currency().GetGold(), before + income.amount);
  EXPECT_EQ(int{jar_->data->count}, 0);
  EXPECT_EQ(QuestCount(QuestType::BoluIncome), incomes + 1);
  EXPECT_FALSE(events_->IsBoluOpen());
  EXPECT_FALSE(BoluShown());
  EXPECT_GT(SampleCatAt().y, 9000.0f);
  EXPECT_EQ(Must(hud_->moneyParticle(UI_Stage::kGold)).node().activeSelf(), true);
}

TEST_F(BoluTest, TheBackKeyClosesTheOpenOfferBeforeAnythingElse) {
  events_->SetDefaultCatPosition(false);
  // The false return tells the caller that no offer was open, so the key is still free for
  // something else.
  EXPECT_FALSE(hud_->CloseBolu()) << "nothing to close";
  events_->ShowBolu();
  UIManager& windows = UIManager::Instance();
  EXPECT_TRUE(windows.BackAction(true));
  EXPECT_FALSE(events_->IsBoluOpen());
  EXPECT_FALSE(windows.IsOpen(UIId::Quit)) << "the key closed the offer and did nothing more";
  // With the offer gone, the second press reaches the quit window.
  EXPECT_TRUE(windows.BackAction(true));
  EXPECT_TRUE(windows.IsOpen(UIId::Quit));
}

// ---- notices ----

TEST_F(EventsTest, TheNoticeBadgeAndNodFollowTheNotices) {
  engine::Node& notice = Must(Must(hud_->buttons()).noticeButton());
  engine::Node& mark = Must(notice.GetChild(0));
  hud_->NoticeOn(true);
  EXPECT_TRUE(UI_DotMark::Find(notice));
  // The angle is read while the nod is under way, at a moment when the mark is off its upright
  // position.
  Seconds(0.2);
  EXPECT_NE(mark.transform().localEulerAngles().z, 0.0f) << "the mark nods";
  hud_->NoticeOn(false);
  EXPECT_FALSE(UI_DotMark::Find(notice));
  // Switching the notice off must bring the mark back to rest, upright and at scale 1, and not
  // freeze it in the middle of a nod.
  Seconds(0.2);
  EXPECT_EQ(mark.transform().localEulerAngles().z, 0.0f);
  EXPECT_EQ(mark.transform().localScale(), engine::Vec3(1.0f));
}

}  // namespace
}  // namespace game::testing
