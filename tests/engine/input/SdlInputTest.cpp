/*
 * Fills SDL_Event records by hand, feeds them to SdlInput and reads the result from the Input it
 * writes to, after a BeginFrame. This covers keys, typed text, the mouse, fingers, quit requests,
 * and pinches made with the wheel or a Ctrl drag. Feed's return value tells whether the event asks
 * to quit. SDL counts y downwards from the top while Input counts it upwards, so expected
 * positions depend on the screen size set before each test.
 */
#include "engine/input/SdlInput.h"

#include "engine/app/Screen.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <glm/geometric.hpp>

namespace {

using engine::Input;
using engine::Key;
using engine::SdlInput;
using engine::TouchPhase;

SDL_Event KeyEvent(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
  SDL_Event event{};
  event.type = type;
  event.key.type = type;
  event.key.keysym.sym = code;
  event.key.repeat = repeat;
  return event;
}

// The default which of 0 stands for a real mouse; passing SDL_TOUCH_MOUSEID instead marks an event
// that SDL made from a finger.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event event{};
  event.type = type;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.which = which;
  event.button.x = x;
  event.button.y = y;
  return event;
}

SDL_Event MouseMotion(int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not pixels. The default
// device of 1 differs from SDL_MOUSE_TOUCHID, which marks a touch made from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.touchId = device;
  event.tfinger.fingerId = finger;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

class SdlInputTest : public testing::Test {
 protected:
  // The expected numbers below rest on this size: a mouse y becomes 959 - y, and finger fractions
  // are scaled by 540 and 960.
  void SetUp() override { engine::Screen::SetSize(540, 960); }

  Input input_;
  SdlInput sdl_{input_};
};

TEST_F(SdlInputTest, EscapeAndBackspaceAreTheBackKey) {
  // Both passes share one Input, so each ends with its key released; otherwise the second press
  // would not be a new one.
  for (SDL_Keycode code : {SDLK_ESCAPE, SDLK_BACKSPACE}) {
    EXPECT_FALSE(sdl_.Feed(KeyEvent(SDL_KEYDOWN, code)));
    input_.BeginFrame();
    EXPECT_TRUE(input_.IsBackPressed()) << code;
    // Escape reports its own key as well as Back, while Backspace reports only Back.
    EXPECT_EQ(input_.GetKeyDown(Key::Escape), code == SDLK_ESCAPE);

    sdl_.Feed(KeyEvent(SDL_KEYDOWN, code, /*repeat=*/1));  // auto-repeat is no new press
    input_.BeginFrame();
    EXPECT_FALSE(input_.IsBackPressed());

    sdl_.Feed(KeyEvent(SDL_KEYUP, code));
    input_.BeginFrame();
    EXPECT_TRUE(input_.GetKeyUp(Key::Back));
  }

  // With both held, back is up only when the last is released.
  sdl_.Feed(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
  sdl_.Feed(KeyEvent(SDL_KEYDOWN, SDLK_BACKSPACE));
  input_.BeginFrame();
  sdl_.Feed(KeyEvent(SDL_KEYUP, SDLK_ESCAPE));
  input_.BeginFrame();
  // Backspace still holds Back down although Escape has gone up.
  EXPECT_TRUE(input_.GetKey(Key::Back));
  sdl_.Feed(KeyEvent(SDL_KEYUP, SDLK_BACKSPACE));
  input_.BeginFrame();
  EXPECT_FALSE(input_.GetKey(Key::Back));
}

TEST_F(SdlInputTest, WhileTypingBackspaceErasesEscapeDismissesAndTextPassesOn) {
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::snprintf(text.text.text, sizeof(text.text.text), "%s", "Mi");
  sdl_.Feed(text);  // nobody types: dropped
  input_.SetTextEntry(true);
  sdl_.Feed(text);
  sdl_.Feed(KeyEvent(SDL_KEYDOWN, SDLK_BACKSPACE));
  sdl_.Feed(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
  input_.BeginFrame();
  // Had the text fed before typing began been kept, this would read "MiMi".
  EXPECT_EQ(input_.TypedText(), "Mi");
  EXPECT_TRUE(input_.GetKeyDown(Key::Erase));
  EXPECT_TRUE(input_.GetKeyDown(Key::Dismiss));
  EXPECT_FALSE(input_.GetKey(Key::Back));
  EXPECT_FALSE(input_.GetKey(Key::Escape));
  // Typing ends while both are held: their releases keep their typing meaning.
  input_.SetTextEntry(false);
  // A key keeps the meaning it had when pressed. If these releases went to Back instead, Erase and
  // Dismiss would stay held for good.
  sdl_.Feed(KeyEvent(SDL_KEYUP, SDLK_BACKSPACE));
  sdl_.Feed(KeyEvent(SDL_KEYUP, SDLK_ESCAPE));
  input_.BeginFrame();
  EXPECT_TRUE(input_.GetKeyUp(Key::Erase));
  EXPECT_TRUE(input_.GetKeyUp(Key::Dismiss));
  EXPECT_FALSE(input_.GetKeyUp(Key::Back));
  EXPECT_TRUE(input_.TypedText().empty());
  sdl_.Feed(KeyEvent(SDL_KEYDOWN, SDLK_BACKSPACE));
  input_.BeginFrame();
  EXPECT_TRUE(input_.IsBackPressed()) << "the back key again";
}

TEST_F(SdlInputTest, OtherKeysMapToTheirOwnKey) {
  sdl_.Feed(KeyEvent(SDL_KEYDOWN, SDLK_q));
  sdl_.Feed(KeyEvent(SDL_KEYDOWN, SDLK_7));
  sdl_.Feed(KeyEvent(SDL_KEYDOWN, SDLK_LEFT));
  sdl_.Feed(KeyEvent(SDL_KEYDOWN, SDLK_F5));  // not one of ours
  input_.BeginFrame();
  EXPECT_TRUE(input_.GetKeyDown(Key::Q));
  EXPECT_TRUE(input_.GetKeyDown(Key::Digit7));
  EXPECT_TRUE(input_.GetKeyDown(Key::Left));
  // The unmapped F5 must not fall through to the back key.
  EXPECT_FALSE(input_.IsBackPressed());
}

TEST_F(SdlInputTest, TheLeftButtonIsTouchZeroWithYFlipped) {
  sdl_.Feed(MouseMotion(10, 0));  // hovering moves only the pointer
  input_.BeginFrame();
  EXPECT_EQ(input_.TouchCount(), 0);
  // Row 0 is the top of the window, so it maps to 959 - 0.
  EXPECT_EQ(input_.MousePosition(), glm::vec2(10.0f, 959.0f));

  sdl_.Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 900));
  input_.BeginFrame();
  ASSERT_EQ(input_.TouchCount(), 1);
  EXPECT_EQ(input_.GetTouch(0).fingerId, 0);
  EXPECT_EQ(input_.GetTouch(0).position, glm::vec2(100.0f, 59.0f));

  sdl_.Feed(MouseMotion(120, 880));
  input_.BeginFrame();
  EXPECT_EQ(input_.GetTouch(0).phase, TouchPhase::Moved);
  // y went from 959 - 900 = 59 to 959 - 880 = 79, so moving up the window gives a positive delta.
  EXPECT_EQ(input_.GetTouch(0).deltaPosition, glm::vec2(20.0f, 20.0f));

  // A touch screen's copy of a finger as a mouse is not a second touch.
  sdl_.Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID));
  sdl_.Feed(MouseButton(SDL_MOUSEBUTTONUP, 120, 880));
  input_.BeginFrame();
  ASSERT_EQ(input_.TouchCount(), 1);
  EXPECT_EQ(input_.GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(SdlInputTest, FingersBecomeTouchesInScreenPixels) {
  sdl_.Feed(Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f));
  sdl_.Feed(Finger(SDL_FINGERDOWN, 9002, 0.0f, 1.0f));
  sdl_.Feed(Finger(SDL_FINGERDOWN, 1, 0.9f, 0.9f, SDL_MOUSE_TOUCHID));  // made up from the mouse
  input_.BeginFrame();
  ASSERT_EQ(input_.TouchCount(), 2);
  // SDL's large finger ids are replaced by small ones starting at 1, which leaves 0 to the left
  // mouse button.
  EXPECT_EQ(input_.GetTouch(0).fingerId, 1);
  // 0.5 * 540 = 270, and the flipped y is (1 - 0.25) * 960 = 720.
  EXPECT_EQ(input_.GetTouch(0).position, glm::vec2(270.0f, 720.0f));
  EXPECT_EQ(input_.GetTouch(1).fingerId, 2);
  EXPECT_EQ(input_.GetTouch(1).position, glm::vec2(0.0f, 0.0f));

  sdl_.Feed(Finger(SDL_FINGERUP, 9001, 0.5f, 0.25f));
  // The first frame reports finger 1 as ended and the second drops it, which frees its id.
  input_.BeginFrame();
  input_.BeginFrame();
  sdl_.Feed(Finger(SDL_FINGERDOWN, 9003, 0.1f, 0.1f));  // takes the freed id
  input_.BeginFrame();
  ASSERT_EQ(input_.TouchCount(), 2);
  // The new finger comes second in the list, behind the one still down, even though its id is
  // lower.
  EXPECT_EQ(input_.GetTouch(1).fingerId, 1);
}

TEST_F(SdlInputTest, QuitAndWindowCloseAskToQuit) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_TRUE(sdl_.Feed(quit));

  SDL_Event window{};
  window.type = SDL_WINDOWEVENT;
  window.window.event = SDL_WINDOWEVENT_CLOSE;
  EXPECT_TRUE(sdl_.Feed(window));
  // Only the close event among window events asks to quit; losing focus does not.
  window.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  EXPECT_FALSE(sdl_.Feed(window));
}

}  // namespace

namespace {

SDL_Event Wheel(int notches) {
  SDL_Event event{};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.y = notches;
  event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  return event;
}

// The distance between the first two touches. Callers assert a touch count of 2 first.
float Spread(const Input& input) {
  return glm::distance(input.GetTouch(0).position, input.GetTouch(1).position);
}
// Takes each touch's delta off its position to get the spread one frame earlier, so Spread minus
// this is the pinch within the current frame.
float SpreadBefore(const Input& input) {
  const engine::Touch& a = input.GetTouch(0);
  const engine::Touch& b = input.GetTouch(1);
  return glm::distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
}

TEST_F(SdlInputTest, AWheelNotchIsAOneFramePinchAtThePointer) {
  sdl_.Feed(MouseMotion(100, 900));
  sdl_.Feed(Wheel(2));
  input_.BeginFrame();
  ASSERT_EQ(input_.TouchCount(), 2);
  EXPECT_EQ(input_.GetTouch(0).position, glm::vec2(100.0f, 59.0f)) << "the pointer stays put";
  // Two notches give 80 pixels, so one is worth 40. The change already shows in the frame where
  // the touches appear.
  EXPECT_FLOAT_EQ(Spread(input_) - SpreadBefore(input_), 80.0f) << "up spreads the fingers";
  // The lift adds no movement of its own, or the pinch would be counted twice or undone.
  input_.BeginFrame();
  ASSERT_EQ(input_.TouchCount(), 2);
  EXPECT_EQ(input_.GetTouch(1).phase, TouchPhase::Ended);
  EXPECT_FLOAT_EQ(Spread(input_), SpreadBefore(input_)) << "lifted where they were";
  input_.BeginFrame();
  EXPECT_EQ(input_.TouchCount(), 0);
  EXPECT_FALSE(input_.GetMouseButtonHeld(0));
}

TEST_F(SdlInputTest, ACtrlDragPinchesByItsVerticalMotionInsteadOfTouching) {
  SDL_SetModState(KMOD_LCTRL);
  sdl_.Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 500));
  // Ctrl matters only at the press: the drag stays a pinch after it is let go. The modifier state
  // is global to SDL, so leaving it set would also turn the later plain press into a pinch.
  SDL_SetModState(KMOD_NONE);
  input_.BeginFrame();
  ASSERT_EQ(input_.TouchCount(), 2);
  const float start = Spread(input_);
  sdl_.Feed(MouseMotion(130, 470));  // 30 pixels up
  input_.BeginFrame();
  EXPECT_FLOAT_EQ(Spread(input_) - start, 30.0f);
  sdl_.Feed(MouseMotion(130, 560));
  input_.BeginFrame();
  // The spread follows the distance from the press, not from the last event: 500 - 560 = -60,
  // although this step alone moved 90 pixels down.
  EXPECT_FLOAT_EQ(Spread(input_) - start, -60.0f);
  sdl_.Feed(MouseButton(SDL_MOUSEBUTTONUP, 130, 560));
  // One frame for the touches to end and one for them to disappear.
  input_.BeginFrame();
  input_.BeginFrame();
  EXPECT_EQ(input_.TouchCount(), 0);
  // Without Ctrl the button touches as before.
  sdl_.Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 500));
  input_.BeginFrame();
  ASSERT_EQ(input_.TouchCount(), 1);
  EXPECT_EQ(input_.GetTouch(0).fingerId, 0);
}

}  // namespace
