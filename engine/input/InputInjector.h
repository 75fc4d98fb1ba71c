#pragma once
// Feeds scripted touches and keys to an Input, as a test's stand-in for the device.
#include "engine/input/Input.h"

#include <map>
#include <string>

namespace engine {

class InputInjector {
 public:
  explicit InputInjector(Input& input) : input_(input) {}

  void TouchDown(int fingerId, float x, float y);
  void TouchMove(int fingerId, float x, float y);
  // Lifts the finger where it last was.
  void TouchUp(int fingerId);
  void KeyDown(Key key);
  void KeyUp(Key key);
  // A press and release of the device back key: down this frame, up the next.
  void Back();
  // Text typed on the keyboard, as the desktop sends it.
  void Type(const std::string& text);

 private:
  Input& input_;
  std::map<int, glm::vec2> lastPositions_;
};

}  // namespace engine
