/*
 * Takes the mouse from the balloon to the field's edge in a single routine: it falls, switches to
 * its navigation agent, runs to a random border cell and hides. Run restarts that routine and Stop
 * abandons it, leaving the mouse as it stands.
 */
#include "game/stage/BalloonMouse.h"

#include <algorithm>
#include <utility>

#include "engine/anim/Animation.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/shell/GameManager.h"
#include "game/stage/FieldGrid.h"
#include "game/stage/TurnMath.h"

namespace game {

using engine::Vec3;

void BalloonMouse::Run(const std::vector<GridCell>& borderCells) {
  if (runRoutine_) StopRoutine(runRoutine_);
  runRoutine_ = StartRoutine(RunRoutine(borderCells));
}

void BalloonMouse::Stop() {
  if (runRoutine_) StopRoutine(runRoutine_);
  runRoutine_ = {};
}

bool BalloonMouse::IsRunning() const {
  // Nothing here clears the handle when the routine ends by itself, so the scheduler is asked as
  // well.
  return runRoutine_ && engine::World::HasCurrent() &&
         engine::World::Current().routines().IsRunning(runRoutine_);
}

// The cells are taken by value because the routine outlives the call to Run.
engine::Routine BalloonMouse::RunRoutine(std::vector<GridCell> borderCells) {
  engine::Transform& self = transform();
  while (self.position().y > 0.1f) {
    Vec3 at = self.position();
    at.y = std::max(0.0f, at.y - kFallSpeed * engine::Time::deltaTime());
    self.SetPosition(at);
    co_await engine::Wait::NextFrame();
  }
  engine::NavMeshAgent* agent = node().GetComponent<engine::NavMeshAgent>();
  if (!agent) co_return;
  agent->SetEnabled(true);
  // A completed run leaves the agent stopped, so a reused mouse must be released first.
  agent->isStopped = false;
  if (!agent->isOnNavMesh() || borderCells.empty()) co_return;
  const int pick = GameManager::Instance().GetRandom(static_cast<int>(borderCells.size()));
  // The mesh ends at the field's edge, half a cell short of a border cell's middle: the mouse
  // runs to the edge there. Without a route it stays where it landed.
  const Vec3 border = FieldGrid::CellToWorld(borderCells[static_cast<std::size_t>(pick)]);
  Vec3 toMouse = self.position() - border;
  toMouse.y = 0.0f;
  // Measured flat on the ground. With the border at x 10 and the mouse at x 4, the edge is at 10 -
  // kEdgeInset. A mouse within the inset uses the border itself, which also avoids normalizing a
  // zero vector.
  const Vec3 edge =
      glm::length(toMouse) > kEdgeInset ? border + glm::normalize(toMouse) * kEdgeInset : border;
  if (!agent->SetDestination(border) && !agent->SetDestination(edge)) co_return;
  if (auto* anim = node().GetComponent<engine::Animation>()) anim->Play(kRunClip);
  while (agent->remainingDistance() > agent->stoppingDistance) {
    co_await engine::Wait::NextFrame();
    TurnToward(self, agent->steeringTarget() - self.position(),
               kTurnRate * engine::Time::deltaTime());
  }
  agent->isStopped = true;
  node().SetActive(false);
}

}  // namespace game
