#include "game/shell/BackKey.h"

#include "engine/input/Input.h"
#include "game/shell/InterfaceCamera.h"
#include "game/shell/UIManager.h"
#include "game/stage/Control.h"

namespace game {

void BackKey::Update() {
  const engine::Input& input = input_ ? *input_ : engine::Input::Instance();
  const bool released = input.GetKeyUp(engine::Key::Escape) || input.GetKeyUp(engine::Key::Back);
  if (!released || InterfaceCamera::IsInputDisabled()) return;
  // On the stage the touch controller takes the back key, in its own order.
  if (Control::Find()) return;
  UIManager::Instance().BackAction(true);
}

}  // namespace game
