#pragma once
// What a window hears from the window manager: opened (with its root), closed, back from under
// another window, and the back key reaching it. Each has an empty default.
#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace game {

class UIWindow : public engine::Component {
 public:
  virtual void OnStartUI(engine::Transform& /*root*/) {}
  virtual void OnCloseUI() {}
  virtual void ReOpenUI() {}
  virtual void OnBackUI() {}
};

}  // namespace game
