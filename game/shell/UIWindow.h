#pragma once
// What a window's components hear from the window manager. Each notification has an empty
// default, so a window implements only those it needs.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace game {

class UIWindow : public engine::Component {
 public:
  static constexpr const char* kOpenMessage = "OnStartUI";
  static constexpr const char* kCloseMessage = "OnCloseUI";
  static constexpr const char* kResumeMessage = "ReOpenUI";
  static constexpr const char* kBackMessage = "OnBackUI";

  // Every time the window opens, after its root became active.
  virtual void OnStartUI(engine::Transform& /*root*/) {}
  // When it closes, before its root goes inactive.
  virtual void OnCloseUI() {}
  // When it came back from the stack, right after OnStartUI.
  virtual void ReOpenUI() {}
  // The back action reached this main-layer window.
  virtual void OnBackUI() {}
};

}  // namespace game
