#pragma once
// Turns SDL events into Input events on the desktop: the left mouse button is touch 0, fingers
// are touches 1 and up, Escape and Backspace are the device back key (Backspace erases while a text
// field takes typing, and typed text is passed on only then). The wheel, or a drag with
// Ctrl held, stands in for a two-finger pinch: up spreads the fingers.
#include "engine/input/Input.h"

#include <SDL.h>

#include <map>
#include <set>
#include <utility>

namespace engine {

class SdlInput {
 public:
  explicit SdlInput(Input& input) : input_(input) {}

  // Returns whether the event asks the program to quit (SDL_QUIT, window closed).
  bool Feed(const SDL_Event& event);
  // Starts or stops the system's text input (an on-screen keyboard, the input method) as a text
  // field takes or leaves typing; once a frame, before the events are fed.
  void FollowTextEntry();

 private:
  void FeedMouse(const SDL_Event& event);
  void FeedFinger(const SDL_Event& event);
  void FeedWheel(const SDL_MouseWheelEvent& wheel);
  // The two stand-in fingers, the first at anchor and the second spread to the right of it.
  void PushPinch(InputEvent::Kind kind, glm::vec2 anchor, float spread);
  void FeedKey(const SDL_KeyboardEvent& key);
  void SetKey(Key key, bool down);
  int FingerIdFor(SDL_TouchID device, SDL_FingerID finger);

  Input& input_;
  bool mouseTouching_ = false;
  // A Ctrl drag pinching from pinchAnchor_ instead of touching.
  bool mousePinching_ = false;
  glm::vec2 pinchAnchor_{0.0f};
  float pinchSpread_ = 0.0f;
  glm::vec2 lastMouse_{0.0f};
  std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingerIds_;
  // Both desktop back keys may be held at once; the back key is up when the last one is.
  std::set<SDL_Keycode> backKeysHeld_;
  // Backspace and Escape held since they were pressed while typing.
  bool erasing_ = false;
  bool dismissing_ = false;
};

}  // namespace engine
