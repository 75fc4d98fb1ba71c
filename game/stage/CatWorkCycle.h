#pragma once
// The routines that move a stage cat through its day: it walks in from the edge of the field,
// walks its route to the workplace, takes up its tool and starts its batches; a kitchen's cook
// finishes dishes on the workplace's timer; every cat blinks. Routines run on the director and
// hold a cat only by its model: after every wait they look the cat up again, so a cat taken off
// the stage meanwhile simply ends them.
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class Component;
class NavMeshAgent;
}  // namespace engine

namespace game {

class AnimationListener;
class CatUnit;
class TileField;
class WorkActions;
class WorkPlace;

class CatWorkCycle {
 public:
  using Units = std::vector<std::unique_ptr<CatUnit>>;
  using Works = std::vector<std::unique_ptr<WorkPlace>>;

  // The walk on the mesh; the cat's own steps onto its points have the speeds of the routines.
  static constexpr float kAgentSpeed = 1.2f;
  static constexpr float kStoppingDistance = 0.05f;
  // How long a cat without a route waits before asking again.
  static constexpr double kRouteRetrySeconds = 1.0;
  // Where a cat waits, out of sight, until it walks in.
  static constexpr float kOutOfSightHeight = 100.0f;

  CatWorkCycle(engine::Component& host, const Units& units, const Works& works,
               const TileField& field, WorkActions& actions);

  // The animator (with the cats' controller), the listener and the disabled agent of a new cat.
  void Prepare(CatUnit& cat);
  // Links a cat to its workplace's handlers, bones and carrier, hides it and starts its walk in.
  void Place(CatUnit& cat, WorkPlace& work, bool isNew);
  void StartBlinking(CatUnit& cat);
  // A cat about to leave the stage: unlinked, so no routine or event finds it again.
  void Forget(CatUnit& cat);

  // ---- the routines; each takes the cat's model ----
  engine::Routine BlinkLoop(engine::Handle<engine::Node> cat);
  engine::Routine EnterStage(engine::Handle<engine::Node> cat, bool direct);
  engine::Routine GoToWork(engine::Handle<engine::Node> cat, bool direct);
  engine::Routine BeginWorking(engine::Handle<engine::Node> cat, bool direct);
  // Takes the workplace's model: the kitchen's cooking cycles for the life of the scene.
  engine::Routine WorkStart_Coroutine(engine::Handle<engine::Node> work);
  void ArriveAtWork(CatUnit& cat);
  void MoveLocalTo(engine::Node& object, const engine::Vec3& position, const engine::Quat& rotation,
                   float speed);
  void FootStep(CatUnit& cat);
  // The foot-step puff in use (the weather swaps dry dust for rain splashes); none: no puffs.
  void SetFootStepEffect(engine::Node* effect) { footStep_ = effect; }
  engine::Node* FootStepEffect() const { return footStep_.Get(); }
  // Whether it rains now; dry until set. A dish finished in the rain pays the umbrella's energy.
  void SetIsRainy(std::function<bool()> isRainy) { isRainy_ = std::move(isRainy); }

  // ---- lookups by model ----
  CatUnit* FindCat(const engine::Handle<engine::Node>& root) const;
  WorkPlace* FindWork(const engine::Handle<engine::Node>& root) const;
  static engine::Animator* AnimatorOf(const CatUnit& cat);
  static engine::NavMeshAgent* AgentOf(const CatUnit& cat);
  static AnimationListener* ListenerOf(const CatUnit& cat);
  static engine::Node* BodyPointOf(const WorkPlace& work);

  // ---- the steps every walk is made of ----
  // Moves straight toward target by at most speed x dt; true once exactly there.
  static bool MoveToward(engine::Transform& transform, const engine::Vec3& target, float speed,
                         float dt);
  // Turns toward looking along direction by the fraction factor x dt.
  static void TurnToward(engine::Transform& transform, const engine::Vec3& direction, float factor,
                         float dt);
  // The route goal in front of a workplace: 0.4 from its root toward its body point.
  static engine::Vec3 ApproachPoint(const WorkPlace& work);
  // The first workplace of that work index, or none.
  WorkPlace* FirstWorkOfIndex(int workIndex) const;

  // Walks the agent's route to goal, turning with factor; ends on arrival or when the cat goes.
  // A goal that cannot be reached yet (no mesh, a cut-off cell) is asked for again each retry.
  engine::Routine WalkRoute(engine::Handle<engine::Node> cat, engine::Vec3 goal, float factor);

 private:
  engine::Routine MoveLocal(engine::Handle<engine::Node> object, engine::Vec3 position,
                            engine::Quat rotation, float speed);
  void FinishDish(WorkPlace& work, CatUnit& cat);

  engine::Component& host_;
  const Units& units_;
  const Works& works_;
  const TileField& field_;
  WorkActions& actions_;
  engine::Handle<engine::Node> footStep_;
  std::function<bool()> isRainy_;
};

}  // namespace game
