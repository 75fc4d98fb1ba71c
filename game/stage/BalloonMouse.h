#pragma once
// The mouse of the balloon's basket once it has jumped: it drops to the ground, then runs over
// the navigation mesh to a cell beside the field and is gone.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/data/records/GridCell.h"

namespace game {

class BalloonMouse : public engine::Component {
 public:
  static constexpr const char* kRunClip = "mouse_run";
  static constexpr float kFallSpeed = 5.0f;
  static constexpr float kTurnRate = 10.0f;
  // How far inside a border cell's middle the run may end.
  static constexpr float kEdgeInset = 0.8f;

  // Starts the drop and the run to one of the border cells (none: it stays where it lands).
  void Run(const std::vector<GridCell>& borderCells);
  bool IsRunning() const;
  // Ends a run under way (the mouse is put back into a basket).
  void Stop();

 private:
  engine::Routine RunRoutine(std::vector<GridCell> borderCells);

  engine::RoutineHandle runRoutine_;
};

}  // namespace game
