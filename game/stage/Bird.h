#pragma once
// The bird the player can buy: it flies in, lands by the first workplace and then follows the
// player's taps: it hops down from its perch, walks over to the tapped workplace and flies up to
// that workplace's perch, where it idles. In the rain it keeps off the kitchens' roofs and waits
// on the ground beside them.
#include <array>
#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/nav/NavMeshPath.h"

namespace engine {
class Animation;
class NavMeshAgent;
class Node;
class ParticleSystem;
class Resources;
}  // namespace engine

namespace game {

class SwayMotion;
class WorkPlace;

class Bird : public engine::Component {
 public:
  static constexpr std::string_view kTemplate = "stage/bird";
  // The kitchen's roof perch, the perch on a workplace's flag, and any other workplace's perch.
  static constexpr std::array<std::string_view, 3> kPerchNames = {"RoofPerch", "FlagPerch",
                                                                  "Perch"};
  static constexpr const char* kWalkEffectName = "WalkEffect";
  static constexpr std::array<const char*, 2> kWingNames = {"wingLeft", "wingRight"};
  static constexpr float kWalkTurnRate = 10.0f;
  static constexpr float kEntrySpeed = 3.0f;
  static constexpr float kSideDistance = 0.7f;

  // What the bird asks of the stage; a missing hook answers "dry" and "no workplace".
  struct Hooks {
    std::function<bool()> isRainy;
    std::function<WorkPlace*()> firstWork;
  };

  // A copy of the bird template at the top of the scene, or none without the template.
  static Bird* Make(engine::Resources& resources, Hooks hooks);

  void Setup(Hooks hooks);
  void SetTargetPos(WorkPlace* work, bool skipSame);
  // The weather changed: the perch is chosen again.
  void ItsRainy(bool flag);

  bool perched() const { return perched_; }
  bool ready() const { return ready_; }
  const engine::Vec3& targetPos() const { return targetPos_; }
  const engine::Vec3& prevTargetPos() const { return prevTargetPos_; }
  engine::Node* perch() const { return perch_.Get(); }
  WorkPlace* target() const { return target_; }
  int idleAction() const { return idleAction_; }
  bool IsFlying() const;

 protected:
  void Start() override;

 private:
  engine::Routine Life();
  engine::Routine Entrance();
  engine::Routine Flight();
  engine::Routine IdleLoop();
  engine::Routine Arc(engine::Vec3 goal, engine::Vec3 up, float duration);
  engine::Routine TurnFor(float seconds, engine::Vec3 direction);
  engine::Vec3 SidePoint(const engine::Vec3& p) const;
  void RestartFlight();
  void Play(std::string_view clip);
  void Flap(bool on);
  bool IsRainy() const { return hooks_.isRainy && hooks_.isRainy(); }

  Hooks hooks_;
  engine::Handle<engine::NavMeshAgent> agent_;
  engine::NavMeshPath path_;
  engine::Handle<engine::Animation> anim_;
  bool perched_ = false;
  engine::Handle<engine::ParticleSystem> walkEffect_;
  bool ready_ = false;
  engine::Vec3 prevTargetPos_{0.0f};
  engine::Vec3 targetPos_{1.0f, 1.0f, 1.0f};
  engine::Handle<engine::Node> perch_;
  WorkPlace* target_ = nullptr;
  int idleAction_ = 0;
  engine::RoutineHandle flightRoutine_;
  std::array<engine::Handle<SwayMotion>, 2> wings_;
};

}  // namespace game
