/*
 * Brings a cat onto the stage and to its workplace, keeps kitchens cooking, and offers the
 * movement steps and lookups that deliveries share. Prepare fits the model's components and must
 * come before Place, which hooks up the actions and starts EnterStage; that leads through GoToWork
 * to ArriveAtWork, where a kitchen starts its cooking loop, while other workplaces begin working
 * inside GoToWork. Routines hold node handles and look the cat up again after waiting, because the
 * lists of cats and workplaces belong to someone else and change between frames.
 */
#include "game/stage/CatWorkCycle.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/data/DataManager.h"
#include "game/data/GameCodes.h"
#include "game/ports/Ports.h"
#include "game/shell/GameManager.h"
#include "game/shell/UIManager.h"
#include "game/stage/AnimHash.h"
#include "game/stage/AnimationListener.h"
#include "game/stage/CatAppearance.h"
#include "game/stage/CatClips.h"
#include "game/stage/CatUnit.h"
#include "game/stage/FieldGrid.h"
#include "game/stage/StageArtNames.h"
#include "game/stage/TileField.h"
#include "game/stage/WorkActions.h"
#include "game/stage/WorkPlace.h"
#include "game/stage/WorkPlaceInfo.h"
#include "services/random/Random.h"

namespace game {
namespace {

using engine::Handle;
using engine::Node;
using engine::Quat;
using engine::Vec3;
using engine::Wait;

// The workplaces whose work bends the upper spine rather than the neck.
constexpr std::array<int, 7> kSpineWorks = {1, 4, 25, 27, 35, 39, 45};
constexpr const char* kWalkState = "walk";
constexpr const char* kMountState = "mount";
// Distance from a workplace's root at which a route ends; the rest of the way is stepped by hand.
constexpr float kApproach = 0.4f;
constexpr float kWalkTurn = 20.0f;
constexpr float kStepInSpeed = 2.0f;
constexpr float kRideOnSpeed = 1.0f;
constexpr float kToolSpeed = 4.0f;
// Turning factor for tools and carriers on their way to a hand or back; the movement has its own
// speed.
constexpr float kHeldTurn = 3.0f;
constexpr double kBlinkShut = 0.1;
constexpr double kFinishRevert = 2.0;
// Seconds between two UpdateWorkTime calls for a kitchen, so at most five a second.
constexpr double kCookPoll = 0.2;

float Dt() { return engine::Time::deltaTime(); }

Node* ChildOf(Node* node, std::size_t index) {
  return node && node->ChildCount() > index ? node->GetChild(index) : nullptr;
}

engine::ParticleSystem* ParticlesOf(Node* node) {
  return node ? node->GetComponent<engine::ParticleSystem>() : nullptr;
}

// Gives -1 without data, which matches no spine workplace and no special case in FinishDish.
int WorkIndexOf(const WorkPlace& work) { return work.data ? work.data->workIndex.Get() : -1; }

std::string WorkName(const WorkPlace& work) {
  return work.asset ? std::string(work.asset->name.Get()) : std::string("a workplace");
}

}  // namespace

CatWorkCycle::CatWorkCycle(engine::Component& host, const Units& units, const Works& works,
                           const TileField& field, WorkActions& actions)
    : host_(host), units_(units), works_(works), field_(field), actions_(actions) {}

// ---- lookups ----

CatUnit* CatWorkCycle::FindCat(const Handle<Node>& root) const {
  // A node already being destroyed counts as gone, so routines stop before it disappears. The
  // pointer returned is good until the next wait only; after that the cat may have been removed.
  Node* node = root.Get();
  if (!node || node->IsDestroying()) return nullptr;
  for (const auto& cat : units_) {
    if (cat->root.Get() == node) return cat.get();
  }
  return nullptr;
}

WorkPlace* CatWorkCycle::FindWork(const Handle<Node>& root) const {
  Node* node = root.Get();
  if (!node || node->IsDestroying()) return nullptr;
  for (const auto& work : works_) {
    if (work->root.Get() == node) return work.get();
  }
  // A workplace being loaded places its cat before it joins the list.
  for (const auto& cat : units_) {
    if (cat->work && cat->work->root.Get() == node) return cat->work;
  }
  return nullptr;
}

// When several workplaces share an index, the first in the list wins. Null means there is none,
// and callers must handle that.
WorkPlace* CatWorkCycle::FirstWorkOfIndex(int workIndex) const {
  for (const auto& work : works_) {
    if (work->data && work->data->workIndex == workIndex) return work.get();
  }
  return nullptr;
}

// Null when the model is gone or has no such component; the two lookups below behave the same way.
engine::Animator* CatWorkCycle::AnimatorOf(const CatUnit& cat) {
  Node* root = cat.root.Get();
  return root ? root->GetComponent<engine::Animator>() : nullptr;
}

engine::NavMeshAgent* CatWorkCycle::AgentOf(const CatUnit& cat) {
  Node* root = cat.root.Get();
  return root ? root->GetComponent<engine::NavMeshAgent>() : nullptr;
}

AnimationListener* CatWorkCycle::ListenerOf(const CatUnit& cat) {
  Node* root = cat.root.Get();
  return root ? root->GetComponent<AnimationListener>() : nullptr;
}

// The info component's own point comes first, then a search of the tree by name. It can still be
// null, and the movement loops then skip the step to the body point.
Node* CatWorkCycle::BodyPointOf(const WorkPlace& work) {
  if (WorkPlaceInfo* info = work.info.Get()) {
    if (Node* point = info->bodyPoint()) return point;
  }
  Node* root = work.root.Get();
  return root ? root->FindInTree(stage_art::kBodyPoint) : nullptr;
}

// ---- steps ----

bool CatWorkCycle::MoveToward(engine::Transform& transform, const Vec3& target, float speed,
                              float dt) {
  // Constant speed, landing exactly on the target. With a gap of 0.5, speed 2 and 0.1 seconds a
  // frame, each step is 0.2: 0.3 remains, then 0.1, and the third call arrives and returns true.
  // The tiny second limit counts a cat a hair away as arrived even when no time passes.
  const Vec3 from = transform.position();
  const Vec3 gap = target - from;
  const float distance = glm::length(gap);
  const float step = speed * dt;
  if (distance <= step || distance <= 1e-6f) {
    transform.SetPosition(target);
    return true;
  }
  transform.SetPosition(from + gap * (step / distance));
  return false;
}

void CatWorkCycle::TurnToward(engine::Transform& transform, const Vec3& direction, float factor,
                              float dt) {
  // Too short a direction has no heading and would normalize to invalid numbers, so the rotation
  // is kept.
  if (glm::length(direction) < 1e-5f) return;
  const Quat look = glm::quatLookAtLH(glm::normalize(direction), Vec3(0.0f, 1.0f, 0.0f));
  // Turns by a share of the remaining angle: factor 10 at 0.02 seconds gives 0.2, a fifth each
  // frame, so the turn slows towards its end. The clamp makes a very long frame finish the turn
  // rather than swing past it.
  transform.SetRotation(
      glm::slerp(transform.rotation(), look, std::clamp(factor * dt, 0.0f, 1.0f)));
}

// The point on the floor where a route to the workplace ends, on the side of its body point. With
// the root at (1, 0, 1) and the body point at (1, 0.3, 3) it is (1, 0, 1.4). The height stays that
// of the root.
Vec3 CatWorkCycle::ApproachPoint(const WorkPlace& work) {
  Node* root = work.root.Get();
  if (!root) return Vec3(0.0f);
  const Vec3 base = root->transform().position();
  Node* body = BodyPointOf(work);
  if (!body) return base;
  Vec3 toward = body->transform().position() - base;
  toward.y = 0.0f;
  // A body point straight above the root leaves no direction to step back along.
  if (glm::length(toward) < 1e-5f) return base;
  return base + glm::normalize(toward) * kApproach;
}

// ---- making and placing ----

void CatWorkCycle::Prepare(CatUnit& cat) {
  // The model must exist; it is used without a test. Each component is looked for before it is
  // added, so preparing the same model twice adds nothing a second time.
  Node& root = *cat.root.Get();
  auto* animator = root.GetComponent<engine::Animator>();
  if (!animator) animator = &root.AddComponent<engine::Animator>();
  if (auto controller = CatClips::CatController()) animator->SetController(std::move(controller));
  // A fresh controller starts on foot; a cat loaded already dressed may fly or ride.
  CatAppearance::ApplyMoveMode(cat);
  // After the animator: its look offset goes on top of the pose.
  auto* listener = root.GetComponent<AnimationListener>();
  if (!listener) listener = &root.AddComponent<AnimationListener>();
  listener->Init(&cat);
  // The callback holds this object, so it must not outlive it; Forget removes it.
  listener->onFootStep = [this](CatUnit& walker) { FootStep(walker); };
  auto* agent = root.GetComponent<engine::NavMeshAgent>();
  if (!agent) {
    agent = &root.AddComponent<engine::NavMeshAgent>();
    agent->speed = kAgentSpeed;
    agent->stoppingDistance = kStoppingDistance;
  }
  // Switched on for each route only: a standing cat is placed by hand.
  agent->SetEnabled(false);
}

// Expects cat.work to be set already, because the routine started at the end reads the workplace
// from there and not from this parameter.
void CatWorkCycle::Place(CatUnit& cat, WorkPlace& work, bool isNew) {
  Node& root = *cat.root.Get();
  if (AnimationListener* listener = ListenerOf(cat)) {
    listener->onSetEvent = actions_.GetActionHandler(cat);
    listener->onSpecialMotion = actions_.GetSecondActionHandler(cat);
    listener->onRestMotion = actions_.RestHandler();
    listener->onEyeControl = actions_.EyeHandler();
    const int index = WorkIndexOf(work);
    // Listed workplaces bend the upper spine; for all others the listener keeps the bone it
    // already has.
    if (std::find(kSpineWorks.begin(), kSpineWorks.end(), index) != kSpineWorks.end()) {
      listener->SetSpine();
    }
  }
  // Remembered for later: GoToWork and the rest hang the tool on this bone, and skip the tool when
  // there is none.
  cat.toolBone = CatAppearance::GetToolBone(root);
  // The carrier waits hidden on the carrying bone until GoToWork puts it on its anchor. The local
  // position and rotation are set after the parent because they are relative to it.
  if (Node* carrier = work.carrier.Get()) {
    if (Node* carry = CatAppearance::GetCarryBone(root)) carrier->SetParent(carry, false);
    carrier->transform().SetLocalPosition(Vec3(0.0f));
    carrier->transform().SetLocalRotation(engine::QuatIdentity());
    carrier->SetActive(false);
  }
  // Keeps the cat out of view until EnterStage has chosen its place, which for a new cat may take
  // as long as its reveal stays open.
  root.transform().SetPosition(Vec3(0.0f, kOutOfSightHeight, 0.0f));
  host_.StartRoutine(EnterStage(cat.root, !isNew));
}

void CatWorkCycle::StartBlinking(CatUnit& cat) { host_.StartRoutine(BlinkLoop(cat.root)); }

// Cuts a leaving cat loose. The callbacks go first, so no animation event can reach the cat any
// more. Clearing work also ends the routines that test it at their next lookup, even while the cat
// is still in the list.
void CatWorkCycle::Forget(CatUnit& cat) {
  if (AnimationListener* listener = ListenerOf(cat)) {
    listener->onSetEvent = nullptr;
    listener->onSpecialMotion = nullptr;
    listener->onRestMotion = nullptr;
    listener->onEyeControl = nullptr;
    listener->onFootStep = nullptr;
    listener->Init(nullptr);
  }
  if (engine::NavMeshAgent* agent = AgentOf(cat)) agent->SetEnabled(false);
  // Only a workplace that still names this cat is cleared; one already given to another cat keeps
  // its new unit.
  if (cat.work && cat.work->unit == &cat) cat.work->unit = nullptr;
  if (cat.restWork && cat.restWork->unit == &cat) cat.restWork->unit = nullptr;
  cat.work = nullptr;
  cat.restWork = nullptr;
}

// ---- routines ----

engine::Routine CatWorkCycle::BlinkLoop(Handle<Node> root) {
  services::Random& random = services::Random::Current();
  for (;;) {
    const float delay = random.Range(1.0f, 2.0f);
    // Counted frame by frame, so the loop ends within a frame of the cat leaving and not only when
    // the whole delay is over.
    for (float t = 0.0f; t < delay; t += Dt()) {
      co_await Wait::NextFrame();
      if (!FindCat(root)) co_return;
    }
    CatUnit* cat = FindCat(root);
    if (!cat) co_return;
    if (cat->eyeState == 0 && cat->faceMaterial) {
      cat->faceMaterial->mainTexture = cat->faceTextures[1];
      co_await Wait::Seconds(kBlinkShut);
      cat = FindCat(root);
      if (!cat) co_return;
      // Asked again because the face may have changed while the eyes were shut; putting the open
      // eyes back then would overwrite the new face.
      if (cat->eyeState == 0 && cat->faceMaterial)
        cat->faceMaterial->mainTexture = cat->faceTextures[0];
    }
  }
}

// A loaded cat (direct) is set straight on its place. A new one enters at a random border cell and
// walks.
engine::Routine CatWorkCycle::EnterStage(Handle<Node> root, bool direct) {
  if (!FindCat(root)) co_return;
  if (!direct) {
    co_await Wait::Seconds(0.1);
    // The new cat comes on only once the player has closed its reveal.
    while (UIManager::Instance().IsOpen(UIId::ShowCat)) co_await Wait::Seconds(0.1);
    CatUnit* cat = FindCat(root);
    if (!cat || !cat->work) co_return;
    const std::vector<GridCell>& border = field_.borderCells();
    // Tested first because the random index below needs at least one cell.
    if (border.empty()) {
      engine::LogWarning("Stage: the field has no border cell; the new cat at ",
                         WorkName(*cat->work), " walks from its workplace's front");
      root.Get()->transform().SetPosition(ApproachPoint(*cat->work));
    } else {
      const GridCell cell = border[static_cast<std::size_t>(
          GameManager::Instance().GetRandom(static_cast<int>(border.size())))];
      root.Get()->transform().SetPosition(FieldGrid::CellToWorld(cell));
    }
    // Switched on only once the cat stands at its entry, since at its waiting height there is no
    // mesh for the agent to start from.
    if (engine::NavMeshAgent* agent = AgentOf(*cat)) agent->SetEnabled(true);
    if (engine::Animator* animator = AnimatorOf(*cat))
      animator->CrossFadeInFixedTime(kWalkState, 0.1f);
  }
  co_await GoToWork(root, direct);
  if (CatUnit* cat = FindCat(root)) ArriveAtWork(*cat);
}

// Keeps the agent on its way to the goal and turns the model, while the agent does the moving. It
// returns on arrival but also when the cat or its agent is gone, so callers must look the cat up
// again. Arrival means within the stopping distance, which is why callers finish the last bit with
// MoveToward.
engine::Routine CatWorkCycle::WalkRoute(Handle<Node> root, Vec3 goal, float factor) {
  bool routed = false;
  for (;;) {
    CatUnit* cat = FindCat(root);
    if (!cat) co_return;
    engine::NavMeshAgent* agent = AgentOf(*cat);
    if (!agent) co_return;
    // Done here so that callers need not switch the agent on; switching it off afterwards is up to
    // them.
    if (!agent->isActiveAndEnabled()) agent->SetEnabled(true);
    // A route dropped on the way (the mesh changed under it) is asked for again as well.
    if (!agent->hasPath()) {
      agent->isStopped = false;
      routed = agent->SetDestination(goal);
      if (!routed) {
        // The agent logs the first miss; the cat stays where it is and asks again.
        co_await Wait::Seconds(kRouteRetrySeconds);
        continue;
      }
    }
    if (agent->remainingDistance() <= agent->stoppingDistance) co_return;
    engine::Transform& transform = root.Get()->transform();
    // Faces the next corner of the path rather than the goal, so the cat looks where it walks when
    // the route bends.
    TurnToward(transform, agent->steeringTarget() - transform.position(), factor, Dt());
    co_await Wait::NextFrame();
  }
}

// Puts the cat on its body point, by foot or at once when direct, and sets out its tool and
// carrier. New and loaded cats come through here, and so does a cat returning from a delivery.
engine::Routine CatWorkCycle::GoToWork(Handle<Node> root, bool direct) {
  CatUnit* cat = FindCat(root);
  if (!cat || !cat->work) co_return;
  const AnimHash& hash = AnimHash::Get();
  if (!direct) {
    const Vec3 goal = ApproachPoint(*cat->work);
    if (engine::Animator* animator = AnimatorOf(*cat)) animator->SetBool(hash.Stand, false);
    co_await WalkRoute(root, goal, kWalkTurn);
    cat = FindCat(root);
    if (!cat || !cat->work) co_return;
    // The agent must be off before the steps below, or it and MoveToward would both place the
    // model.
    if (engine::NavMeshAgent* agent = AgentOf(*cat)) {
      agent->isStopped = true;
      agent->ResetPath();
      agent->SetEnabled(false);
    }
    if (engine::Animator* animator = AnimatorOf(*cat)) animator->SetBool(hash.Stand, true);
    for (;;) {
      Node* body = BodyPointOf(*cat->work);
      if (!body) break;
      engine::Transform& transform = root.Get()->transform();
      const Vec3 target = body->transform().position();
      // Kept from before the move, because on the arriving step the new position equals the target
      // and gives no direction.
      const Vec3 before = transform.position();
      const bool there = MoveToward(transform, target, kStepInSpeed, Dt());
      TurnToward(transform, target - before, kWalkTurn, Dt());
      if (there) break;
      co_await Wait::NextFrame();
      cat = FindCat(root);
      if (!cat || !cat->work) co_return;
    }
  }
  WorkPlace& work = *cat->work;
  engine::Transform& transform = root.Get()->transform();
  // Both ways end with the body point's rotation, as TurnToward only left the cat facing its path.
  // Without a body point a walking cat stays where its route ended, and a direct one is put on the
  // workplace's root.
  if (Node* body = BodyPointOf(work)) {
    if (direct) transform.SetPosition(body->transform().position());
    transform.SetRotation(body->transform().rotation());
  } else if (Node* workRoot = work.root.Get(); workRoot && direct) {
    transform.SetPosition(workRoot->transform().position());
  }
  WorkPlaceInfo* info = work.info.Get();
  if (Node* tool = info ? info->tool() : nullptr; tool && cat->toolBone.Get()) {
    tool->SetParent(cat->toolBone.Get(), true);
    MoveLocalTo(*tool, Vec3(0.0f), engine::QuatIdentity(), kToolSpeed);
  }
  // Shows the carrier again, which Place or a finished delivery had hidden, slightly above its
  // anchor and with its resting clip.
  if (Node* anchor = work.carrierAnchor.Get()) {
    if (Node* carrier = work.carrier.Get()) {
      carrier->SetParent(anchor, false);
      carrier->transform().SetLocalPosition({0.0f, 0.1f, 0.0f});
      carrier->transform().SetLocalRotation(engine::QuatIdentity());
      carrier->SetActive(true);
      if (Node* basket = ChildOf(carrier, 0)) {
        if (auto* clips = basket->GetComponent<engine::Animation>())
          clips->Play(stage_art::kCarrierRestClip);
      }
    }
  }
  // From here a new delivery may start; CatDelivery::Start refuses the cat while this is set.
  cat->busy = false;
  // Kitchens stop here: their motion and dish holder are handled by WorkStart_Coroutine.
  if (work.asset && work.asset->type == WorkType::Cooking) co_return;
  co_await BeginWorking(root, direct);
}

engine::Routine CatWorkCycle::BeginWorking(Handle<Node> root, bool direct) {
  if (direct) {
    // Loaded cats do not all work in step.
    co_await Wait::Seconds(services::Random::Current().Range(0.0f, 1.0f));
  } else {
    co_await Wait::NextFrame();
  }
  CatUnit* cat = FindCat(root);
  if (!cat || !cat->work || !cat->work->asset) co_return;
  // Copied into a string of its own because it is used after further waits.
  const std::string reload(cat->work->asset->reloadAnim.Get());
  const int riding = cat->work->asset->riding;
  // A riding cat moves on to the workplace's root while its working motion fades in. The mount
  // motion belongs to code 1 alone and gets one frame before the fade is asked for.
  if (riding > 0) {
    if (engine::Animator* animator = AnimatorOf(*cat); animator && riding == 1)
      animator->Play(kMountState);
    co_await Wait::NextFrame();
    cat = FindCat(root);
    if (!cat || !cat->work) co_return;
    if (engine::Animator* animator = AnimatorOf(*cat)) animator->CrossFadeInFixedTime(reload, 0.5f);
    for (;;) {
      Node* workRoot = cat->work->root.Get();
      if (!workRoot) break;
      if (MoveToward(root.Get()->transform(), workRoot->transform().position(), kRideOnSpeed, Dt()))
        break;
      co_await Wait::NextFrame();
      cat = FindCat(root);
      if (!cat || !cat->work) co_return;
    }
  } else if (engine::Animator* animator = AnimatorOf(*cat)) {
    // A loaded cat is shown already at work, so there is no earlier motion worth blending from; a
    // cat that walked here blends.
    if (direct) {
      animator->Play(reload);
    } else {
      animator->CrossFadeInFixedTime(reload, 0.5f);
    }
  }
  // As long as the fade above, so the holder reaches the hand when the working pose is in place.
  co_await Wait::Seconds(0.5);
  cat = FindCat(root);
  if (!cat || !cat->work) co_return;
  Node* holder = cat->work->itemHolder.Get();
  Node* workRoot = cat->work->root.Get();
  // Moves the holder only while it still hangs under the workplace; one that is already on a bone
  // is left alone.
  if (holder && workRoot && holder->IsChildOf(*workRoot)) {
    if (Node* bone = CatAppearance::GetItemBone(*root.Get())) {
      holder->SetParent(bone, false);
      holder->transform().SetLocalPosition(Vec3(0.0f));
      holder->transform().SetLocalRotation(engine::QuatIdentity());
    }
  }
}

// Called at the end of EnterStage. A cat back from a delivery goes through GoToWork alone, so its
// kitchen does not get a second cooking loop.
void CatWorkCycle::ArriveAtWork(CatUnit& cat) {
  if (!cat.work) return;
  WorkPlace& work = *cat.work;
  if (engine::AudioSource* sound = work.workSound.Get()) sound->SetEnabled(true);
  if (work.asset && work.asset->type == WorkType::Cooking)
    host_.StartRoutine(WorkStart_Coroutine(work.root));
}

// Runs for as long as this cook belongs to this kitchen: dresses the hand, starts the cooking
// motion, then polls the work time and finishes a dish whenever UpdateWorkTime reports one.
engine::Routine CatWorkCycle::WorkStart_Coroutine(Handle<Node> workRoot) {
  WorkPlace* work = FindWork(workRoot);
  if (!work || !work->unit) co_return;
  Ports::Hud().SetWorkTimeUI(*work);
  CatUnit* cat = work->unit;
  if (Node* holder = work->itemHolder.Get()) {
    if (Node* bone = cat->root.Get() ? CatAppearance::GetItemBone(*cat->root.Get()) : nullptr) {
      holder->SetParent(bone, false);
      holder->transform().SetLocalPosition(Vec3(0.0f));
      holder->transform().SetLocalRotation(engine::QuatIdentity());
    }
  }
  if (engine::Animator* animator = AnimatorOf(*cat); animator && work->asset)
    animator->CrossFadeInFixedTime(std::string(work->asset->workAnim.Get()), 0.2f);
  // The loop is tied to the cook it began with. Should the kitchen get another cat, the unit no
  // longer matches and this loop ends, leaving the dishes to the new cat's own loop.
  const Handle<Node> cook = cat->root;
  co_await Wait::NextFrame();
  for (;;) {
    co_await Wait::Seconds(kCookPoll);
    work = FindWork(workRoot);
    cat = FindCat(cook);
    // The cook left the stage (or the kitchen went): nobody finishes dishes here any more.
    if (!work || !cat || work->unit != cat) co_return;
    // A cooked dish not booked yet holds the next one back.
    if (work->onComplete) continue;
    if (!DataManager::Instance().WorkTimer().UpdateWorkTime(*work)) continue;
    FinishDish(*work, *cat);
  }
}

// Shows a finished dish: smoke, the cook's next motion, effects special to some workplaces, and
// the dish itself. Any of these nodes may be absent, so each step tests for its own and the rest
// still run.
void CatWorkCycle::FinishDish(WorkPlace& work, CatUnit& cat) {
  WorkPlaceInfo* info = work.info.Get();
  Node* actionObject = info ? info->actionObject() : nullptr;
  if (auto* smoke = ParticlesOf(ChildOf(actionObject, 0))) smoke->Play();
  // Keeps a delivery from starting in the middle of the finishing motion.
  cat.busy = true;
  if (engine::Animator* animator = AnimatorOf(cat)) animator->SetTrigger(AnimHash::Get().Next);
  if (engine::ParticleSystem* effect = work.workEffect.Get()) effect->Stop();
  Node* tool = info ? info->tool() : nullptr;
  switch (WorkIndexOf(work)) {
    case 0:
    case 7: {
      if (auto* clips = actionObject ? actionObject->GetComponent<engine::Animation>() : nullptr)
        clips->Play();
      Node* flame = ChildOf(tool, 0);
      if (auto* particles = ParticlesOf(flame)) particles->Stop();
      // The sparks are the flame's first child. They take over the flame's seed while both are
      // stopped, before the delayed replay, so both run on the same random sequence.
      if (auto* sparks = ParticlesOf(ChildOf(flame, 0))) {
        sparks->Stop();
        if (auto* particles = ParticlesOf(flame))
          sparks->settings().seed = particles->settings().seed;
      }
      if (flame) {
        // The replay runs later, when the flame may be gone, so it holds a handle and not the
        // node.
        const Handle<Node> flameHandle = flame;
        GameManager::Instance().DoDelayAction([flameHandle] {
          if (auto* particles = ParticlesOf(flameHandle.Get())) particles->Play();
        });
      }
      break;
    }
    case 17: {
      Node* first = ChildOf(tool, 0);
      Node* second = ChildOf(tool, 1);
      // Swaps the tool's two looks, and the delayed action swaps them back two seconds later.
      if (first) first->SetActive(false);
      if (second) second->SetActive(true);
      const Handle<Node> firstHandle = first;
      const Handle<Node> secondHandle = second;
      // Static because only its address is handed on, and it is needed after this function has
      // returned.
      static const Wait revert = Wait::Seconds(kFinishRevert);
      GameManager::Instance().DoDelayAction(
          [firstHandle, secondHandle] {
            if (Node* node = firstHandle.Get()) node->SetActive(true);
            if (Node* node = secondHandle.Get()) node->SetActive(false);
          },
          &revert);
      break;
    }
    default:
      break;
  }
  // The dish is the holder's second child; a holder with fewer children shows nothing.
  if (Node* dish = ChildOf(work.itemHolder.Get(), 1)) dish->SetActive(true);
  DataManager& data = DataManager::Instance();
  Node* catRoot = cat.root.Get();
  // The rain callback is optional, so it is tested before it is called, and the shop is asked only
  // when it rains. The energy appears 0.6 above the cat.
  if (catRoot && isRainy_ && isRainy_() && data.Shop().IsAlreadyPurchase(ShopRow::Umbrella)) {
    data.Offline().GetUmbrellaEnergy(work,
                                     catRoot->transform().position() + Vec3(0.0f, 0.6f, 0.0f));
  }
}

// Returns at once; the movement goes on in a routine of its own, so callers must not expect the
// object to be in place afterwards.
void CatWorkCycle::MoveLocalTo(Node& object, const Vec3& position, const Quat& rotation,
                               float speed) {
  host_.StartRoutine(MoveLocal(&object, position, rotation, speed));
}

// Position and rotation are relative to the parent, so the caller sets the new parent first. The
// position moves at a steady speed, a gap of 1 at speed 4 taking a quarter of a second.
engine::Routine CatWorkCycle::MoveLocal(Handle<Node> object, Vec3 position, Quat rotation,
                                        float speed) {
  for (;;) {
    Node* node = object.Get();
    if (!node) co_return;
    engine::Transform& transform = node->transform();
    const Vec3 gap = position - transform.localPosition();
    const float distance = glm::length(gap);
    const float step = speed * Dt();
    // Also ends at once for a gap of zero, so the division below never meets one. The rotation
    // only eases towards its goal and is usually not there yet, so it is set exactly on arrival.
    if (distance <= step) {
      transform.SetLocalPosition(position);
      transform.SetLocalRotation(rotation);
      co_return;
    }
    transform.SetLocalPosition(transform.localPosition() + gap * (step / distance));
    transform.SetLocalRotation(
        glm::slerp(transform.localRotation(), rotation, std::clamp(kHeldTurn * Dt(), 0.0f, 1.0f)));
    co_await Wait::NextFrame();
  }
}

// All cats share one effect node, which is moved to whichever cat steps. It is placed before it
// plays, so the puff comes from this cat's feet.
void CatWorkCycle::FootStep(CatUnit& cat) {
  Node* effect = footStep_.Get();
  Node* root = cat.root.Get();
  if (!effect || !root) return;
  // Off-screen puffs are not worth their particles; a hidden body makes none either.
  if (auto* body = cat.bodyRenderer.Get(); !body || !body->isActiveAndEnabled()) return;
  effect->transform().SetPosition(root->transform().position());
  if (auto* particles = ParticlesOf(effect)) particles->Play();
}

}  // namespace game
