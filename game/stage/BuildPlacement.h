#pragma once
// Placing a new workplace on the field and the grid of free cells that build and move mode show:
// the preview that follows the player's taps, the confirm and cancel buttons beside it, the build
// itself with its price, pop-in animation, field and mesh rebuild and follow-ups, and which
// workplace the build window should offer next. The stage director owns one.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "game/data/BigNumber.h"
#include "game/data/records/GridCell.h"
#include "game/data/sheets/Entity_Work.h"

namespace game {

class Spawn;
class WorkPlace;

class BuildPlacement {
 public:
  // Which workplace to offer next and the cheapest one with its price (none when nothing is
  // offered).
  struct Suggestion {
    const Entity_Work::Param* suggested = nullptr;
    const Entity_Work::Param* cheapest = nullptr;
    BigNumber best;
  };

  // Grid markers sit just under the floor's top so they never flicker against it.
  static constexpr float kGridMarkerHeight = -0.015f;
  // The holder's squash-and-pop clip (assets/clips).
  static constexpr const char* kBuildClip = "build_pop";
  // A new workplace stays in the pop-in holder this long.
  static constexpr double kBuildAnimationSeconds = 1.0;
  // The analytics level name of a build: the work index, then the copies built before it.
  static constexpr const char* kBuildLevelNameFormat = "build_%d_%d";
  // Text keys of the follow-up messages: the prefix and the work index.
  static constexpr const char* kBuildMessagePrefix = "build_msg_";

  explicit BuildPlacement(Spawn& stage);
  ~BuildPlacement();
  BuildPlacement(const BuildPlacement&) = delete;
  BuildPlacement& operator=(const BuildPlacement&) = delete;

  // A marker on every field cell without a workplace; the free cells in field order.
  std::vector<GridCell> ShowGridOn();
  void ShowGridOff();

  // Starts placing a workplace of the row: grid, preview, camera, build mode, confirm and cancel.
  void ReadyAddWork(const Entity_Work::Param& row);
  // Moves the preview to the cell; nothing without a placement.
  void RefreshTempWork(GridCell cell);
  // Pays for and builds a workplace of the row on the cell; none when refused.
  WorkPlace* AddWork(const Entity_Work::Param& row, GridCell cell);
  Suggestion CheckBuildWork() const;

  // The buttons beside the preview; each acts once per placement, the later taps do nothing.
  void ConfirmBuild();
  void CancelBuild();
  // The same for the buttons of one placement (as ReadyAddWork numbered it).
  void Confirm(int placement);
  void Cancel(int placement);
  bool IsPlacing() const { return placing_; }

  engine::Node* buildPreview() const { return preview_.Get(); }
  GridCell pendingBuildCell() const { return pendingCell_; }
  // Made at the first build; none before.
  engine::Node* buildEffectHolder() const { return holder_.Get(); }

 private:
  // Closes the placement's preview, grid, buttons and mode; the interface comes back.
  void EndPlacement();
  bool IsFreeBuildCell(GridCell cell) const;
  bool Pay(const Entity_Work::Param& row, const BigNumber& cost) const;
  void PlayBuildAnimation(engine::Node& root);
  engine::Node& Holder();
  void RunFollowUps(const Entity_Work::Param& row, const engine::Node* root);

  Spawn& stage_;
  engine::Handle<engine::Node> preview_;
  engine::Handle<engine::Node> holder_;
  // The workplace the holder is popping in now.
  engine::Handle<engine::Node> held_;
  GridCell pendingCell_{0, 0};
  int placingIndex_ = -1;
  bool placing_ = false;
  // Counts placements, so a button of an earlier one never acts on a later one.
  int placement_ = 0;
};

}  // namespace game
