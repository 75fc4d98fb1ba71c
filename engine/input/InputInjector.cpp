/*
 * Turns scripted calls into events and text pushed to an Input, remembering the last position of
 * each finger so that a release, which is given none, can report one.
 */
#include "engine/input/InputInjector.h"

namespace engine {

void InputInjector::TouchDown(int fingerId, float x, float y) {
  lastPositions_[fingerId] = glm::vec2(x, y);
  input_.Push({InputEvent::Kind::TouchDown, fingerId, glm::vec2(x, y)});
}

void InputInjector::TouchMove(int fingerId, float x, float y) {
  lastPositions_[fingerId] = glm::vec2(x, y);
  input_.Push({InputEvent::Kind::TouchMove, fingerId, glm::vec2(x, y)});
}

void InputInjector::TouchUp(int fingerId) {
  input_.Push({InputEvent::Kind::TouchUp, fingerId, lastPositions_[fingerId]});
  // Erased after the push has read it, so the id begins its next touch with no position left over.
  lastPositions_.erase(fingerId);
}

void InputInjector::KeyDown(Key key) { input_.Push({InputEvent::Kind::KeyDown, 0, {}, key}); }

void InputInjector::KeyUp(Key key) { input_.Push({InputEvent::Kind::KeyUp, 0, {}, key}); }

void InputInjector::Back() {
  KeyDown(Key::Back);
  KeyUp(Key::Back);
}

void InputInjector::Type(const std::string& text) { input_.PushText(text); }

}  // namespace engine
