/*
 * Drives Input through an InputInjector and checks what a game would read frame by frame. Injected
 * events wait until the next BeginFrame, which turns them into touch phases, key edges and the
 * pointer position, so each test injects first, steps second and reads last. The first touch also
 * acts as mouse button 0.
 */
#include "engine/input/Input.h"

#include "engine/input/InputInjector.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Input;
using engine::InputInjector;
using engine::Key;
using engine::TouchPhase;

class InputTest : public testing::Test {
 protected:
  // Steps one frame and returns the phase of the only touch.
  TouchPhase Frame() {
    input_.BeginFrame();
    // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
    EXPECT_EQ(input_.TouchCount(), 1);
    return input_.GetTouch(0).phase;
  }

  // Must stay declared before inject_, which is built from it, as members are initialised in
  // declaration order.
  Input input_;
  InputInjector inject_{input_};
};

TEST_F(InputTest, ATapBeginsStaysAndEndsOverFrames) {
  inject_.TouchDown(0, 10.0f, 20.0f);
  EXPECT_EQ(Frame(), TouchPhase::Began);
  EXPECT_TRUE(input_.GetMouseButtonDown(0));
  EXPECT_TRUE(input_.GetMouseButtonHeld(0));
  EXPECT_EQ(input_.MousePosition(), glm::vec2(10.0f, 20.0f));

  EXPECT_EQ(Frame(), TouchPhase::Stationary);
  EXPECT_FALSE(input_.GetMouseButtonDown(0));
  EXPECT_TRUE(input_.GetMouseButtonHeld(0));

  inject_.TouchUp(0);
  EXPECT_EQ(Frame(), TouchPhase::Ended);
  EXPECT_TRUE(input_.GetMouseButtonUp(0));
  EXPECT_FALSE(input_.GetMouseButtonHeld(0));

  input_.BeginFrame();
  EXPECT_EQ(input_.TouchCount(), 0);
  EXPECT_FALSE(input_.GetMouseButtonUp(0));
  EXPECT_EQ(input_.MousePosition(), glm::vec2(10.0f, 20.0f));  // the pointer stays where it left
  // With no touches left, asking for one yields a touch whose fingerId is -1.
  EXPECT_EQ(input_.GetTouch(0).fingerId, -1);
}

TEST_F(InputTest, ATapFasterThanAFrameIsStillSeenDownThenUp) {
  inject_.TouchDown(0, 5.0f, 5.0f);
  inject_.TouchUp(0);
  inject_.TouchDown(0, 7.0f, 7.0f);  // and a second tap by the same finger
  inject_.TouchUp(0);
  std::vector<TouchPhase> phases;
  // Four events of one finger take four frames, one phase in each. Merging a down and an up into
  // one frame would lose the tap.
  for (int frame = 0; frame < 4; ++frame) phases.push_back(Frame());
  EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended,
                                             TouchPhase::Began, TouchPhase::Ended}));
  EXPECT_EQ(input_.GetTouch(0).position, glm::vec2(7.0f, 7.0f));
}

TEST_F(InputTest, ADragReportsMovementPerFrame) {
  inject_.TouchDown(3, 100.0f, 100.0f);
  inject_.TouchDown(4, 300.0f, 300.0f);
  input_.BeginFrame();

  inject_.TouchMove(3, 110.0f, 95.0f);
  inject_.TouchMove(3, 120.0f, 90.0f);
  input_.BeginFrame();
  ASSERT_EQ(input_.TouchCount(), 2);
  const auto& moved = input_.GetTouch(0);
  EXPECT_EQ(moved.fingerId, 3);
  EXPECT_EQ(moved.phase, TouchPhase::Moved);
  EXPECT_EQ(moved.deltaPosition, glm::vec2(20.0f, -10.0f));  // summed over the frame
  EXPECT_EQ(input_.GetTouch(1).phase, TouchPhase::Stationary);

  input_.BeginFrame();
  EXPECT_EQ(input_.GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(input_.GetTouch(0).deltaPosition, glm::vec2(0.0f));

  inject_.TouchMove(3, 130.0f, 90.0f);
  inject_.TouchUp(3);
  // The move and the lift land in the same frame: the touch ends at its new place and still
  // reports 130 - 120 = 10 of movement.
  input_.BeginFrame();
  EXPECT_EQ(input_.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(input_.GetTouch(0).position, glm::vec2(130.0f, 90.0f));
  EXPECT_EQ(input_.GetTouch(0).deltaPosition, glm::vec2(10.0f, 0.0f));

  input_.BeginFrame();
  ASSERT_EQ(input_.TouchCount(), 1);
  // Finger 4 was at index 1 and is now at 0, so only fingerId identifies a finger across frames.
  EXPECT_EQ(input_.GetTouch(0).fingerId, 4);
  EXPECT_EQ(input_.MousePosition(), glm::vec2(300.0f, 300.0f));  // follows the first touch
}

TEST_F(InputTest, KeyDownAndUpLastOneFrameEach) {
  inject_.KeyDown(Key::Space);
  input_.BeginFrame();
  EXPECT_TRUE(input_.GetKeyDown(Key::Space));
  EXPECT_TRUE(input_.GetKey(Key::Space));

  // Nothing was injected, so the press edge clears while the key still counts as held.
  input_.BeginFrame();
  EXPECT_FALSE(input_.GetKeyDown(Key::Space));
  EXPECT_TRUE(input_.GetKey(Key::Space));

  inject_.KeyUp(Key::Space);
  input_.BeginFrame();
  EXPECT_TRUE(input_.GetKeyUp(Key::Space));
  EXPECT_FALSE(input_.GetKey(Key::Space));

  input_.BeginFrame();
  EXPECT_FALSE(input_.GetKeyUp(Key::Space));

  // A press and release between two frames: down in one, up in the next.
  inject_.Back();
  input_.BeginFrame();
  EXPECT_TRUE(input_.IsBackPressed());
  EXPECT_TRUE(input_.GetKey(Key::Back));
  EXPECT_FALSE(input_.GetKeyUp(Key::Back));
  input_.BeginFrame();
  EXPECT_FALSE(input_.IsBackPressed());
  EXPECT_TRUE(input_.GetKeyUp(Key::Back));
  // Key::Count is accepted as an argument and reads as not pressed.
  EXPECT_FALSE(input_.GetKeyDown(Key::Count));
}

}  // namespace
