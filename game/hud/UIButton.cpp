#include "game/hud/UIButton.h"

#include "game/shell/UIEffects.h"

namespace game {

UIButton::UIButton() { pressedColor = normalColor; }

UIButton::UIButton(const UIButton& other) : engine::Button(other), pressScale(other.pressScale) {}

bool UIButton::MayRun(int touchId) const {
  return running_ == nullptr && Usable() && touchId != kSecondaryTouch && touchId != kMiddleTouch;
}

void UIButton::RunPressList(const engine::PointerEvent& event) {
  running_ = this;
  // The kit's press makes this the current button and runs the list.
  engine::Button::OnPointerDown(event);
  running_ = nullptr;
}

void UIButton::OnPress(bool pressed, int touchId) {
  if (!pressed) return;
  engine::PointerEvent event;
  event.fingerId = touchId;
  OnPointerDown(event);
}

void UIButton::OnPointerDown(const engine::PointerEvent& event) {
  if (MayRun(event.fingerId)) RunPressList(event);
  // A button that cannot be used does not bounce either: it would look pressable.
  if (pressScale && Usable()) UIEffects::Instance().ScaleTweenButton(transform());
}

void UIButton::InvokePress(int touchId) {
  if (onPress.Empty() || !MayRun(touchId)) return;
  running_ = this;
  onPress.Fire();
  running_ = nullptr;
}

}  // namespace game
