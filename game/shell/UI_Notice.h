#pragma once
// The server notice (window 24). Its first child holds the notice label.
#include "game/shell/UIWindow.h"

namespace game {

class UI_Notice : public UIWindow {
 public:
  static constexpr const char* kCloseButton = "Close";

  void OnStartUI(engine::Transform& root) override;
  void OnCloseUI() override;

 protected:
  void Awake() override;
};

}  // namespace game
