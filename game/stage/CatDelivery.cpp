/*
 * Runs one delivery trip as a single long routine that starts at the cat's workplace, goes to a
 * kitchen and perhaps a rest place, and ends by starting CatWorkCycle::GoToWork. Movement
 * alternates between two modes: WalkRoute drives the mesh agent over long stretches, and
 * MoveToward steps the model by hand near objects with the agent switched off. Pointers to cats
 * and workplaces are good only until the next wait, so after waiting the code finds them again
 * through their node handles and quits if they are gone. The cat's busy flag stays set throughout,
 * and GoToWork clears it.
 */
#include "game/stage/CatDelivery.h"

#include <cmath>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/ParticleSystem.h"
#include "game/data/DataManager.h"
#include "game/ports/Ports.h"
#include "game/shell/GameManager.h"
#include "game/stage/AnimHash.h"
#include "game/stage/AnimationListener.h"
#include "game/stage/CatAppearance.h"
#include "game/stage/CatUnit.h"
#include "game/stage/CatWorkCycle.h"
#include "game/stage/StageArtNames.h"
#include "game/stage/TransformPool.h"
#include "game/stage/WorkActions.h"
#include "game/stage/WorkPlace.h"
#include "game/stage/WorkPlaceInfo.h"
#include "services/random/Random.h"

namespace game {
namespace {

using engine::Handle;
using engine::Node;
using engine::Vec3;
using engine::Wait;

constexpr const char* kCarryWalkState = "carry_walk";
constexpr const char* kDismountState = "dismount";
constexpr const char* kMountState = "mount";
constexpr const char* kWalkState = "walk";
constexpr const char* kIdleState = "idle";
constexpr const char* kWanderWalkState = "wander_walk";
constexpr const char* kWanderStandState = "wander_stand";
constexpr const char* kWanderEndState = "wander_end";
constexpr float kCarrierSpeed = 10.0f;
constexpr float kToolSpeed = 4.0f;

float Dt() { return engine::Time::deltaTime(); }

// Drops the height so that distances and turns are measured on the floor; without it a cat would
// tilt towards a target that sits higher or lower.
Vec3 Flat(Vec3 v) {
  v.y = 0.0f;
  return v;
}

// Null for a null node or an index past the end, so calls can be nested: ChildOf(ChildOf(carrier,
// 0), 0) is simply null when a link is absent.
Node* ChildOf(Node* node, std::size_t index) {
  return node && node->ChildCount() > index ? node->GetChild(index) : nullptr;
}

void PlayClip(Node* node, const char* clip) {
  if (auto* clips = node ? node->GetComponent<engine::Animation>() : nullptr) clips->Play(clip);
}

engine::Animator* AnimatorOf(const CatUnit& cat) { return CatWorkCycle::AnimatorOf(cat); }

void SetStand(const CatUnit& cat, bool stand) {
  if (engine::Animator* animator = AnimatorOf(cat)) animator->SetBool(AnimHash::Get().Stand, stand);
}

void CrossFade(const CatUnit& cat, const std::string& state, float seconds) {
  if (engine::Animator* animator = AnimatorOf(cat)) animator->CrossFadeInFixedTime(state, seconds);
}

// The order matters both ways. Going off, the agent is stopped and its path dropped while it is
// still enabled. Coming on, isStopped is cleared afterwards, because the last switch-off left it
// set and the agent would otherwise stay halted.
void SwitchAgent(const CatUnit& cat, bool on) {
  engine::NavMeshAgent* agent = CatWorkCycle::AgentOf(cat);
  if (!agent) return;
  if (!on) {
    agent->isStopped = true;
    agent->ResetPath();
  }
  agent->SetEnabled(on);
  if (on) agent->isStopped = false;
}

// Where a cat faces and pours: the workplace's action object, or its root when the info component
// is absent or names none.
Node* ActionObjectOf(const WorkPlace& work) {
  WorkPlaceInfo* info = work.info.Get();
  Node* action = info ? info->actionObject() : nullptr;
  return action ? action : work.root.Get();
}

}  // namespace

CatDelivery::CatDelivery(engine::Component& host, CatWorkCycle& cycle, WorkActions& actions,
                         TransformPool& goodsPool)
    : host_(host), cycle_(cycle), actions_(actions), goodsPool_(goodsPool) {}

// Ignores a busy cat and one without a workplace, so callers need not test for either.
void CatDelivery::Start(CatUnit& cat) {
  if (cat.busy || !cat.work) return;
  // Set here too, so the hit that started it cannot start a second one in the same frame.
  cat.busy = true;
  host_.StartRoutine(Deliver(cat.root));
}

// Takes the model's handle, not the cat, because the routine outlives many frames and the cat may
// be removed during any of them. The cat must have a workplace at every lookup; losing it ends the
// trip.
engine::Routine CatDelivery::Deliver(Handle<Node> root) {
  CatUnit* cat = cycle_.FindCat(root);
  if (!cat || !cat->work) co_return;
  cat->busy = true;
  // The cat finishes the motion it is in.
  if (engine::Animator* animator = AnimatorOf(*cat)) {
    // The whole part of normalizedTime counts finished loops and the fraction is the progress in
    // the current one. Started at 3.4, lastLoop is 3, and the wait ends above 3.9 or once 4 is
    // reached. The second test catches a long frame that jumps from 3.85 to 4.05 and so misses the
    // 0.9 window.
    const int lastLoop =
        static_cast<int>(std::floor(animator->GetCurrentAnimatorStateInfo(0).normalizedTime));
    for (;;) {
      const float played = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
      if (played - std::floor(played) > 0.9f || static_cast<int>(std::floor(played)) > lastLoop)
        break;
      co_await Wait::NextFrame();
      cat = cycle_.FindCat(root);
      if (!cat || !cat->work) co_return;
      animator = AnimatorOf(*cat);
      if (!animator) break;
    }
  }
  // Below 1 the cat already works on foot and only a short pause is needed. From 1 up it works on
  // a seat, so it first moves back to the body point; only the value 1 has a dismount motion.
  const int riding = cat->work->asset ? cat->work->asset->riding.Get() : 0;
  if (riding < 1) {
    co_await Wait::Seconds(0.2);
  } else {
    if (riding == 1) CrossFade(*cat, kDismountState, 0.1f);
    for (;;) {
      Node* body = CatWorkCycle::BodyPointOf(*cat->work);
      if (!body) break;
      engine::Transform& transform = root.Get()->transform();
      const Vec3 target = body->transform().position();
      CatWorkCycle::TurnToward(transform, Flat(target - transform.position()), 10.0f, Dt());
      if (CatWorkCycle::MoveToward(transform, target, 1.0f, Dt())) break;
      co_await Wait::NextFrame();
      cat = cycle_.FindCat(root);
      if (!cat || !cat->work) co_return;
    }
  }
  cat = cycle_.FindCat(root);
  if (!cat || !cat->work) co_return;

  // Taking up the goods.
  WorkPlace* work = cat->work;
  // Kept as a handle because the work pointer is not to be used after the waits in the loop below.
  const Handle<Node> workRoot = work->root;
  actions_.EyeControl(*cat, 0);
  if (AnimationListener* listener = CatWorkCycle::ListenerOf(*cat)) listener->SetAngle(Vec3(0.0f));
  Node* carrier = work->carrier.Get();
  if (carrier) {
    // MoveLocalTo then eases the carrier from where it is to the bone's origin over several
    // frames, while this routine goes on.
    if (Node* bone = CatAppearance::GetCarryBone(*root.Get())) carrier->SetParent(bone, true);
    carrier->SetActive(true);
    cycle_.MoveLocalTo(*carrier, Vec3(0.0f), engine::QuatIdentity(), kCarrierSpeed);
    PlayClip(ChildOf(carrier, 0), stage_art::kCarrierCarryClip);
  }
  // The item holder goes back under the workplace, which is also the condition BeginWorking tests
  // before it puts the holder in the cat's hand again.
  if (Node* holder = work->itemHolder.Get(); holder && workRoot.Get())
    holder->SetParent(workRoot.Get(), false);
  if (WorkPlaceInfo* info = work->info.Get()) {
    if (Node* tool = info->tool(); tool && info->toolParent()) {
      tool->SetParent(info->toolParent(), true);
      cycle_.MoveLocalTo(*tool, info->toolPos(), info->toolRot(), kToolSpeed);
    }
  }
  SetStand(*cat, true);
  CrossFade(*cat, kCarryWalkState, 0.1f);
  // Picks a point 0.4 from the workplace's root on the side where the cat stands. With the root at
  // (2, 0, 3) and the cat at (2, 0, 5), the direction is (0, 0, 1) and the target (2, 0, 3.4). A
  // cat exactly on the root gets the root itself, since a zero vector cannot be normalized.
  Vec3 targetPos = Flat(root.Get()->transform().position());
  if (Node* base = workRoot.Get()) {
    const Vec3 away = Flat(root.Get()->transform().position() - base->transform().position());
    targetPos = Flat(base->transform().position());
    if (glm::length(away) > 1e-5f) targetPos += glm::normalize(away) * 0.4f;
  }
  for (;;) {
    engine::Transform& transform = root.Get()->transform();
    CatWorkCycle::TurnToward(transform, Flat(targetPos - transform.position()), 5.0f, Dt());
    if (CatWorkCycle::MoveToward(transform, targetPos, 1.0f, Dt())) break;
    co_await Wait::NextFrame();
    cat = cycle_.FindCat(root);
    if (!cat || !cat->work) co_return;
  }
  SetStand(*cat, false);
  // The hand-made steps are over, so the agent may take the cat from here.
  SwitchAgent(*cat, true);

  // To the kitchen it supplies.
  WorkPlace* target =
      cat->work->data ? cycle_.FirstWorkOfIndex(cat->work->data->materialIndex) : nullptr;
  // Default return spot, used when there is no kitchen: the cat already stands on it, so the walk
  // back further down ends in its first pass. With a kitchen it is replaced by the place where the
  // route ended.
  Vec3 lastAgentPos = root.Get()->transform().position();
  if (!target) {
    engine::LogWarning("Stage: the cat of work ",
                       cat->work->data ? cat->work->data->workIndex.Get() : -1,
                       " has no kitchen to carry to; it goes back to work");
  } else {
    const Handle<Node> targetRoot = target->root;
    services::Random& random = services::Random::Current();
    // Both ranges stay clear of zero, so the vector can always be normalized, and the spot lies on
    // the negative x, positive z side of the action object. A draw of (-0.6, 0.8) gives an offset
    // of (-0.3, 0, 0.4), half a unit long. The randomness keeps cats from all pouring on one
    // point.
    const float x = random.Range(-1.0f, -0.01f);
    const float z = random.Range(0.01f, 1.0f);
    const Vec3 targetSpotPos = Flat(ActionObjectOf(*target)->transform().position()) +
                               glm::normalize(Vec3(x, 0.0f, z)) * 0.5f;
    co_await cycle_.WalkRoute(root, targetSpotPos, 10.0f);
    cat = cycle_.FindCat(root);
    if (!cat || !cat->work) co_return;
    SwitchAgent(*cat, false);
    // The last place the agent itself reached. The cat must come back here by hand before the
    // agent is switched on again, because the pouring spot may lie off the mesh.
    lastAgentPos = root.Get()->transform().position();
    SetStand(*cat, true);
    for (;;) {
      // The kitchen can vanish while the cat approaches. The loop then ends with target null, the
      // pouring is skipped, and the cat still walks back.
      target = cycle_.FindWork(targetRoot);
      if (!target) break;
      engine::Transform& transform = root.Get()->transform();
      const Vec3 look =
          Flat(ActionObjectOf(*target)->transform().position() - transform.position());
      const bool there = CatWorkCycle::MoveToward(transform, targetSpotPos, 3.0f, Dt());
      CatWorkCycle::TurnToward(transform, look, 10.0f, Dt());
      if (there) break;
      co_await Wait::NextFrame();
      cat = cycle_.FindCat(root);
      if (!cat || !cat->work) co_return;
    }
    // Pouring.
    Handle<Node> goods;
    if (target) Pour(*cat, *target, goods);
    // Holds the cat for about one second of game time, turning it to the kitchen meanwhile. The
    // time is added after the wait, so it counts the frames actually spent here.
    for (float dt = 0.0f; dt <= 1.0f; dt += Dt()) {
      target = cycle_.FindWork(targetRoot);
      if (target) {
        engine::Transform& transform = root.Get()->transform();
        CatWorkCycle::TurnToward(
            transform, ActionObjectOf(*target)->transform().position() - transform.position(),
            10.0f, Dt());
      }
      co_await Wait::NextFrame();
      cat = cycle_.FindCat(root);
      if (!cat || !cat->work) co_return;
    }
    // Empty when the kitchen was gone or the pool gave no particle. The particle is taken off the
    // spout before the carrier is hidden below, so what is still falling does not depend on the
    // carrier.
    if (Node* particle = goods.Get()) {
      particle->SetParent(nullptr, true);
      if (auto* pt = particle->GetComponent<engine::ParticleSystem>()) pt->Stop();
      TransformPool* pool = &goodsPool_;
      // The pool outlives the particle's last second: both belong to the director.
      GameManager::Instance().DoDelayAction(
          [goods, pool] {
            // The delayed action may run when the node no longer exists, hence the handle. The
            // particle returns to the pool only now, so no other cat can be handed it while its
            // last drops are falling.
            Node* node = goods.Get();
            if (!node) return;
            if (auto* pt = node->GetComponent<engine::ParticleSystem>()) pt->Clear();
            pool->ReturnToPool(node);
          },
          &GameManager::wait1);
    }
    if (Node* held = cat->work->carrier.Get()) held->SetActive(false);
  }
  for (;;) {
    engine::Transform& transform = root.Get()->transform();
    // Taken before the move: on the final step the cat lands exactly on the target, and a
    // direction measured afterwards would be zero and turn nothing.
    const Vec3 before = transform.position();
    const bool there = CatWorkCycle::MoveToward(transform, lastAgentPos, 3.0f, Dt());
    CatWorkCycle::TurnToward(transform, lastAgentPos - before, 10.0f, Dt());
    if (there) break;
    co_await Wait::NextFrame();
    cat = cycle_.FindCat(root);
    if (!cat || !cat->work) co_return;
  }
  SwitchAgent(*cat, true);
  SetStand(*cat, false);
  CrossFade(*cat, kWalkState, 0.1f);

  DataManager& data = DataManager::Instance();
  // Both links are set before the first wait, so another delivery that ends meanwhile sees the
  // unit taken and does not send a second cat here.
  if (WorkPlace* restWork = data.WorkTimer().GetFirstRestWork(); restWork && !restWork->unit) {
    restWork->unit = cat;
    cat->restWork = restWork;
    Ports::Hud().ChangeWorkUnit(*restWork);
    data.WorkTimer().RemoveRestWork(*restWork);
    co_await Rest(root, restWork->root, lastAgentPos);
    // Rest also returns early when only the rest workplace is gone. The cat then still goes back
    // to work; only a missing cat ends the trip here.
    if (!cycle_.FindCat(root)) co_return;
  }
  host_.StartRoutine(cycle_.GoToWork(root, false));
}

// Starts the pouring motion and the goods particle, and hands the particle back through goods so
// that Deliver can stop and return it later. Without a particle the motions still play and goods
// stays empty.
void CatDelivery::Pour(CatUnit& cat, WorkPlace& target, Handle<Node>& goods) {
  CrossFade(cat, kIdleState, 0.6f);
  Node* particle = goodsPool_.GetFromPool();
  Node* carrier = cat.work ? cat.work->carrier.Get() : nullptr;
  // One draw picks both the motion and the particle's angle further down; the two belong together,
  // so a new pouring motion needs its own angle as well.
  const bool second = GameManager::Instance().GetRandom(2) == 1;
  CrossFade(cat, second ? "pour_1" : "pour_0", 0.4f);
  if (carrier) PlayClip(ChildOf(carrier, 0), stage_art::kCarrierPourClip);
  if (!particle) return;
  goods = particle;
  if (Node* spout = ChildOf(ChildOf(carrier, 0), 0)) particle->SetParent(spout, false);
  // These values are relative to the spout, so they are set after the new parent. They also wipe
  // whatever the particle's last use left behind.
  particle->transform().SetLocalPosition(Vec3(0.0f));
  particle->transform().SetLocalScale(Vec3(1.0f));
  particle->transform().SetLocalEulerAngles(second ? Vec3(0.0f, -90.0f, 0.0f)
                                                   : Vec3(-10.0f, -100.0f, 0.0f));
  particle->SetActive(true);
  if (auto* pt = particle->GetComponent<engine::ParticleSystem>()) {
    pt->Clear();
    pt->Play();
  }
  (void)target;
}

// Walks to the rest place, settles the cat by its riding code, waits the rest out, pays the
// energy, and leads the cat back to the mesh. The energy is paid only after the full wait; an
// early return gives none. The links between cat and rest place are undone at the very end.
engine::Routine CatDelivery::Rest(Handle<Node> root, Handle<Node> restRoot, Vec3 lastAgentPos) {
  const AnimHash& hash = AnimHash::Get();
  WorkPlace* restWork = cycle_.FindWork(restRoot);
  CatUnit* cat = cycle_.FindCat(root);
  if (!restWork || !cat) co_return;
  // To the front of the rest workplace.
  Vec3 goal = CatWorkCycle::ApproachPoint(*restWork);
  // When the body point is straight above the root, ApproachPoint can only return the root. The
  // goal is then moved 0.4 along z: a root at (5, 0, 2) gives (5, 0, 2.4).
  if (Node* body = CatWorkCycle::BodyPointOf(*restWork); body && restRoot.Get()) {
    const Vec3 base = restRoot.Get()->transform().position();
    if (glm::length(Flat(body->transform().position() - base)) < 1e-5f)
      goal = base + Vec3(0.0f, 0.0f, 0.4f);
  }
  co_await cycle_.WalkRoute(root, goal, 20.0f);
  cat = cycle_.FindCat(root);
  restWork = cycle_.FindWork(restRoot);
  if (!cat || !restWork) co_return;
  SwitchAgent(*cat, false);
  SetStand(*cat, true);
  // From here on the parameter holds the end of this route, to which the cat steps back after
  // resting. It is a copy, so Deliver's own value does not change.
  lastAgentPos = root.Get()->transform().position();
  for (Node* body = CatWorkCycle::BodyPointOf(*restWork); body;) {
    engine::Transform& transform = root.Get()->transform();
    const Vec3 target = body->transform().position();
    const Vec3 before = transform.position();
    const bool there = CatWorkCycle::MoveToward(transform, target, 2.0f, Dt());
    CatWorkCycle::TurnToward(transform, target - before, 20.0f, Dt());
    if (there) break;
    co_await Wait::NextFrame();
    cat = cycle_.FindCat(root);
    restWork = cycle_.FindWork(restRoot);
    if (!cat || !restWork) co_return;
    body = CatWorkCycle::BodyPointOf(*restWork);
  }
  // This code steers the rest. Above 0 the cat goes to the seat, with a mount motion for 1 and 11;
  // above 10 it glides there; 11 and 12 keep it fixed to the seat during the wait; -1 lets it
  // wander about. Other values just wait at the body point.
  const int riding = restWork->asset ? restWork->asset->riding.Get() : 0;
  float fade = 0.2f;
  WorkPlaceInfo* info = restWork->info.Get();
  Node* seat = info ? info->seat() : nullptr;
  if (riding > 0 && seat) {
    if (riding == 1 || riding == 11) CrossFade(*cat, kMountState, 0.1f);
    fade = riding > 10 ? 0.6f : 0.4f;
    for (;;) {
      engine::Transform& transform = root.Get()->transform();
      const Vec3 seatAt = Flat(seat->transform().position());
      bool seated = false;
      if (riding > 10) {
        // The glide covers a share of the remaining gap each frame, about 2% at 0.02 seconds, so
        // it slows down and never quite arrives. The squared distance below 0.1, about 0.32 units,
        // is what ends it.
        seated = glm::length2(Flat(seatAt - transform.position())) < 0.1f;
        transform.SetPosition(glm::mix(transform.position(), seatAt, std::min(1.0f, Dt())));
      } else {
        seated = CatWorkCycle::MoveToward(transform, seatAt, 3.0f, Dt());
      }
      if (seated) break;
      CatWorkCycle::TurnToward(transform, Flat(seatAt - transform.position()), 8.0f, Dt());
      co_await Wait::NextFrame();
      cat = cycle_.FindCat(root);
      restWork = cycle_.FindWork(restRoot);
      if (!cat || !restWork) co_return;
      info = restWork->info.Get();
      seat = info ? info->seat() : nullptr;
      if (!seat) break;
    }
  } else if (Node* body = CatWorkCycle::BodyPointOf(*restWork)) {
    root.Get()->transform().SetRotation(body->transform().rotation());
  }
  if (engine::Animator* animator = AnimatorOf(*cat)) {
    // A Next still pending from earlier could end the rest motion as soon as it starts.
    animator->ResetTrigger(hash.Next);
    if (restWork->asset)
      animator->CrossFadeInFixedTime(std::string(restWork->asset->workAnim.Get()), fade);
  }
  if (info) {
    if (Node* tool = info->tool(); tool && cat->toolBone.Get()) {
      tool->SetParent(cat->toolBone.Get(), true);
      cycle_.MoveLocalTo(*tool, Vec3(0.0f), engine::QuatIdentity(), kToolSpeed);
    }
    info->WorkStart(*cat);
  }
  // Rest length in steps of 12 seconds, at least 12: a draw of 2 gives 36.
  float t = 12.0f * static_cast<float>(services::Random::Current().Range(0, 3)) + 12.0f;
  if (riding == -1) {
    Vec3 around = restRoot.Get()->transform().position();
    // Time left at which the next spot is chosen. With t at 36 the first spot is drawn as soon as
    // t falls below 36; a draw of 3 sets moveT to 33, so the next one follows about three seconds
    // later.
    float moveT = std::floor(t);
    bool moving = false;
    for (;;) {
      if (t <= 0.0f) {
        CrossFade(*cat, kWanderEndState, 0.1f);
        break;
      }
      const Vec3 base = restRoot.Get()->transform().position();
      if (t < moveT) {
        services::Random& random = services::Random::Current();
        Vec3 inside;
        // Draws again until the point falls inside the unit sphere, which spreads the directions
        // evenly. Only x and z are used, halved, so the cat stays within half a unit of the
        // workplace's root.
        do {
          inside =
              Vec3(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
        } while (glm::length2(inside) > 1.0f);
        around = Vec3(base.x + inside.x * 0.5f, base.y, base.z + inside.z * 0.5f);
        moveT -= static_cast<float>(random.Range(2, 5));
      }
      engine::Transform& transform = root.Get()->transform();
      const Vec3 before = transform.position();
      if (!CatWorkCycle::MoveToward(transform, around, 3.0f, Dt())) {
        CatWorkCycle::TurnToward(transform, Flat(around - before), 10.0f, Dt());
        // The flag lets the walk and stand states start only when the cat sets off or arrives;
        // starting them every frame would hold the motion at its beginning.
        if (!moving) {
          moving = true;
          if (engine::Animator* animator = AnimatorOf(*cat)) animator->Play(kWanderWalkState);
        }
      } else if (moving) {
        moving = false;
        CrossFade(*cat, kWanderStandState, 0.1f);
      }
      t -= Dt();
      co_await Wait::NextFrame();
      cat = cycle_.FindCat(root);
      if (!cat || !cycle_.FindWork(restRoot)) co_return;
    }
  } else if (riding == 11 || riding == 12) {
    while (t > 0.0f) {
      if (seat) {
        engine::Transform& transform = root.Get()->transform();
        // Repeated every frame so that the cat stays on a seat that moves.
        CatWorkCycle::MoveToward(transform, seat->transform().position(), 3.0f, Dt());
        transform.SetRotation(glm::slerp(transform.rotation(), seat->transform().rotation(),
                                         std::min(1.0f, 10.0f * Dt())));
      }
      t -= Dt();
      co_await Wait::NextFrame();
      cat = cycle_.FindCat(root);
      restWork = cycle_.FindWork(restRoot);
      if (!cat || !restWork) co_return;
      seat = restWork->info.Get() ? restWork->info.Get()->seat() : nullptr;
    }
  } else {
    while (t > 0.0f) {
      t -= 1.0f;
      co_await Wait::Seconds(1.0);
      if (!cycle_.FindCat(root) || !cycle_.FindWork(restRoot)) co_return;
    }
  }
  // The three kinds of wait above do not all refresh both pointers, so both are found afresh here.
  cat = cycle_.FindCat(root);
  restWork = cycle_.FindWork(restRoot);
  if (!cat || !restWork) co_return;
  if (WorkPlaceInfo* finish = restWork->info.Get()) {
    co_await finish->WorkFinish(*cat);
    cat = cycle_.FindCat(root);
    restWork = cycle_.FindWork(restRoot);
    if (!cat || !restWork) co_return;
  }
  DataManager::Instance().WorkTimer().AddEnergyByRest(
      *restWork, root.Get()->transform().position() + Vec3(0.0f, 0.6f, 0.0f));
  if (engine::Animator* animator = AnimatorOf(*cat)) animator->SetTrigger(hash.Next);
  // Up from the rest: back on the body point until the getting-up motion plays.
  for (int frame = 0; frame < 600; ++frame) {
    engine::Animator* animator = AnimatorOf(*cat);
    if (!animator || animator->GetCurrentAnimatorStateInfo(0).shortNameHash == hash.RestExit) break;
    if (Node* body = CatWorkCycle::BodyPointOf(*restWork)) {
      engine::Transform& transform = root.Get()->transform();
      const Vec3 before = transform.position();
      if (!CatWorkCycle::MoveToward(transform, body->transform().position(), 2.0f, Dt()))
        CatWorkCycle::TurnToward(transform, Flat(body->transform().position() - before), 10.0f,
                                 Dt());
    }
    co_await Wait::NextFrame();
    cat = cycle_.FindCat(root);
    restWork = cycle_.FindWork(restRoot);
    if (!cat || !restWork) co_return;
  }
  SetStand(*cat, true);
  for (;;) {
    engine::Transform& transform = root.Get()->transform();
    const Vec3 before = transform.position();
    const bool there = CatWorkCycle::MoveToward(transform, lastAgentPos, 3.0f, Dt());
    CatWorkCycle::TurnToward(transform, Flat(lastAgentPos - before), 10.0f, Dt());
    if (there) break;
    co_await Wait::NextFrame();
    cat = cycle_.FindCat(root);
    restWork = cycle_.FindWork(restRoot);
    if (!cat || !restWork) co_return;
  }
  // Clearing the unit makes the place free for the next delivery, which tests for exactly that.
  // The cat is back on the mesh by now, so its agent can be switched on.
  restWork->unit = nullptr;
  cat->restWork = nullptr;
  Ports::Hud().ChangeWorkUnit(*restWork);
  SwitchAgent(*cat, true);
  if (WorkPlaceInfo* back = restWork->info.Get()) {
    if (Node* tool = back->tool(); tool && back->toolParent()) {
      tool->SetParent(back->toolParent(), true);
      cycle_.MoveLocalTo(*tool, back->toolPos(), back->toolRot(), kToolSpeed);
    }
  }
}

}  // namespace game
