#pragma once
// The row of ready dishes on the HUD: finished dishes fly in from their workplace, a tap sells
// one, and past eight the oldest sell by themselves. Owned by UI_Stage, which runs its routines.
//
// Every icon is bound to its own counter food, not to a place in the list: a sale finds the food
// where it is now, so a food sold one way is never paid again the other way, and no icon is left
// standing for a food that is gone.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/stage/TransformPool.h"

namespace engine {
class Node;
}

namespace game {

class FoodIcon;
class UI_Stage;
class WorkPlace;
struct FoodData;

class HudFoodBar {
 public:
  // Foods the bar keeps; one more starts the oldest's automatic sale.
  static constexpr int kVisibleFoods = 8;
  static constexpr float kSlotSpacing = 128.0f;
  static constexpr float kFlySeconds = 0.8f;
  // Where the bar sits: above the bottom row of buttons, the eight slots centred.
  static constexpr float kBarX = -448.0f;
  static constexpr float kBarY = -668.0f;
  // The shop product that sends the mole for surplus dishes.
  static constexpr int kMoleProduct = 27;

  explicit HudFoodBar(UI_Stage& hud);
  ~HudFoodBar();
  HudFoodBar(const HudFoodBar&) = delete;
  HudFoodBar& operator=(const HudFoodBar&) = delete;

  void Build(engine::Node& uiRoot, engine::Node& hudRoot);
  // The icons jump to their slots (the HUD comes back).
  void SnapIconsToSlots();
  // The food-collect effect shows only with the HUD.
  void ShowOverTown(bool show);

  // Rebuilds the bar from the counter; sales under way are called off (their icons are gone).
  void SetFoodIcon();
  // A dish of a workplace pops out of its marker and flies in; with none it is simply there.
  void AddFoodIcon(WorkPlace* work, const FoodData& food);
  void RemoveFoodIcon(engine::Node& icon);
  // Sells the tapped dish, unless it is waiting for its automatic sale.
  void OnClickFoodIcon(engine::Node& icon);
  void CheckMoleSell();

  // Slot k of the bar, in the bar's units.
  static engine::Vec3 Slot(int k);

  // ---- read by tests and the guide ----
  engine::Node* foodBar() const { return foodBar_.Get(); }
  // The icons in bar order, left first.
  std::vector<engine::Node*> Icons() const;
  int foodIconIndex() const { return foodIconIndex_; }
  bool moleSellOn() const { return moleSellOn_; }
  engine::Node* foodCollectEffect() const { return collectEffect_.Get(); }
  TransformPool& foodIconPool() { return *foodIconPool_; }
  TransformPool& foodFlyPool() { return *foodFlyPool_; }
  TransformPool& molePool() { return *molePool_; }

 private:
  void BuildIconTemplate(engine::Node& templates);
  void BuildFlyTemplate(engine::Node& templates);
  void BuildMoleTemplate(engine::Node& templates);
  void BuildCollectEffect(engine::Node& uiRoot);
  // Binds a fresh icon to the food and fills it; none without a sheet row or an icon.
  engine::Node* TakeIcon(const FoodData& food);
  // Starts the automatic sale of the oldest icon not yet waiting for one.
  void Overflow();
  int PositionOf(const engine::Node& icon) const;
  // The food's place on the counter now, or -1 when it is gone.
  static int CounterPosition(const FoodIcon& icon);
  // Takes a sold icon off the bar: its mole back to the pool, the icon back, the rest slide.
  void TakeDown(engine::Node& icon);
  void CountSale(int foodIndex);
  void PlayCollectEffect(engine::Node& icon);
  engine::Vec3 HudPosition(const engine::Node& node) const;

  engine::Routine FoodPop_Coroutine(engine::Handle<engine::Node> marker, engine::Vec3 from,
                                    engine::Handle<engine::Node> icon, int serial, bool isCritical);
  engine::Routine FoodFly_Coroutine(engine::Handle<engine::Node> sprite,
                                    engine::Handle<engine::Node> icon, int serial, bool isCritical);
  engine::Routine BonusSale(engine::Handle<engine::Node> icon, int serial, int generation);
  engine::Routine MoleSale(engine::Handle<engine::Node> icon, engine::Handle<engine::Node> mole,
                           int serial, int generation);
  engine::Routine CollectEffect();
  // The director's rebuild at scene creation comes before the HUD exists: the bar makes its own
  // once the town is ready, unless one came since.
  engine::Routine RebuildWhenTownReady();
  // Sells a waiting icon's food; true when the icon came down.
  bool FinishSale(engine::Node& icon, bool countsAsSold);

  UI_Stage& hud_;
  engine::Handle<engine::Node> uiRoot_;
  engine::Handle<engine::Node> foodBar_;
  engine::Handle<engine::Node> iconTemplate_;
  engine::Handle<engine::Node> flyTemplate_;
  engine::Handle<engine::Node> moleTemplate_;
  engine::Handle<engine::Node> collectGroup_;
  engine::Handle<engine::Node> collectEffect_;
  std::unique_ptr<TransformPool> foodFlyPool_;
  std::unique_ptr<TransformPool> foodIconPool_;
  std::unique_ptr<TransformPool> molePool_;
  // The pool's copies in use, in the order it handed them out: the bar's order.
  std::vector<engine::Handle<engine::Node>> icons_;
  int foodIconIndex_ = -1;
  bool moleSellOn_ = false;
  // Grows at every rebuild: sales started before it stop.
  int generation_ = 0;
  int nextSerial_ = 0;
  bool rebuilding_ = false;
  bool rebuilt_ = false;
  engine::RoutineHandle collectRoutine_;
};

}  // namespace game
