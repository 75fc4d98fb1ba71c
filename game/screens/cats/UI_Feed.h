#pragma once
// Feeding, the cat screen's tab 1: the caught fish in a recycled row, and a tap that feeds one to
// the cat shown. The fish leaves the list, the cat's affection grows and the feeding quest and
// daily mission count, all at the tap and written to the save together; then a fish model flies
// from the cell into the showcase cat's mouth and is eaten bite by bite (or swallowed into the
// cheek when small), and the heart bar shows the new points once it is gone. Owned by
// UI_UnitInfo, which runs its routines.
#include <array>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/data/sheets/Entity_Fish.h"

namespace engine {
class Material;
class Node;
}  // namespace engine

namespace game {

class CatUnit;
class UIWrapContent;
class UI_UnitInfo;

class UI_Feed {
 public:
  static constexpr int kCellCount = 6;
  static constexpr float kCellPitch = 160.0f;
  static constexpr float kSlideSpeed = 1500.0f;
  // The fish's cut-off at each bite of a fish of size 1 or more: higher is more eaten.
  static constexpr std::array<float, 7> kBites = {0.11f, 0.22f, 0.33f, 0.55f, 0.66f, 0.78f, 0.92f};
  static constexpr float kBiteSeconds = 0.2f;
  static constexpr float kFlightSeconds = 0.6f;
  static constexpr float kAtMouthSeconds = 0.5f;
  static constexpr float kCheekSeconds = 0.6f;
  // The material value the bites set, and the shader height it drives (see SetCutoff).
  static constexpr const char* kCutoff = "cutoff";
  static constexpr const char* kHeartPrefix = "+";
  static constexpr const char* kFishSpritePrefix = "fish_";
  // Parts of the fish model, by position.
  enum FishChild { kFishPivot = 0, kFishBody = 1, kFishChew = 2 };

  explicit UI_Feed(UI_UnitInfo& screen);
  ~UI_Feed();
  UI_Feed(const UI_Feed&) = delete;
  UI_Feed& operator=(const UI_Feed&) = delete;

  // The fish row, its cover and hint anchor under panel, the fish model under root.
  static void Build(engine::Node& panel, engine::Node& root, float y);
  void Wire(engine::Node& root);

  // The list's row filler.
  void SetFishData(engine::Node& cell, int wrapIndex, int dataIndex);
  // The click of a fish cell (the pressed button's id is the list position).
  void Feed();
  // Feeds the fish the cell shows; false when nothing was fed (a fish is being eaten, the
  // window is closed, the cell is stale, or the fish list changed under it).
  bool FeedCell(engine::Node& cell);

  // The tab was shown: cover hidden, the feeding state cleared, the list from its start. True
  // when the player has no fish.
  bool ShowTab();
  // The window opened: the fish model back under the window, hidden.
  void Opened();
  // The window closed or the cat changed: the routines stop and the model hides. What was fed
  // stays fed.
  void Closed();

  // The cut-off on the fish material: 0 whole, 1 gone.
  static void SetCutoff(engine::Material& material, float cutoff);

  bool feeding() const { return static_cast<bool>(feedRoutine_); }
  bool flying() const { return static_cast<bool>(fishFlightRoutine_); }
  engine::Node* cell(int wrapIndex) const;
  engine::Node* firstCell() const;
  engine::Node* cover() const { return cover_.Get(); }
  engine::Node* feedFish() const { return feedFish_.Get(); }
  UIWrapContent* list() const { return list_.Get(); }
  std::shared_ptr<engine::Material> fishMaterial() const { return fishMaterial_; }

 private:
  engine::Routine FeedListShift(engine::Node* cell, const Entity_Fish::Param* row);
  engine::Routine FeedFishMotion(engine::Node* mouth, const Entity_Fish::Param* row,
                                 engine::Node* cheek);
  void Finish();
  int FishCount() const;
  void StopRoutines();

  UI_UnitInfo& screen_;
  engine::Handle<UIWrapContent> list_;
  engine::Handle<engine::Node> cover_;
  engine::Handle<engine::Node> feedFish_;
  engine::Handle<engine::Node> feedEffect_;
  std::shared_ptr<engine::Material> fishMaterial_;
  // The fish index each cell shows, by its place among the list's rows; -1 none.
  std::array<int, kCellCount> shownFish_{};
  engine::RoutineHandle feedRoutine_;
  engine::RoutineHandle fishFlightRoutine_;
};

}  // namespace game
