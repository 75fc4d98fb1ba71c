/*
 * Drives the bird with routines: Life runs Entrance and then IdleLoop, while each accepted target
 * starts Flight as a separate routine beside them. SetTargetPos picks the position and perch and
 * restarts the flight, which hops down if perched, walks the mesh, then rests on the ground or
 * arcs up to the perch. A flight waits for ready_, set at the end of the entrance, and sets
 * idleAction_ to 0 at its start and 1 at its end, which tells IdleLoop when to act. Setup has to
 * run before Start, or Entrance plays no clips and gets no first workplace.
 */
#include "game/stage/Bird.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/ParticleSystem.h"
#include "game/data/GameCodes.h"
#include "game/shell/GameManager.h"
#include "game/stage/SwayMotion.h"
#include "game/stage/TurnMath.h"
#include "game/stage/WorkPlace.h"
#include "services/random/Random.h"

namespace game {
namespace {

using engine::Vec3;

const Vec3 kEntryStart{4.0f, 4.0f, 0.0f};
const Vec3 kEntryLanding{0.0f, 0.0f, 0.7f};
constexpr float kHighPerch = 0.3f;
constexpr float kTurnSeconds = 0.4f;
constexpr float kSettleRate = 15.0f;

// Clip names of the bird template.
constexpr const char* kFlyClip = "bird_fly";
constexpr const char* kLandClip = "bird_land";
constexpr const char* kTakeOffClip = "bird_takeoff";
constexpr const char* kWalkClip = "bird_walk";
constexpr const char* kJumpClip = "bird_jump";
constexpr const char* kFlapClip = "bird_flap";
constexpr const char* kPerchClip = "bird_perch";
constexpr const char* kSettleClip = "bird_settle";
constexpr const char* kIdleClip = "bird_idle";
// Indexed by the idle action minus one, so actions 1 to 5 map to entries 0 to 4.
constexpr std::array<const char*, 5> kIdleActionClips = {"bird_idle", "bird_peck", "bird_look",
                                                         "bird_preen", "bird_hop"};

bool Finite(const Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

Bird* Bird::Make(engine::Resources& resources, Hooks hooks) {
  if (!resources.Has(kTemplate)) {
    engine::LogError("Bird: no template ", kTemplate, "; the bought bird does not show");
    return nullptr;
  }
  engine::Node* made = resources.Instantiate(kTemplate);
  Bird* bird = made->GetComponent<Bird>();
  if (!bird) bird = &made->AddComponent<Bird>();
  bird->Setup(std::move(hooks));
  return bird;
}

void Bird::Setup(Hooks hooks) {
  hooks_ = std::move(hooks);
  agent_ = node().GetComponent<engine::NavMeshAgent>();
  anim_ = node().GetComponent<engine::Animation>();
  if (engine::Node* effect = node().FindInTree(kWalkEffectName)) {
    walkEffect_ = effect->GetComponent<engine::ParticleSystem>();
  }
  // The agent stays off until Flight begins its walk; the entrance and the arcs write the
  // transform themselves.
  if (engine::NavMeshAgent* agent = agent_.Get()) agent->SetEnabled(false);
  // The wings beat while it is in the air.
  for (std::size_t i = 0; i < kWingNames.size(); ++i) {
    if (engine::Node* wing = node().FindInTree(kWingNames[i])) {
      // The two wings get opposite axes, +z and -z, so that they beat as mirror images.
      SwayMotion& beat =
          SwayMotion::Attach(*wing, 5.0f, 0.0f, 40.0f, Vec3(0.0f, 0.0f, i == 0 ? 1.0f : -1.0f));
      beat.SetEnabled(false);
      wings_[i] = &beat;
    }
  }
}

void Bird::Flap(bool on) {
  for (const auto& wing : wings_) {
    if (SwayMotion* beat = wing.Get()) beat->SetEnabled(on);
  }
}

void Bird::Start() { StartRoutine(Life()); }

void Bird::Play(std::string_view clip) {
  if (engine::Animation* anim = anim_.Get()) anim->Play(clip);
}

// True for the whole Flight routine, so the walk, the turns and the wait for the entrance count as
// flying too.
bool Bird::IsFlying() const {
  return flightRoutine_ && engine::World::HasCurrent() &&
         engine::World::Current().routines().IsRunning(flightRoutine_);
}

engine::Routine Bird::Life() {
  co_await Entrance();
  co_await IdleLoop();
}

engine::Routine Bird::Entrance() {
  engine::Transform& self = transform();
  self.SetPosition(kEntryStart);
  co_await GameManager::wait0_5;
  self.SetRotation(LookRotation(Horizontal(kEntryLanding - self.position())));
  Play(kFlyClip);
  Flap(true);
  for (;;) {
    const Vec3 to = kEntryLanding - self.position();
    const float step = kEntrySpeed * engine::Time::deltaTime();
    // The last step snaps to the landing point, which also catches a distance of zero before the
    // division below. The way from (4, 4, 0) to (0, 0, 0.7) is about 5.7 units, so at 3 units a
    // second it takes about 1.9 s.
    if (glm::length(to) <= step) {
      self.SetPosition(kEntryLanding);
      break;
    }
    self.SetPosition(self.position() + to / glm::length(to) * step);
    co_await engine::Wait::NextFrame();
  }
  Play(kLandClip);
  Flap(false);
  // The flight started here waits until ready_ is set just below. With no first workplace no
  // flight starts, and idleAction_ stays 0 until a target comes.
  SetTargetPos(hooks_.firstWork ? hooks_.firstWork() : nullptr, true);
  ready_ = true;
}

// ---- choosing a target --------------------------------------------------------------------------

void Bird::SetTargetPos(WorkPlace* work, bool skipSame) {
  if (!work || (skipSame && work == target_)) return;
  engine::Node* root = work->root.Get();
  if (!root) return;
  // Flight needs the previous target's position to choose the side on which the bird hops down.
  prevTargetPos_ = targetPos_;
  target_ = work;
  targetPos_ = root->transform().position();
  engine::Node* perch = nullptr;
  if (work->asset && work->asset->type == WorkType::Cooking) {
    // In the rain the perch stays null, which makes Flight end on the ground beside the kitchen.
    if (!IsRainy()) perch = root->FindChild(kPerchNames[0]);
  } else if (engine::Node* flag = work->flag.Get()) {
    perch = flag->FindChild(kPerchNames[1]);
  } else {
    perch = root->FindChild(kPerchNames[2]);
  }
  perch_ = perch;
  RestartFlight();
}

// The same workplace is set again, so skipSame must be false or nothing would happen. The previous
// and the new position are then equal, and a bird on a high perch comes straight down. The weather
// itself is read through the hook, not from the argument.
void Bird::ItsRainy(bool /*flag*/) { SetTargetPos(target_, false); }

void Bird::RestartFlight() {
  if (flightRoutine_) StopRoutine(flightRoutine_);
  flightRoutine_ = {};
  // A flight cut short mid-air must not leave the wings beating.
  if (ready_) Flap(false);
  // An inactive bird keeps the new target and perch but starts no flight.
  if (!node().activeInHierarchy()) return;
  flightRoutine_ = StartRoutine(Flight());
}

Vec3 Bird::SidePoint(const Vec3& p) const {
  return GameManager::Instance().GetRandom(2) == 1 ? p + Vec3(0.0f, 0.0f, kSideDistance)
                                                   : p - Vec3(kSideDistance, 0.0f, 0.0f);
}

// ---- the flight ---------------------------------------------------------------------------------

engine::Routine Bird::Arc(Vec3 goal, Vec3 up, float duration) {
  engine::Transform& self = transform();
  float left = duration;
  Flap(true);
  for (;;) {
    const float dt = engine::Time::deltaTime();
    left = std::max(0.0f, left - dt);
    // Ends the arc exactly on the goal once less than a frame's time is left, so dt / left stays
    // at 1 or below and a step cannot carry the bird past the goal.
    if (dt > left) {
      self.SetPosition(goal);
      Flap(false);
      co_return;
    }
    const Vec3 at = self.position();
    // Each frame covers dt / left of the remaining way, while the lift shrinks with the time left,
    // which bends the path into an arc. With a duration of 1 s, a frame of 0.1 s and up.y of 5,
    // the first step goes 1/9 of the way and adds 0.45 of height.
    self.SetPosition(at + up * dt * left + (goal - at) * dt / left);
    self.SetRotation(LookRotation(Horizontal(goal - self.position())));
    co_await engine::Wait::NextFrame();
  }
}

engine::Routine Bird::TurnFor(float seconds, Vec3 direction) {
  for (float time = 0.0f; time < seconds; time += engine::Time::deltaTime()) {
    TurnToward(transform(), direction, kWalkTurnRate * engine::Time::deltaTime());
    co_await engine::Wait::NextFrame();
  }
}

engine::Routine Bird::Flight() {
  while (!ready_) co_await engine::Wait::NextFrame();
  idleAction_ = 0;
  engine::Transform& self = transform();

  if (perched_) {
    // From a high perch the bird leaves on the side facing the new target; from lower down it
    // keeps to the side it is already on.
    Vec3 from = self.position().y > kHighPerch ? targetPos_ - prevTargetPos_
                                               : self.position() - prevTargetPos_;
    Vec3 landing;
    if (glm::length(from) > 1e-5f && Finite(from)) {
      // With the previous target at the origin and the new one at (3, 0, 0), a bird on a high
      // perch lands at (0.7, 0, 0).
      landing = prevTargetPos_ + kSideDistance * glm::normalize(from);
    } else {
      // No way to tell which side: straight down from where it sits.
      landing = Vec3(self.position().x, prevTargetPos_.y, self.position().z);
    }
    Play(kTakeOffClip);
    co_await Arc(landing, Vec3(0.0f, 5.0f, 0.0f), 0.4f * glm::length(landing - self.position()));
    // Cleared only after the landing, so a flight restarted during the hop begins with the hop
    // down again.
    perched_ = false;
  }

  // The walk over the mesh; a goal it cannot reach ends the walk where the bird is.
  const Vec3 goal = SidePoint(targetPos_);
  engine::NavMeshAgent* agent = agent_.Get();
  if (agent) {
    agent->SetEnabled(true);
    agent->isStopped = false;
    path_.Clear();
    if (agent->CalculatePath(goal, path_) && agent->SetPath(path_)) {
      Play(kWalkClip);
      if (engine::ParticleSystem* effect = walkEffect_.Get()) effect->Play();
      // The agent is fetched from its handle again after each wait, since it may be gone by then;
      // a lost agent or path ends the walk like an arrival does.
      while ((agent = agent_.Get()) && agent->hasPath() &&
             agent->remainingDistance() > agent->stoppingDistance) {
        TurnToward(self, Horizontal(agent->steeringTarget() - self.position()),
                   kWalkTurnRate * engine::Time::deltaTime());
        co_await engine::Wait::NextFrame();
      }
    }
    if ((agent = agent_.Get())) agent->isStopped = true;
  }
  if (engine::ParticleSystem* effect = walkEffect_.Get()) effect->Stop();

  services::Random& random = services::Random::Current();
  const float restX = random.Range(-1.0f, 0.0f);
  const float restZ = random.Range(0.0f, 1.0f);
  const Vec3 rest(restX, 0.0f, restZ);
  engine::Node* perch = perch_.Get();
  if (!perch) {
    co_await TurnFor(kTurnSeconds, rest);
    if ((agent = agent_.Get())) agent->SetEnabled(false);
    idleAction_ = 1;
    Play(kIdleClip);
    co_return;
  }

  if ((agent = agent_.Get())) agent->SetEnabled(false);
  perched_ = true;
  const Vec3 point = perch->transform().position();
  // A perch no higher than 0.3 needs no jump clip or turn; the bird flaps straight onto it.
  if (point.y > kHighPerch) {
    Play(kJumpClip);
    co_await TurnFor(kTurnSeconds, Horizontal(point - self.position()));
  }
  Play(kFlapClip);
  // The time grows with the distance: 2 units take 0.9 s. The extra 0.1 s gives even a very near
  // perch a short flight.
  co_await Arc(point, Vec3(0.0f, 6.0f, 0.0f), 0.4f * glm::length(point - self.position()) + 0.1f);
  Play(kPerchClip);
  co_await GameManager::wait0_1;
  Play(kSettleClip);
  for (float time = 0.0f; time < kTurnSeconds; time += engine::Time::deltaTime()) {
    if (engine::Node* seat = perch_.Get()) {
      engine::Quat to = seat->transform().rotation();
      const engine::Quat from = self.rotation();
      // A quaternion and its negation are the same rotation; flipping the sign makes the blend
      // take the shorter way round.
      if (glm::dot(from, to) < 0.0f) to = -to;
      const float k = std::clamp(kSettleRate * engine::Time::deltaTime(), 0.0f, 1.0f);
      self.SetRotation(glm::normalize(glm::lerp(from, to, k)));
    }
    co_await engine::Wait::NextFrame();
  }
  idleAction_ = 1;
  Play(kIdleClip);
}

// ---- idling -------------------------------------------------------------------------------------

engine::Routine Bird::IdleLoop() {
  for (;;) {
    // Zero means a flight has not finished, so the loop only looks again after a wait and leaves
    // the clips to Flight.
    if (idleAction_ == 0) {
      co_await GameManager::wait1;
      continue;
    }
    int r = GameManager::Instance().GetRandom(5) + 1;
    // The same action never comes twice in a row: a repeated 2 becomes 3, and a repeated 5 wraps
    // to 1.
    if (r == idleAction_) r = r == 5 ? 1 : r + 1;
    idleAction_ = r;
    if (r <= 3) {
      Play(kIdleActionClips[static_cast<std::size_t>(r - 1)]);
      co_await GameManager::wait1;
    } else if (r == 4) {
      Play(kIdleActionClips[3]);
      co_await GameManager::wait2;
    } else {
      if (perch_.Get()) {
        Play(kIdleActionClips[4]);
      } else {
        // On the ground, action 5 is a fresh flight to the same target, which may pick the other
        // side point.
        RestartFlight();
      }
      co_await GameManager::wait1;
    }
  }
}

}  // namespace game
