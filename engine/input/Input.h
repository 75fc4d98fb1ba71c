#pragma once
// Touches and keys as seen by one frame. Producers (the desktop's event pump, tests) push events
// at any time; BeginFrame applies them, so game code of a frame always reads one steady state.
// Positions are screen pixels with the origin at the bottom left (see Screen.h).
#include <bitset>
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = -1;
  glm::vec2 position{0.0f};
  // Movement since the previous frame (for a touch that began this frame: since it went down).
  glm::vec2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Canceled;
};

enum class Key {
  Escape,
  Back,
  Space,
  Return,
  Left,
  Right,
  Up,
  Down,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Digit0,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
  // While text is typed, Backspace erases and Escape puts the keyboard away (otherwise both are
  // the back key).
  Erase,
  Dismiss,
  Count
};

struct InputEvent {
  enum class Kind { TouchDown, TouchMove, TouchUp, KeyDown, KeyUp, PointerMove, Text };
  Kind kind = Kind::PointerMove;
  int fingerId = 0;
  glm::vec2 position{0.0f};
  Key key = Key::Escape;
};

class Input {
 public:
  // The input of this process, fed by the desktop program.
  static Input& Instance();

  void Push(const InputEvent& event);
  // Text typed on the keyboard (UTF-8), in order with the other events.
  void PushText(std::string text);
  // Once per frame before game code: ages the last frame (Began -> Stationary, ended touches
  // gone, key edges cleared), then applies the pushed events. A release of something pressed in
  // the same frame waits for the next frame, so every press is seen down before it is seen up.
  void BeginFrame();
  // Forgets every touch, key and pending event.
  void Clear();

  int TouchCount() const { return static_cast<int>(touches_.size()); }
  // Touches in the order they began; out of range gives a touch with fingerId -1.
  const Touch& GetTouch(int index) const;

  // The mouse seen as touch: button 0 is held while any touch is; other buttons are never held.
  bool GetMouseButtonDown(int button) const { return button == 0 && pointerDown_; }
  bool GetMouseButtonUp(int button) const { return button == 0 && pointerUp_; }
  bool GetMouseButtonHeld(int button) const { return button == 0 && pointerHeld_; }
  // Follows the first touch; between touches, the last place the pointer was.
  glm::vec2 MousePosition() const { return pointer_; }

  bool GetKeyDown(Key key) const { return Test(keysDown_, key); }
  bool GetKey(Key key) const { return Test(keysHeld_, key); }
  bool GetKeyUp(Key key) const { return Test(keysUp_, key); }
  bool IsBackPressed() const { return GetKeyDown(Key::Back); }

  // Text typed this frame (UTF-8), heard only while a text field takes typing; then the desktop
  // sends Backspace as Key::Erase, not as the back key.
  const std::string& TypedText() const { return typed_; }
  bool textEntry() const { return textEntry_; }
  void SetTextEntry(bool on) { textEntry_ = on; }

 private:
  static constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);
  using KeySet = std::bitset<kKeyCount>;
  static bool Test(const KeySet& keys, Key key) {
    const auto index = static_cast<std::size_t>(key);
    return index < kKeyCount && keys.test(index);
  }

  // False when the event must wait for the next frame.
  bool Apply(const InputEvent& event);
  Touch* FindTouch(int fingerId);
  static void MoveTouch(Touch& touch, glm::vec2 position);

  std::vector<Touch> touches_;
  std::vector<InputEvent> pending_;
  std::deque<std::string> pendingTexts_;  // one per pending Text event, in order
  KeySet keysHeld_;
  KeySet keysDown_;
  KeySet keysUp_;
  glm::vec2 pointer_{0.0f};
  bool pointerHeld_ = false;
  bool pointerDown_ = false;
  bool pointerUp_ = false;
  std::string typed_;
  bool textEntry_ = false;
};

}  // namespace engine
