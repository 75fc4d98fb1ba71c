/*
 * Switches the interface's input only when the shared total moves between zero and one, whichever
 * holder causes it.
 */
#include "game/minigames/InputHold.h"

#include "game/shell/InterfaceCamera.h"

namespace game {

namespace {
int total = 0;
}

void InputHold::Take() {
  ++held_;
  if (++total == 1) InterfaceCamera::DisableInput(true);
}

void InputHold::Release() {
  if (held_ <= 0) return;
  --held_;
  if (--total == 0) InterfaceCamera::DisableInput(false);
}

void InputHold::ReleaseAll() {
  while (held_ > 0) Release();
}

int InputHold::TotalHeld() { return total; }

}  // namespace game
