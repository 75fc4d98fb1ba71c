#pragma once
// The sub-menu over a tapped workplace (and the confirm menu of placement), the work clocks of
// kitchens, the add-cat icons, the recommended-upgrade button and the recipe badge. Owned by
// UI_Stage, which runs its routines.
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/data/sheets/Entity_Food.h"

namespace engine {
class Node;
}

namespace game {

class TransformPool;
class UI_Stage;
class WorkPlace;

class HudWorkMenu {
 public:
  explicit HudWorkMenu(UI_Stage& hud);
  ~HudWorkMenu();
  HudWorkMenu(const HudWorkMenu&) = delete;
  HudWorkMenu& operator=(const HudWorkMenu&) = delete;

  void Build(engine::Node& uiRoot, engine::Node& hudRoot);
  // Holding the recommended-upgrade button repeats its click.
  void MakeRecommendButtonRepeat();

  // ---- the sub-menu ----
  void ShowWorkMenuOn(WorkPlace& work);
  void ShowSubMenuOn(const engine::Vec3& at, std::function<void()> first,
                     std::function<void()> second);
  void ShowSubMenuOff();
  void UpdateSubMenuPos(const engine::Vec3& at);
  bool IsShowSubMenu() const;
  WorkPlace* GetSelectWork() const;
  void ChangeWorkUnit(WorkPlace& work);
  static std::string GetWorkSprName(int index);

  // ---- over the workplaces ----
  void SetWorkTimeUI(WorkPlace& work);
  void ShowAddUnitIcon(WorkPlace& work);
  void RemoveAddUnitIcon(WorkPlace& work);
  // The first add-cat icon in use, or none.
  engine::Node* FirstAddUnitIcon() const;

  // ---- money watchers ----
  bool CheckRecommendUpgrade();
  void UpgradeNow();
  const Entity_Food::Param* CheckRecipeUpgrade();
  bool recipeUpgradeReady() const { return recipeUpgradeReady_; }
  WorkPlace* recommendWork() const;
  engine::Node* recommendUpgradeButton() const { return recommendUpgradeButton_.Get(); }

 private:
  UI_Stage& hud_;
  engine::Handle<engine::Node> recommendUpgradeButton_;
  bool recipeUpgradeReady_ = false;
};

}  // namespace game
