#pragma once
// Makes the widget on its node a button: it tints a target widget by its state (normal, hover,
// pressed, disabled) and fires press, release and click, and, while held, repeats after a delay
// at an interval of real time. A button that is not interactable fires nothing (and still keeps
// the touch from what lies beneath it).
#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Widget;

class Button : public PointerHandler {
 public:
  Button() = default;
  Button(const Button& other);

  // The button pressed last (game code asks which one fired), or none.
  static Button* current() { return current_.Get(); }

  // The widget that shows the state; the widget on this node unless set.
  Widget* target() const;
  void SetTarget(Widget* target);

  Color normalColor = {255, 255, 255, 255};
  Color hoverColor = {255, 255, 255, 255};
  Color pressedColor = {200, 200, 200, 255};
  Color disabledColor = {128, 128, 128, 255};

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  bool isPressed() const { return pressed_; }

  // Seconds held before the first repeat, and between repeats after it.
  float repeatDelay = 0.5f;
  float repeatInterval = 0.1f;

  EventDelegate<> onClick;
  EventDelegate<> onPress;
  EventDelegate<> onRelease;
  EventDelegate<> onRepeat;

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;
  void OnHover(bool over) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void ShowState();

  inline static Handle<Button> current_;

  Handle<Widget> target_;
  bool interactable_ = true;
  bool pressed_ = false;
  bool hovered_ = false;
  float held_ = 0.0f;
  float nextRepeat_ = 0.0f;
  std::uint64_t pressFrame_ = 0;
};

}  // namespace engine
