#pragma once
// The component of a registered window, for the ports that hand windows their data.
#include "engine/core/Node.h"
#include "game/shell/UIId.h"
#include "game/shell/UIManager.h"

namespace game {

// None before the window manager has made the window.
template <typename Window> Window* FindWindow(UIId id) {
  const UIData* window = UIManager::Instance().Find(id);
  engine::Node* root = window ? window->root.Get() : nullptr;
  return root ? root->GetComponentInChildren<Window>(true) : nullptr;
}

}  // namespace game
