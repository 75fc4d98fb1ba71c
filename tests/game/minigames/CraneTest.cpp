/*
 * Plays the claw machine through its buttons with the physics running, and checks the balls, the
 * claw, the tries and the prizes. Opening lays the saved balls one a frame while input is held and
 * the claw comes in; a drop then spends a try, pays each won ball and removes it from the saved
 * list. The window and the saved data hold the same set of balls, so the tests compare
 * crane.balls() with craneBalls. Most drops need OpenSettled first, because a drop needs the claw
 * at rest and the pile lying still.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/ui/Label.h"
#include "game/data/SavedValues.h"
#include "game/data/rules/QuestRules.h"
#include "game/data/text/NumberText.h"
#include "game/minigames/UI_Crane.h"
#include "tests/game/minigames/MiniGameFixture.h"

namespace game::testing {
namespace {

class CraneTest : public MiniGameTest {
 protected:
  UI_Crane& Open() {
    Windows().OpenCrane();
    Step();
    return Window<UI_Crane>(UIId::Crane);
  }
  // Open, the balls laid and settled, the claw in.
  UI_Crane& OpenSettled() {
    UI_Crane& crane = Open();
    Seconds(3.0);
    return crane;
  }
  // Copies the saved list into plain numbers, so a result kept in a test does not change when the
  // game later shortens or reloads the list.
  static std::vector<int> Kinds() {
    std::vector<int> kinds;
    for (const auto& kind : Data().Data().craneBalls) kinds.push_back(kind);
    return kinds;
  }
  static long long Won() { return Data().Quest().GetQuestProgress(QuestType::PlayCrane)[1]; }
  // A missing node counts as not shown.
  static bool Shown(engine::Node* node) { return node && node->activeSelf(); }
  // Holds a button down: its press handler runs, and the touch stays.
  void Hold(engine::Node& button) { Press(button); }
};

TEST_F(CraneTest, OpeningLaysTheBallsOneAFrameWithTheInputHeldAndBringsTheClawIn) {
  BuildGame(14, 3);
  // An empty list makes the machine draw a new set on opening.
  Data().Data().craneBalls.clear();
  UI_Crane& crane = Open();
  // Open already ran one step, so this is the second frame and at most two balls can be lying
  // there.
  Step();
  EXPECT_LE(crane.balls().size(), 2u) << "one ball a frame";
  EXPECT_TRUE(InterfaceCamera::IsInputDisabled());
  EXPECT_TRUE(crane.isClawBusy());
  EXPECT_GT(crane.linePosition().y, UI_Crane::kRestHeight);
  // Fifteen balls at one a frame take about a quarter of a second; the rest of the time is for the
  // claw to come down to its rest height.
  Seconds(1.5);
  EXPECT_EQ(Kinds().size(), 15u) << "a new machine is filled with 15";
  EXPECT_EQ(crane.balls().size(), 15u);
  EXPECT_TRUE(crane.ballsReady());
  EXPECT_FALSE(InterfaceCamera::IsInputDisabled());
  EXPECT_EQ(crane.linePosition(), engine::Vec3(0.0f, UI_Crane::kRestHeight, 0.0f));
  EXPECT_FALSE(crane.isClawBusy());
}

TEST_F(CraneTest, TheCarriageSpeedsUpBrakesBeforeTurningAndStaysInItsRange) {
  BuildGame(14, 3);
  UI_Crane& crane = OpenSettled();
  Hold(Must(crane.rightButton()));
  Seconds(0.2);
  EXPECT_NEAR(crane.carriageSpeed(), 1.0f, 0.1f);
  // Reaching about 1.0 in 0.2 seconds is a gain of 5 a second, which would make 3.5 after 0.7
  // seconds; the 2.0 below is therefore the top speed.
  Seconds(0.5);
  EXPECT_FLOAT_EQ(crane.carriageSpeed(), 2.0f);
  EXPECT_GT(crane.linePosition().x, 0.5f);
  Release();
  Hold(Must(crane.leftButton()));
  // Read after the press but before a step, so the next frame's speed can be compared with it:
  // lower, yet still to the right.
  const float moving = crane.carriageSpeed();
  Step();
  EXPECT_LT(crane.carriageSpeed(), moving);
  EXPECT_GT(crane.carriageSpeed(), 0.0f) << "a press the other way first brakes";
  // Long enough to brake, turn and reach the left end. The position stops at the range limit while
  // the speed stays at -2, because the button is still held.
  Seconds(4.0);
  EXPECT_FLOAT_EQ(crane.carriageSpeed(), -2.0f);
  EXPECT_FLOAT_EQ(crane.linePosition().x, -UI_Crane::kLineRange);
  Release();
  // Dropping while it still slides stops the carriage where the drop starts.
  Tap(Must(crane.dropButton()));
  EXPECT_TRUE(crane.isDropping());
  EXPECT_EQ(crane.carriageSpeed(), 0.0f);
  const float x = crane.linePosition().x;
  Seconds(0.5);
  EXPECT_FLOAT_EQ(crane.linePosition().x, x);
}

// The pile and the claw are laid by the physics at a fixed step: the same drop wins the same
// balls on every run.
TEST_F(CraneTest, ADropPaysEachWonBallAfterItsOwnFlightSavedWithTheShorterList) {
  WorkPlace& machine = BuildGame(14, 3);
  UI_Crane& crane = OpenSettled();
  const std::vector<int> before = Kinds();
  const int gems = Data().Data().gem;
  const services::DateTime dropped = clock_->Now();
  Tap(Must(crane.dropButton()));
  EXPECT_EQ(Tries(machine), 2);
  EXPECT_EQ(machine.data->lastTime, dropped) << "a try from a full count restarts the refill";
  EXPECT_TRUE(InterfaceCamera::IsInputDisabled());

  // Every grant lands with the list it shortened in the save file, one grant at a time.
  std::vector<int> grantFrames;
  // At most 1800 frames, thirty seconds at sixty a second, so a drop that never ends fails at the
  // check after the loop instead of hanging the run.
  for (int frame = 0; frame < 60 * 30 && crane.isDropping(); ++frame) {
    const long long won = Won();
    Step();
    // Only frames with a grant go on. The next check then rejects two grants landing in the same
    // frame.
    if (Won() == won) continue;
    grantFrames.push_back(frame);
    EXPECT_EQ(Won(), won + 1);
    // The list is copied before the store is loaded, because loading puts the saved list in place
    // of the one in memory. Equality afterwards shows that the shorter list was saved in the very
    // frame of its grant.
    const std::vector<int> shown = Kinds();
    ASSERT_TRUE(Data().Store().Load(SavedValue::CraneBalls));
    EXPECT_EQ(Kinds(), shown);
    EXPECT_EQ(crane.balls().size(), shown.size());
  }
  ASSERT_FALSE(crane.isDropping());
  EXPECT_FALSE(InterfaceCamera::IsInputDisabled());
  ASSERT_EQ(grantFrames.size(), 2u) << "this pile gives up two balls to a drop in the middle";
  EXPECT_GE(grantFrames[1] - grantFrames[0], 120) << "each prize waits for its own flight";

  // What is left is the list less the won balls, in order; the gem balls among them paid.
  const std::vector<int> after = Kinds();
  ASSERT_EQ(after.size(), before.size() - 2);
  // Taking one match out for each remaining ball handles repeated kinds: before {0, 2, 1, 2} and
  // after {0, 1} leaves {2, 2}, two gem balls worth 20 gems.
  std::vector<int> left = before;
  for (const int kind : after) {
    const auto found = std::find(left.begin(), left.end(), kind);
    // Must stop the test here, since erasing the end iterator is undefined.
    ASSERT_NE(found, left.end());
    left.erase(found);
  }
  const int gemBalls = static_cast<int>(std::count(left.begin(), left.end(), 2));
  EXPECT_EQ(Data().Data().gem - gems, 10 * gemBalls);
}

TEST_F(CraneTest, WinningTheLastBallLaysANewSetWhileTheInputStaysHeld) {
  BuildGame(14, 3);
  auto& kinds = Data().Data().craneBalls;
  kinds.clear();
  // One ball keeps the list from being empty, so opening lays just this one and draws no new set.
  // Its kind, 2, pays 10 gems.
  kinds.emplace_back(2);
  UI_Crane& crane = Open();
  Seconds(0.2);
  ASSERT_EQ(crane.balls().size(), 1u);
  // The one ball lies right under the claw.
  Must(crane.balls()[0].body).SetTransform({0.0f, -2.1f}, 0.0f);
  // Gives the moved ball time to settle and the claw time to come in before the drop.
  Seconds(2.0);
  const int gems = Data().Data().gem;
  Tap(Must(crane.dropButton()));
  ASSERT_TRUE(StepUntil([&] { return !crane.isDropping(); }, 30.0));
  EXPECT_EQ(Data().Data().gem, gems + 10);
  EXPECT_EQ(Kinds().size(), 15u) << "a new set is drawn and saved";
  // The new list is complete in the data when the drop ends, but its balls are still arriving one
  // a frame, so input remains held. The half second below covers the 15 frames they need.
  EXPECT_LT(crane.balls().size(), 15u);
  EXPECT_TRUE(InterfaceCamera::IsInputDisabled()) << "the laying still holds the input";
  Seconds(0.5);
  EXPECT_EQ(crane.balls().size(), 15u);
  EXPECT_FALSE(InterfaceCamera::IsInputDisabled());
}

TEST_F(CraneTest, TheLastTryParksTheClawAndReturningTriesBringItBack) {
  // With a single try, the first drop empties the count and puts the machine into its waiting
  // state.
  WorkPlace& machine = BuildGame(14, 1);
  UI_Crane& crane = OpenSettled();
  Tap(Must(crane.dropButton()));
  ASSERT_TRUE(StepUntil([&] { return !crane.isDropping(); }, 30.0));
  EXPECT_EQ(Tries(machine), 0);
  EXPECT_EQ(crane.linePosition().y, UI_Crane::kParkedHeight);
  EXPECT_TRUE(Shown(crane.messageLabel()));
  Seconds(1.0);
  const std::string countdown = TextOf(crane.messageLabel());
  // A try takes 1800 seconds to return, and the elapsed time is cut to whole seconds: 10.6 seconds
  // gone shows 1790 left. The label may hold other words, so the time is searched for within its
  // text.
  EXPECT_NE(countdown.find(NumberText::GetTimeString(
                1800 - static_cast<int>((clock_->Now() - machine.data->lastTime).TotalSeconds()))),
            std::string::npos);
  // Nothing moves or drops without a try.
  Tap(Must(crane.dropButton()));
  Tap(Must(crane.rightButton()));
  EXPECT_FALSE(crane.isDropping());
  EXPECT_EQ(crane.carriageSpeed(), 0.0f);

  // Two tries back at once: the claw still comes in by itself.
  machine.data->count = 2;
  Seconds(1.1);
  EXPECT_EQ(crane.shownTries(), 2);
  EXPECT_FALSE(Shown(crane.messageLabel()));
  Seconds(1.5);
  EXPECT_EQ(crane.linePosition().y, UI_Crane::kRestHeight);
  EXPECT_FALSE(crane.isClawBusy());
}

TEST_F(CraneTest, ReopeningCentresTheClawAndThrowsTheBallsAgain) {
  BuildGame(14, 3);
  UI_Crane& crane = OpenSettled();
  Hold(Must(crane.rightButton()));
  Seconds(1.0);
  Release();
  // After the release the carriage may still slide, so a second passes before its place right of
  // the middle is checked.
  Seconds(1.0);
  ASSERT_GT(crane.linePosition().x, 0.5f);
  Windows().CloseUI(UIId::Crane);
  Step();
  EXPECT_FALSE(Must(Must(crane.machine()).root()).activeSelf());
  UI_Crane& again = Open();
  // The same window object comes back, so the claw's place and the balls from the last visit have
  // to be reset by opening and not by construction.
  EXPECT_EQ(&again, &crane);
  EXPECT_EQ(crane.linePosition().x, 0.0f);
  EXPECT_TRUE(InterfaceCamera::IsInputDisabled()) << "the balls are thrown in one a frame";
  Seconds(3.0);
  // Still 15 and not 30: the balls of the last visit are laid again instead of being added to.
  EXPECT_EQ(crane.balls().size(), 15u);
  EXPECT_FALSE(InterfaceCamera::IsInputDisabled());
  EXPECT_EQ(crane.linePosition().y, UI_Crane::kRestHeight);
}

}  // namespace
}  // namespace game::testing
