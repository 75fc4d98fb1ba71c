#pragma once
// The quit question (window 999): yes writes what is waiting to be saved and ends the program,
// no closes the question alone.
#include "game/shell/UIWindow.h"

namespace game {

class UI_Quit : public UIWindow {
 public:
  // Children of the window wired to the two choices.
  static constexpr const char* kYesButton = "Panel/Yes";
  static constexpr const char* kNoButton = "Panel/No";

  void OnStartUI(engine::Transform& root) override;
  void ClickYes();
  void ClickNo();

 protected:
  void Awake() override;
};

}  // namespace game
