#pragma once
// Two colours set on a list-row or banner template, which the screen copies onto the labels it
// fills: the first as a label's colour or outline, the second as a second label's colour.
#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace game {

class UIColor : public engine::Component {
 public:
  engine::Color textColor{255, 255, 255, 255};
  engine::Color subTextColor{255, 255, 255, 255};
};

}  // namespace game
