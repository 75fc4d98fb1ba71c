#pragma once
// Marks an object as a red-dot badge: the badge operation finds a widget's badge by this
// component, so a widget's own red pictures are never taken for one.
#include "engine/core/Component.h"

namespace engine {
class Node;
}

namespace game {

class UI_DotMark : public engine::Component {
 public:
  static constexpr const char* kSprite = "badge_dot";
  static constexpr float kSize = 44.0f;

  // The badge on target or below it, on an active node; none when there is none.
  static UI_DotMark* Find(const engine::Node& target);
  // A badge in the game's look (the common atlas's red dot) under parent: the badge pool's
  // template.
  static UI_DotMark& Build(engine::Node* parent);
};

}  // namespace game
