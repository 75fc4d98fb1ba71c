#include "engine/ui/Button.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/Widget.h"

namespace engine {

Button::Button(const Button& other)
    : PointerHandler(other),
      normalColor(other.normalColor),
      hoverColor(other.hoverColor),
      pressedColor(other.pressedColor),
      disabledColor(other.disabledColor),
      repeatDelay(other.repeatDelay),
      repeatInterval(other.repeatInterval),
      interactable_(other.interactable_) {}

Widget* Button::target() const {
  if (Widget* set = target_.Get()) return set;
  return GetComponent<Widget>();
}

void Button::SetTarget(Widget* target) {
  if (Widget* before = this->target()) before->SetStateTint({255, 255, 255, 255});
  target_ = target;
  ShowState();
}

void Button::SetInteractable(bool interactable) {
  interactable_ = interactable;
  if (!interactable) pressed_ = false;  // no release either: a disabled button fires nothing
  ShowState();
}

void Button::ShowState() {
  Widget* widget = target();
  if (!widget) return;
  Color tint = normalColor;
  if (!interactable_) {
    tint = disabledColor;
  } else if (pressed_) {
    tint = pressedColor;
  } else if (hovered_) {
    tint = hoverColor;
  }
  widget->SetStateTint(tint);
}

void Button::OnPointerDown(const PointerEvent& /*event*/) {
  if (!interactable_) return;
  pressed_ = true;
  current_ = this;
  held_ = 0.0f;
  nextRepeat_ = repeatDelay;
  pressFrame_ = Time::frameCount();
  ShowState();
  onPress.Fire();
}

void Button::OnPointerUp(const PointerEvent& /*event*/) {
  if (!pressed_) return;
  pressed_ = false;
  ShowState();
  onRelease.Fire();
}

void Button::OnPointerClick(const PointerEvent& /*event*/) {
  if (!interactable_) return;
  current_ = this;
  onClick.Fire();
}

void Button::OnHover(bool over) {
  hovered_ = over;
  ShowState();
}

void Button::OnEnable() { ShowState(); }

void Button::OnDisable() {
  pressed_ = false;
  hovered_ = false;
  if (Widget* widget = target()) widget->SetStateTint({255, 255, 255, 255});
}

void Button::Update() {
  // The frame of the press counts from the press on, whatever order components update in.
  if (!pressed_ || Time::frameCount() == pressFrame_) return;
  held_ += Time::unscaledDeltaTime();
  if (repeatInterval <= 0.0f) {
    if (held_ >= nextRepeat_) onRepeat.Fire();
    return;
  }
  // Small slack so a delay of 0.5 s reached by steps of 1/60 s fires on time, not a frame late.
  constexpr float kSlack = 1e-4f;
  while (pressed_ && held_ + kSlack >= nextRepeat_) {
    nextRepeat_ += repeatInterval;
    onRepeat.Fire();
  }
}

}  // namespace engine
