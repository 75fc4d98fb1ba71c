#include "game/stage/EventObject.h"

namespace game {

void EventObject::OnEvent() {
  // A copy: the action may set a new one or destroy this object.
  const Action action = action_;
  if (action) action();
}

}  // namespace game
