#pragma once
// The affection popup (window 10): what the cat's affection level gives now and what the next
// level will give, or that the highest level is reached.
#include "engine/core/Object.h"
#include "game/shell/UIWindow.h"

namespace engine {
class Node;
}

namespace game {

class CatUnit;

class UI_HeartInfo : public UIWindow {
 public:
  // Children of the popup, by position; each level panel holds a heart bar and a bonus label.
  enum Child { kCurrent = 0, kNext, kMax, kChildCount };
  static constexpr int kHeartWidth = 50;
  static constexpr int kHeartHeight = 48;
  // The bar shows no more hearts than fit the popup.
  static constexpr int kMostHearts = 12;

  static constexpr const char* kBonusKey = "heartinfo_bonus";
  static constexpr const char* kNoBonusKey = "heartinfo_none";
  static constexpr const char* kWorkNameKeyPrefix = "work_name_";

  static void Build(engine::Node& root);
  static void RegisterWindow();

  void SetUnit(CatUnit& cat) { targetUnit_ = &cat; }
  CatUnit* targetUnit() const { return targetUnit_; }
  void OnStartUI(engine::Transform& root) override;

  engine::Node* Part(Child child) const;
  // A level panel's bar and label.
  static engine::Node* BarOf(engine::Node* panel);
  static engine::Node* LabelOf(engine::Node* panel);

 protected:
  void Awake() override;

 private:
  CatUnit* targetUnit_ = nullptr;
};

}  // namespace game
