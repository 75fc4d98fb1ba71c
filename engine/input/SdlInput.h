#pragma once
// Turns SDL events into Input events on the desktop: the left mouse button is touch 0, fingers
// are touches 1 and up, Escape and Backspace are the device back key.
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

 private:
  void FeedMouse(const SDL_Event& event);
  void FeedFinger(const SDL_Event& event);
  void FeedKey(const SDL_KeyboardEvent& key);
  void SetKey(Key key, bool down);
  int FingerIdFor(SDL_TouchID device, SDL_FingerID finger);

  Input& input_;
  bool mouseTouching_ = false;
  std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingerIds_;
  // Both desktop back keys may be held at once; the back key is up when the last one is.
  std::set<SDL_Keycode> backKeysHeld_;
};

}  // namespace engine
