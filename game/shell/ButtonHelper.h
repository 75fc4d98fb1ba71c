#pragma once
// The id a list button carries (a slot, a list position or a row index): the screens set it as
// they build their lists, and read it from the button that was pressed.
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"

namespace game {

class ButtonHelper : public engine::Component {
 public:
  int id = 0;

  int index() const { return id; }
  void SetIndex(int value) { id = value; }

  // The helper on the button pressed last, or none.
  static ButtonHelper* LastPressed() {
    engine::Button* button = engine::Button::current();
    return button ? button->node().GetComponent<ButtonHelper>() : nullptr;
  }
};

}  // namespace game
