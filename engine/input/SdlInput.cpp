#include "engine/input/SdlInput.h"

#include "engine/app/Screen.h"

#include <algorithm>
#include <optional>

namespace engine {
namespace {

constexpr int kMouseFingerId = 0;
// Far above the ids real fingers get.
constexpr int kPinchFingerA = 1000;
constexpr int kPinchFingerB = 1001;
constexpr float kPinchSpread = 200.0f;
constexpr float kMinPinchSpread = 10.0f;
// Pixels the fingers spread per wheel notch.
constexpr float kWheelStep = 40.0f;

std::optional<Key> KeyFor(SDL_Keycode code) {
  if (code >= SDLK_a && code <= SDLK_z) {
    return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
  }
  if (code >= SDLK_0 && code <= SDLK_9) {
    return static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
  }
  switch (code) {
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    default:
      return std::nullopt;
  }
}

bool IsBackKey(SDL_Keycode code) {
  return code == SDLK_ESCAPE || code == SDLK_BACKSPACE || code == SDLK_AC_BACK;
}

// SDL's window y runs top-down; ours runs bottom-up.
glm::vec2 FromWindow(int x, int y) {
  return glm::vec2(static_cast<float>(x), static_cast<float>(Screen::Height() - 1 - y));
}

glm::vec2 FromNormalised(float x, float y) {
  return glm::vec2(x * static_cast<float>(Screen::Width()),
                   (1.0f - y) * static_cast<float>(Screen::Height()));
}

}  // namespace

bool SdlInput::Feed(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      return true;
    case SDL_WINDOWEVENT:
      return event.window.event == SDL_WINDOWEVENT_CLOSE;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
      FeedMouse(event);
      return false;
    case SDL_MOUSEWHEEL:
      FeedWheel(event.wheel);
      return false;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      FeedFinger(event);
      return false;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      FeedKey(event.key);
      return false;
    case SDL_TEXTINPUT:
      if (input_.textEntry()) input_.PushText(event.text.text);
      return false;
    default:
      return false;
  }
}

void SdlInput::FollowTextEntry() {
  if (input_.textEntry() == (SDL_IsTextInputActive() == SDL_TRUE)) return;
  if (input_.textEntry()) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

void SdlInput::FeedMouse(const SDL_Event& event) {
  using Kind = InputEvent::Kind;
  if (event.type == SDL_MOUSEMOTION) {
    // A touch screen also reports its fingers as a mouse; the finger events already count.
    if (event.motion.which == SDL_TOUCH_MOUSEID) return;
    lastMouse_ = FromWindow(event.motion.x, event.motion.y);
    if (mousePinching_) {
      PushPinch(Kind::TouchMove, pinchAnchor_, kPinchSpread + lastMouse_.y - pinchAnchor_.y);
      return;
    }
    const Kind kind = mouseTouching_ ? Kind::TouchMove : Kind::PointerMove;
    input_.Push({kind, kMouseFingerId, FromWindow(event.motion.x, event.motion.y)});
    return;
  }
  const SDL_MouseButtonEvent& button = event.button;
  if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) return;
  const bool down = event.type == SDL_MOUSEBUTTONDOWN;
  const glm::vec2 at = FromWindow(button.x, button.y);
  lastMouse_ = at;
  if (!down && mousePinching_) {
    mousePinching_ = false;
    PushPinch(Kind::TouchUp, pinchAnchor_, 0.0f);
    return;
  }
  if (down && !mouseTouching_ && (SDL_GetModState() & KMOD_CTRL) != 0) {
    mousePinching_ = true;
    pinchAnchor_ = at;
    PushPinch(Kind::TouchDown, at, kPinchSpread);
    return;
  }
  if (down == mouseTouching_) return;
  mouseTouching_ = down;
  input_.Push(
      {down ? Kind::TouchDown : Kind::TouchUp, kMouseFingerId, FromWindow(button.x, button.y)});
}

void SdlInput::PushPinch(InputEvent::Kind kind, glm::vec2 anchor, float spread) {
  // Lifted where they are: a release that moved them would zoom once more.
  spread = kind == InputEvent::Kind::TouchUp ? pinchSpread_ : std::max(spread, kMinPinchSpread);
  pinchSpread_ = spread;
  if (kind != InputEvent::Kind::TouchMove) input_.Push({kind, kPinchFingerA, anchor});
  input_.Push({kind, kPinchFingerB, anchor + glm::vec2(spread, 0.0f)});
}

void SdlInput::FeedWheel(const SDL_MouseWheelEvent& wheel) {
  // A pinch of its own, unless a touch or a Ctrl drag is under way.
  if (wheel.which == SDL_TOUCH_MOUSEID || mouseTouching_ || mousePinching_ || wheel.y == 0) return;
  const float notches =
      static_cast<float>(wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y);
  using Kind = InputEvent::Kind;
  // Down and spread in one frame, lifted in the next: Input holds the release back a frame.
  PushPinch(Kind::TouchDown, lastMouse_, kPinchSpread);
  PushPinch(Kind::TouchMove, lastMouse_, kPinchSpread + notches * kWheelStep);
  PushPinch(Kind::TouchUp, lastMouse_, 0.0f);
}

void SdlInput::FeedFinger(const SDL_Event& event) {
  using Kind = InputEvent::Kind;
  const SDL_TouchFingerEvent& finger = event.tfinger;
  // Touches SDL makes up from the mouse; the mouse events already count.
  if (finger.touchId == SDL_MOUSE_TOUCHID) return;
  const auto key = std::make_pair(finger.touchId, finger.fingerId);
  const glm::vec2 position = FromNormalised(finger.x, finger.y);
  if (event.type == SDL_FINGERDOWN) {
    input_.Push({Kind::TouchDown, FingerIdFor(finger.touchId, finger.fingerId), position});
    return;
  }
  const auto found = fingerIds_.find(key);
  if (found == fingerIds_.end()) return;
  if (event.type == SDL_FINGERMOTION) {
    input_.Push({Kind::TouchMove, found->second, position});
  } else {
    input_.Push({Kind::TouchUp, found->second, position});
    fingerIds_.erase(found);
  }
}

int SdlInput::FingerIdFor(SDL_TouchID device, SDL_FingerID finger) {
  const auto key = std::make_pair(device, finger);
  if (const auto found = fingerIds_.find(key); found != fingerIds_.end()) return found->second;
  // The smallest free id, so ids stay small and are reused like a phone's.
  std::set<int> used;
  for (const auto& entry : fingerIds_) used.insert(entry.second);
  int id = kMouseFingerId + 1;
  while (used.count(id)) ++id;
  fingerIds_.emplace(key, id);
  return id;
}

void SdlInput::SetKey(Key key, bool down) {
  input_.Push({down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, 0, {}, key});
}

void SdlInput::FeedKey(const SDL_KeyboardEvent& key) {
  if (key.repeat != 0) return;
  const bool down = key.type == SDL_KEYDOWN;
  const SDL_Keycode code = key.keysym.sym;
  if (code == SDLK_BACKSPACE || code == SDLK_ESCAPE) {
    // A key pressed while typing keeps its typing meaning up to its release, even when typing
    // ended in between, so the back key never sees half a press.
    bool& typing = code == SDLK_BACKSPACE ? erasing_ : dismissing_;
    if (down ? input_.textEntry() : typing) {
      typing = down;
      SetKey(code == SDLK_BACKSPACE ? Key::Erase : Key::Dismiss, down);
      return;
    }
  }
  if (IsBackKey(code)) {
    const bool wasHeld = !backKeysHeld_.empty();
    if (down) {
      backKeysHeld_.insert(code);
    } else {
      backKeysHeld_.erase(code);
    }
    const bool held = !backKeysHeld_.empty();
    if (held != wasHeld) SetKey(Key::Back, held);
    if (code == SDLK_ESCAPE) SetKey(Key::Escape, down);
    return;
  }
  if (const auto mapped = KeyFor(code)) SetKey(*mapped, down);
}

}  // namespace engine
