#pragma once
// The game's button: the kit's button, whose click list is the kit's own, with the game's press
// list (onPress, which hold-to-repeat adds to) run under its own rules, and the press bounce.
// It shows no pressed tint: the bounce is its feedback.
#include "engine/ui/Button.h"

namespace game {

class UIButton : public engine::Button {
 public:
  // The kit's touch ids of the secondary and middle mouse buttons: they press nothing.
  static constexpr int kSecondaryTouch = -2;
  static constexpr int kMiddleTouch = -3;

  // Plays the press bounce when pressed.
  bool pressScale = true;

  UIButton();
  UIButton(const UIButton& other);

  // The button whose press list is running, or none.
  static UIButton* running() { return running_; }

  // The kit's press event: pressed true on the way down.
  void OnPress(bool pressed, int touchId = 0);
  // Runs the press list as a press would: a non-empty list, no press list already running, the
  // button usable and not the secondary or middle mouse button.
  void InvokePress(int touchId = 0);

  void OnPointerDown(const engine::PointerEvent& event) override;

 private:
  bool Usable() const { return interactable() && isActiveAndEnabled(); }
  bool MayRun(int touchId) const;
  void RunPressList(const engine::PointerEvent& event);

  inline static UIButton* running_ = nullptr;
};

}  // namespace game
