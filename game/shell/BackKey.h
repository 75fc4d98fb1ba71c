#pragma once
// Hands the device back key (Escape or Backspace on the desktop) to the window manager's back
// action when it is released, unless input is switched off for an ad or an animation.
#include "engine/core/Component.h"

namespace engine {
class Input;
}

namespace game {

class BackKey : public engine::Component {
 public:
  // Where the keys come from; engine::Input::Instance() unless set.
  void SetInput(const engine::Input* input) { input_ = input; }

 protected:
  void Update() override;

 private:
  const engine::Input* input_ = nullptr;
};

}  // namespace game
