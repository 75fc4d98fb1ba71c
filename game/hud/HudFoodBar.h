#pragma once
// The row of ready dishes on the HUD: finished dishes fly in from their workplace, a tap sells
// one, and past eight the oldest sell by themselves. Owned by UI_Stage, which runs its routines.
#include "engine/core/Object.h"

namespace engine {
class Node;
}

namespace game {

class UI_Stage;
class WorkPlace;
struct FoodData;

class HudFoodBar {
 public:
  explicit HudFoodBar(UI_Stage& hud);
  HudFoodBar(const HudFoodBar&) = delete;
  HudFoodBar& operator=(const HudFoodBar&) = delete;

  void Build(engine::Node& uiRoot, engine::Node& hudRoot);
  // The icons jump to their slots (the HUD comes back).
  void SnapIconsToSlots();
  // The food-collect effect shows only with the HUD.
  void ShowOverTown(bool show);

  void SetFoodIcon();
  void AddFoodIcon(WorkPlace* work, const FoodData& food);
  void RemoveFoodIcon(engine::Node& icon);
  void CheckMoleSell();

  engine::Node* foodBar() const { return foodBar_.Get(); }

 private:
  UI_Stage& hud_;
  engine::Handle<engine::Node> foodBar_;
};

}  // namespace game
