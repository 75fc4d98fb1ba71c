/*
 * Turns pushed events into one state per frame. Push and PushText only queue; BeginFrame drops the
 * last frame's key edges and ended touches, feeds the queue to Apply until an event has to wait,
 * then works out the pointer's edges from the touches that are left.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {
namespace {

bool HasEnded(const Touch& touch) {
  return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
}

}  // namespace

Input& Input::Instance() {
  static Input input;
  return input;
}

void Input::Push(const InputEvent& event) {
  // A text event without its text would take the next one's.
  if (event.kind != InputEvent::Kind::Text) pending_.push_back(event);
}

void Input::PushText(std::string text) {
  InputEvent event;
  event.kind = InputEvent::Kind::Text;
  pending_.push_back(event);
  pendingTexts_.push_back(std::move(text));
}

void Input::Clear() { *this = Input(); }

const Touch& Input::GetTouch(int index) const {
  static const Touch none;
  if (index < 0 || index >= TouchCount()) return none;
  return touches_[static_cast<std::size_t>(index)];
}

void Input::BeginFrame() {
  std::erase_if(touches_, HasEnded);
  for (auto& touch : touches_) {
    touch.phase = TouchPhase::Stationary;
    touch.deltaPosition = glm::vec2(0.0f);
  }
  keysDown_.reset();
  keysUp_.reset();
  typed_.clear();

  // Stops at the first event that must wait and keeps everything behind it, so order holds. A
  // touch down and up pushed together give Began this frame and Ended in the next.
  std::size_t applied = 0;
  while (applied < pending_.size() && Apply(pending_[applied])) ++applied;
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(applied));

  if (!touches_.empty()) pointer_ = touches_.front().position;
  const bool held = std::any_of(touches_.begin(), touches_.end(),
                                [](const Touch& touch) { return !HasEnded(touch); });
  // Both edges compare with the last frame's pointerHeld_, so it is overwritten last. Lifting one
  // finger while another stays down gives no edge.
  pointerDown_ = held && !pointerHeld_;
  pointerUp_ = !held && pointerHeld_;
  pointerHeld_ = held;
}

Touch* Input::FindTouch(int fingerId) {
  const auto found = std::find_if(touches_.begin(), touches_.end(), [fingerId](const Touch& touch) {
    return touch.fingerId == fingerId;
  });
  return found == touches_.end() ? nullptr : &*found;
}

void Input::MoveTouch(Touch& touch, glm::vec2 position) {
  // Adds up the moves of one frame: x from 10 to 13 and then to 18 leaves a delta of 8.
  touch.deltaPosition += position - touch.position;
  touch.position = position;
  // Began is kept, so a touch that moves in its first frame is still seen to start.
  if (touch.phase != TouchPhase::Began) {
    const bool moved = touch.deltaPosition != glm::vec2(0.0f);
    touch.phase = moved ? TouchPhase::Moved : TouchPhase::Stationary;
  }
}

bool Input::Apply(const InputEvent& event) {
  using Kind = InputEvent::Kind;
  switch (event.kind) {
    case Kind::TouchDown: {
      Touch* touch = FindTouch(event.fingerId);
      if (!touch) {
        touches_.push_back(
            Touch{event.fingerId, event.position, glm::vec2(0.0f), TouchPhase::Began});
        return true;
      }
      if (HasEnded(*touch)) return false;  // the same finger again: a new touch next frame
      MoveTouch(*touch, event.position);   // its release was lost; carry on with the touch
      return true;
    }
    case Kind::TouchMove: {
      Touch* touch = FindTouch(event.fingerId);
      // Moves of an unknown or ended finger are used up without effect.
      if (touch && !HasEnded(*touch)) MoveTouch(*touch, event.position);
      return true;
    }
    case Kind::TouchUp: {
      Touch* touch = FindTouch(event.fingerId);
      if (!touch || HasEnded(*touch)) return true;
      if (touch->phase == TouchPhase::Began) return false;
      MoveTouch(*touch, event.position);
      touch->phase = TouchPhase::Ended;
      return true;
    }
    case Kind::KeyDown:
    case Kind::KeyUp: {
      const auto index = static_cast<std::size_t>(event.key);
      if (index >= kKeyCount) return true;
      if (event.kind == Kind::KeyDown) {
        // Waiting here and in the release below keeps a key out of keysDown_ and keysUp_ in the
        // same frame. A repeated press while the key is held makes no new edge.
        if (keysUp_.test(index)) return false;
        if (!keysHeld_.test(index)) {
          keysHeld_.set(index);
          keysDown_.set(index);
        }
      } else {
        if (!keysHeld_.test(index)) return true;
        if (keysDown_.test(index)) return false;
        keysHeld_.reset(index);
        keysUp_.set(index);
      }
      return true;
    }
    case Kind::PointerMove:
      pointer_ = event.position;
      return true;
    case Kind::Text:
      if (!pendingTexts_.empty()) {
        // The text is popped even when typing is not taken, or it would be matched to a later
        // event.
        if (textEntry_) typed_ += pendingTexts_.front();
        pendingTexts_.pop_front();
      }
      return true;
  }
  return true;
}

}  // namespace engine
