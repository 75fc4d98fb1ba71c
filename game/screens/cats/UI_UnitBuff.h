#pragma once
// The cat bonus popup (window 14): the bonus all cats give together, in percent.
#include <string>

#include "game/shell/UIWindow.h"

namespace engine {
class Node;
}

namespace game {

class UI_UnitBuff : public UIWindow {
 public:
  enum Child { kIcon = 0, kBonus, kChildCount };
  static constexpr const char* kBonusKey = "unitbuff_bonus";

  static void Build(engine::Node& root);
  static void RegisterWindow();

  void OnStartUI(engine::Transform& root) override;
  // A percent as the popup writes it: at most one decimal, none when whole.
  static std::string PercentText(float percent);

  engine::Node* Part(Child child) const;

 protected:
  void Awake() override;
};

}  // namespace game
