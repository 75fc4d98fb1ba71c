/*
 * Plays the fishing game in stepped frames and checks tries, basket, messages and input against
 * each stage of a catch. A test builds workplace 10 with a number of tries, opens the window,
 * waits for the line to reach the water, lures one fish and then raises or lets it go. The frames
 * move the line and the fish, while the refill countdown follows the test's clock, which is
 * advanced separately. The window, the workplace record and the player data are all read back,
 * since one raise may change each of them.
 */
#include <gtest/gtest.h>

#include "game/data/rules/FurnitureRules.h"
#include "game/data/rules/QuestRules.h"
#include "game/data/text/NumberText.h"
#include "game/minigames/FishingPond.h"
#include "game/minigames/UI_Fishing.h"
#include "tests/game/minigames/MiniGameFixture.h"

namespace game::testing {
namespace {

class FishingTest : public MiniGameTest {
 protected:
  UI_Fishing& Open() {
    Windows().OpenFishing();
    Step();
    return Window<UI_Fishing>(UIId::Fishing);
  }
  // Past the tutorial: the quest counter has a fish.
  static void SkipTutorial() { Data().Quest().AddQuestValue(QuestType::CatchFish); }

  // Fish 0 comes to the hook; the others keep away for a long while.
  static void Lure(UI_Fishing& game) {
    // Fish 0 is put at the hook with its timer already run out, while the others get 1000 seconds,
    // far beyond any wait here. Their places are spread by 1.6 along x, so fish 1 stands at -1.4
    // and fish 2 at 0.2, all at z 1.5. Setting targetPos to the same place leaves them no old
    // target to swim to.
    for (int i = 0; i < UI_Fishing::kFishCount; ++i) {
      UI_Fishing::PondFish& fish = game.pondFish(i);
      const engine::Vec3 at = i == 0
                                  ? engine::Vec3(0.0f, -0.5f, 0.2f)
                                  : engine::Vec3(1.6f * static_cast<float>(i) - 3.0f, -0.5f, 1.5f);
      Must(fish.bodyTrans.Get()).transform().SetPosition(at);
      fish.targetPos = at;
      fish.timer = i == 0 ? -1.0f : 1000.0f;
    }
  }
  bool WaitForBite(UI_Fishing& game) {
    Lure(game);
    // The line should be in the water before this is called, which is why the tests step 1.6
    // seconds first. The limit of 60 seconds turns a bite that never comes into a false result
    // instead of an endless loop.
    return StepUntil([&] { return game.isBiting(); }, 60.0);
  }
  static bool Shown(engine::Node* node) { return node && node->activeSelf(); }
  static std::size_t FishCount() { return Data().Data().fishes.size(); }
  static void FillBasket(std::size_t count) {
    auto& fishes = Data().Data().fishes;
    while (fishes.size() < count) fishes.emplace_back(1);
  }
};

TEST_F(FishingTest, FirstCatchWalksThroughTheGuideAndCostsOneTry) {
  WorkPlace& pond = BuildGame(10, 5);
  UI_Fishing& game = Open();
  ASSERT_TRUE(game.tutorialMode());
  EXPECT_FALSE(Shown(game.raiseButton()));
  Seconds(1.6);
  EXPECT_TRUE(game.isLineInWater());
  EXPECT_TRUE(Shown(game.raiseButton()));
  EXPECT_EQ(game.guideStep(), 0);

  ASSERT_TRUE(WaitForBite(game));
  // Three points a nibble: the fourth one bites, and the bite waits for the player.
  EXPECT_EQ(game.nibbleCount(), 12);
  EXPECT_EQ(game.guideStep(), 2);
  // In the tutorial a bite has no time limit, so it still holds after 30 seconds. Outside it, a
  // bite is over within 2 seconds.
  Seconds(30);
  ASSERT_TRUE(game.isBiting());
  EXPECT_EQ(Tries(pond), 5);

  // Going from 5 to 4 leaves the full count, so lastTime must become the moment of the tap. The
  // refill period would otherwise count from a time when nothing was missing.
  const services::DateTime tapped = clock_->Now();
  Tap(Must(game.raiseButton()));
  EXPECT_EQ(Tries(pond), 4);
  EXPECT_EQ(pond.data->lastTime, tapped) << "a try taken from a full count restarts the refill";
  EXPECT_EQ(game.guideStep(), 3);
  EXPECT_TRUE(InterfaceCamera::IsInputDisabled());

  Seconds(1.6);
  // The fish is already in the basket while it is on display. The tap that follows only sends the
  // picture flying, and input stays held until that flight ends.
  ASSERT_EQ(FishCount(), 1u);
  EXPECT_TRUE(Shown(game.catchDisplay()));
  EXPECT_EQ(game.guideStep(), 4);
  EXPECT_EQ(Data().Quest().GetQuestProgress(QuestType::CatchFish)[1], 1);
  Seconds(1.1);
  TapAnywhere();
  EXPECT_FALSE(Shown(game.catchDisplay()));
  EXPECT_TRUE(Shown(game.flyingFish()));
  Seconds(1.0);
  EXPECT_FALSE(InterfaceCamera::IsInputDisabled());
  EXPECT_FALSE(Shown(game.flyingFish()));
  EXPECT_FALSE(game.tutorialMode());
  EXPECT_EQ(game.guideStep(), 5);
  Seconds(2.1);
  EXPECT_FALSE(Shown(game.guideText()));
  EXPECT_TRUE(game.isLineInWater()) << "the line goes back in after the catch";
}

TEST_F(FishingTest, ABiteEndsAtTheRaiseAndNoLineIsCastWhileTheCatchIsShown) {
  SkipTutorial();
  WorkPlace& pond = BuildGame(10, 1);
  UI_Fishing& game = Open();
  Seconds(1.6);
  ASSERT_TRUE(WaitForBite(game));
  EXPECT_FALSE(game.tutorialMode());
  Tap(Must(game.raiseButton()));
  // The raise has used the only try, so a try set later can be lost only to a bite that is still
  // running.
  ASSERT_EQ(Tries(pond), 0);
  // Longer than any bite lasts, and a try comes back while the catch is on show.
  Seconds(1.7);
  // The try is put back 1.7 seconds after the raise and watched for 1.2 more. The 2.9 seconds in
  // all outlast a bite, so a bite timer left running would take the count back to 0.
  pond.data->count = 1;
  Seconds(1.2);
  EXPECT_EQ(Tries(pond), 1) << "the caught fish never also got away";
  EXPECT_EQ(FishCount(), 1u);
  EXPECT_TRUE(Shown(game.catchDisplay()));
  EXPECT_FALSE(Shown(game.raiseButton()));
  EXPECT_FALSE(Shown(game.messageLabel()));
  TapAnywhere();
  Seconds(1.6);
  EXPECT_TRUE(Shown(game.raiseButton()));
  EXPECT_TRUE(game.isLineInWater());
}

TEST_F(FishingTest, AFishThatGetsAwayCostsATryAndTheNextRaiseOnlyScatters) {
  SkipTutorial();
  WorkPlace& pond = BuildGame(10, 3);
  // The count starts at 3, below full, so a refill period is already under way. Losing a try must
  // leave this start time as it is, or each loss would push the next refill further away.
  const services::DateTime started = pond.data->lastTime;
  UI_Fishing& game = Open();
  Seconds(1.6);
  ASSERT_TRUE(WaitForBite(game));
  // Nobody raises here: the bite runs out by itself and takes the try, from 3 to 2. The raise
  // button stays up although the line is out of the water.
  ASSERT_TRUE(StepUntil([&] { return !game.isBiting(); }, 2.0));
  EXPECT_EQ(Tries(pond), 2);
  EXPECT_EQ(pond.data->lastTime, started) << "a try from a lower count leaves the period alone";
  EXPECT_EQ(TextOf(game.messageLabel()), Text(UI_Fishing::kGotAwayKey));
  EXPECT_TRUE(Shown(game.messageLabel()));
  EXPECT_TRUE(Shown(game.raiseButton()));
  EXPECT_FALSE(game.isLineInWater());

  Tap(Must(game.raiseButton()));
  EXPECT_EQ(Tries(pond), 2);
  EXPECT_FALSE(Shown(game.raiseButton()));
  // The cast starts 1.5 seconds after the raise, so at 1.6 seconds the line is still on its way.
  // At 3.2 seconds it has landed.
  Seconds(1.6);
  EXPECT_FALSE(game.isLineInWater()) << "the line is cast 1.5 s after the raise";
  Seconds(1.6);
  EXPECT_TRUE(game.isLineInWater());

  // A raise while a fish comes or nibbles is free too, and lets that fish go.
  Lure(game);
  // hookedFish gives the index of the fish at the hook and -1 when there is none. Waiting for 0
  // catches the fish before it bites, when a raise costs no try.
  ASSERT_TRUE(StepUntil([&] { return game.hookedFish() == 0; }, 1.0));
  Tap(Must(game.raiseButton()));
  EXPECT_EQ(game.hookedFish(), -1);
  EXPECT_EQ(Tries(pond), 2);
  EXPECT_EQ(FishCount(), 0u);
}

TEST_F(FishingTest, WithoutTriesTheCountdownRunsAndReturningTriesCastTheLine) {
  SkipTutorial();
  // However many come back at once, the line goes in again by itself.
  for (const int back : {1, 3}) {
    SCOPED_TRACE(back);
    WorkPlace* built = stage_->GetWork(10);
    // The first pass builds the workplace and the second finds it again. Count and lastTime are
    // therefore set by hand, or the second pass would start with the tries and the old period of
    // the first.
    WorkPlace& pond = built ? *built : BuildGame(10, 0);
    pond.data->count = 0;
    pond.data->lastTime = clock_->Now();
    UI_Fishing& game = Open();
    Seconds(1.6);
    EXPECT_FALSE(Shown(game.raiseButton()));
    EXPECT_TRUE(Shown(game.messageLabel()));
    const std::string before = TextOf(game.messageLabel());
    // The text still shows the full 1800 seconds after 1.6 seconds of frames, because the
    // countdown reads the clock and not the frames.
    EXPECT_EQ(before, engine::Localization::Instance().Format(UI_Fishing::kRefillKey,
                                                              NumberText::GetTimeString(1800)));
    // A jump of more than a minute leaves 1739 seconds, so the minutes in the text change as well.
    clock_->Advance(61);
    Seconds(1.0);
    EXPECT_NE(TextOf(game.messageLabel()), before);

    pond.data->count = back;
    Seconds(1.0);
    EXPECT_EQ(game.shownTries(), back);
    Seconds(1.6);
    EXPECT_TRUE(Shown(game.raiseButton()));
    EXPECT_TRUE(game.isLineInWater());
    Windows().CloseUI(UIId::Fishing);
    Step();
  }
}

TEST_F(FishingTest, AnOverdueRefillNeverCountsBelowNothing) {
  WorkPlace& pond = BuildGame(10, 0);
  // The period is 1800 seconds and 7200 have passed, which would leave -5400. The text must stop
  // at 0.
  pond.data->lastTime = clock_->Now().AddSeconds(-7200);
  UI_Fishing& game = Open();
  Seconds(1.6);
  EXPECT_EQ(TextOf(game.messageLabel()), engine::Localization::Instance().Format(
                                             UI_Fishing::kRefillKey, NumberText::GetTimeString(0)));
}

TEST_F(FishingTest, AFullBasketStopsTheCastAndACatchIntoAFullBasketIsMailed) {
  SkipTutorial();
  BuildGame(10, 5);
  FillBasket(UI_Fishing::kFishCap);
  UI_Fishing& game = Open();
  Seconds(1.6);
  EXPECT_EQ(TextOf(game.messageLabel()), Text(UI_Fishing::kFullKey));
  EXPECT_FALSE(Shown(game.raiseButton()));
  EXPECT_FALSE(game.isLineInWater());
  Windows().CloseUI(UIId::Fishing);
  Step();

  // Room for one at the cast, none by the time the fish is landed.
  Data().Data().fishes.pop_back();
  UI_Fishing& again = Open();
  Seconds(1.6);
  ASSERT_TRUE(again.isLineInWater());
  // The basket is checked when the line is cast, with one place left, and is filled up only
  // afterwards. The landed fish then finds no room: the count stays at the cap and one mail is
  // added.
  FillBasket(UI_Fishing::kFishCap);
  const std::size_t mails = Data().Data().mails.size();
  ASSERT_TRUE(WaitForBite(again));
  Tap(Must(again.raiseButton()));
  Seconds(1.6);
  EXPECT_EQ(FishCount(), static_cast<std::size_t>(UI_Fishing::kFishCap));
  EXPECT_EQ(Data().Data().mails.size(), mails + 1);
}

TEST_F(FishingTest, InputHoldsCountPerHolderAndNeverGoBelowNothing) {
  InputHold drop;
  InputHold balls;
  InputHold stranger;
  drop.Take();
  balls.Take();
  drop.Release();
  // With two holds taken and one given back, a second release counted again would bring the total
  // to 0 and free the input while balls still holds it.
  drop.Release();  // not held any more: nothing
  stranger.Release();
  EXPECT_TRUE(InterfaceCamera::IsInputDisabled());
  balls.Release();
  EXPECT_FALSE(InterfaceCamera::IsInputDisabled());
  EXPECT_EQ(InputHold::TotalHeld(), 0);
  {
    InputHold gone;
    // One holder takes twice and never releases. Its destructor has to give back everything it
    // took, or the input would stay disabled for good.
    gone.Take();
    gone.Take();
  }
  EXPECT_FALSE(InterfaceCamera::IsInputDisabled()) << "a holder that goes lets go";
}

}  // namespace
}  // namespace game::testing
