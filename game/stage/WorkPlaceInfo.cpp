/*
 * Finds the named parts of a workplace model once, on first need, and moves its props while a cat
 * rests there. SetWorkAction picks a start and a finish hook by the kind of work. WorkStart raises
 * hookRunning_ and runs the first; WorkFinish runs the second and then waits frame by frame until
 * the flag drops, so a finish hook must see to it that hookRunning_ is cleared. The prop hooks
 * clear it at once, while the armchair's hook leaves that to WalkBack, which runs as a routine
 * over many frames.
 */
#include "game/stage/WorkPlaceInfo.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderable.h"
#include "game/shell/GameManager.h"
#include "game/stage/CatDouble.h"
#include "game/stage/CatUnit.h"
#include "game/stage/StageArtNames.h"
#include "game/stage/motion/AnimationSpeed.h"

namespace game {
namespace {

// Null for an empty name, and also when the match is root itself, so a model that shares its name
// with one of its parts is not mistaken for that part.
engine::Node* Named(engine::Node& root, const std::string& name) {
  if (name.empty()) return nullptr;
  engine::Node* found = root.FindInTree(name);
  return found == &root ? nullptr : found;
}

// The rotation that looks along the horizontal part of to - from; none when straight above.
bool FaceHorizontally(engine::Transform& transform, const engine::Vec3& target) {
  engine::Vec3 along = target - transform.position();
  along.y = 0.0f;
  // The test is on the squared length: 1e-8 means nearer than 0.0001 units. With no usable
  // direction the rotation stays as it was.
  if (glm::dot(along, along) < 1e-8f) return false;
  transform.LookAt(transform.position() + along);
  return true;
}

// One frame of a walk: true once there.
bool StepToward(engine::Transform& transform, const engine::Vec3& target, float speed) {
  const engine::Vec3 from = transform.position();
  const engine::Vec3 gap = target - from;
  const float distance = glm::length(gap);
  const float step = speed * engine::Time::deltaTime();
  // Snapping to the target keeps a long frame from overshooting it: at speed 2 and a frame of 0.02
  // s the step is 0.04, so a gap of 0.03 ends the walk and a gap of 1 shrinks to 0.96. The second
  // test keeps the division below away from a gap of almost nothing when the frame time is zero.
  if (distance <= step || distance < 1e-6f) {
    transform.SetPosition(target);
    return true;
  }
  transform.SetPosition(from + gap * (step / distance));
  return false;
}

}  // namespace

// Only the names are copied. The handles, the resolved mark and the hooks start empty, because the
// hooks capture the `this` of the object they were made for; a copy therefore needs its own
// SetWorkAction call.
WorkPlaceInfo::WorkPlaceInfo(const WorkPlaceInfo& other)
    : engine::Component(other),
      toolName(other.toolName),
      seatName(other.seatName),
      actionObjectName(other.actionObjectName),
      propName(other.propName) {}

void WorkPlaceInfo::Awake() {
  // A template being read wakes its parts before their children exist; those resolve on use.
  if (node().ChildCount() > 0) Resolve();
}

void WorkPlaceInfo::Resolve() {
  if (resolved_) return;
  // Never cleared again, so a part that is missing at this moment stays missing, even if a child
  // of that name is added later.
  resolved_ = true;
  engine::Node& root = node();
  if (root.ChildCount() > 0) bodyPoint_ = root.GetChild(0);
  tool_ = Named(root, toolName);
  // The tool's local pose and parent are recorded as its home here, so nothing may move the tool
  // before the first resolve.
  if (engine::Node* tool = tool_.Get()) {
    toolPos_ = tool->transform().localPosition();
    toolRot_ = tool->transform().localRotation();
    toolParent_ = tool->parent();
  }
  seat_ = Named(root, seatName);
  actionObject_ = Named(root, actionObjectName);
  prop_ = Named(root, propName);
  if (engine::Node* prop = prop_.Get())
    propAnim_ = prop->GetComponentInChildren<AnimationSpeed>(true);
}

engine::Node* WorkPlaceInfo::bodyPoint() {
  Resolve();
  return bodyPoint_.Get();
}
engine::Node* WorkPlaceInfo::tool() {
  Resolve();
  return tool_.Get();
}
const engine::Vec3& WorkPlaceInfo::toolPos() {
  Resolve();
  return toolPos_;
}
const engine::Quat& WorkPlaceInfo::toolRot() {
  Resolve();
  return toolRot_;
}
// For kind 24 this is the spot made by SetWorkAction, not the parent the tool has in the model.
engine::Node* WorkPlaceInfo::toolParent() {
  Resolve();
  return toolParent_.Get();
}
engine::Node* WorkPlaceInfo::seat() {
  Resolve();
  return seat_.Get();
}
engine::Node* WorkPlaceInfo::actionObject() {
  Resolve();
  return actionObject_.Get();
}
engine::Node* WorkPlaceInfo::prop() {
  Resolve();
  return prop_.Get();
}
AnimationSpeed* WorkPlaceInfo::propAnim() {
  Resolve();
  return propAnim_.Get();
}

void WorkPlaceInfo::SetWorkAction(int workIndex) {
  Resolve();
  // Cleared first, so that a kind without hooks does not keep those of an earlier call.
  startHook_ = nullptr;
  finishHook_ = nullptr;
  switch (workIndex) {
    case 15:
    case 20:
      startHook_ = [this](CatUnit& cat) { PropAnimStart(cat); };
      finishHook_ = [this](CatUnit& cat) { PropAnimFinish(cat); };
      break;
    case 24: {
      startHook_ = [this](CatUnit& cat) { ToolStart(cat); };
      finishHook_ = [this](CatUnit& cat) { ToolFinish(cat); };
      // The double walks to where the reading happens; the tool waits for it there.
      engine::Node& spot = engine::Node::Create(kDoubleSpotName, &node());
      // The spot takes the double's pose before any walk: WalkOut moves the double to the seat and
      // needs this place as its goal.
      if (engine::Node* double_ = actionObject_.Get()) {
        spot.transform().SetPosition(double_->transform().position());
        spot.transform().SetRotation(double_->transform().rotation());
        // A model names only the place of its double; the look-alike is a copy of the cat.
        engine::Resources& resources = engine::Resources::Get();
        if (double_->ChildCount() == 0 && resources.Has(stage_art::kCatTemplate)) {
          resources.Instantiate(stage_art::kCatTemplate, double_);
        }
      } else {
        engine::LogWarning(DebugName(), ": the armchair has no second cat to walk off");
      }
      // Holds only because Resolve has already run above and runs once; a later resolve would put
      // the model's parent back.
      toolParent_ = &spot;
      break;
    }
    case 26:
      startHook_ = [this](CatUnit& cat) { HidePropDelayed(cat); };
      finishHook_ = [this](CatUnit& cat) { ShowPropRandomTile(cat); };
      break;
    default:
      break;
  }
}

void WorkPlaceInfo::WorkStart(CatUnit& cat) {
  // Raised even when there is no start hook; WorkFinish lowers it for kinds without a finish hook.
  hookRunning_ = true;
  if (startHook_) startHook_(cat);
}

engine::Routine WorkPlaceInfo::WorkFinish(CatUnit& cat) {
  if (!finishHook_) {
    hookRunning_ = false;
    co_return;
  }
  finishHook_(cat);
  while (hookRunning_) co_await engine::Wait::NextFrame();
}

void WorkPlaceInfo::PropPlay(int index, float fadeSeconds) {
  AnimationSpeed* player = propAnim();
  if (!player) return;
  if (fadeSeconds > 0.0f) {
    player->AnimCrossFade(index, fadeSeconds);
  } else {
    player->AnimPlay(index);
  }
}

void WorkPlaceInfo::PropAnimStart(CatUnit& /*cat*/) { PropPlay(0, kPropFade); }

void WorkPlaceInfo::PropAnimFinish(CatUnit& /*cat*/) {
  PropPlay(1, kPropFade);
  hookRunning_ = false;
}

void WorkPlaceInfo::ToolStart(CatUnit& cat) {
  // A walk back that is still under way has to end first, or two routines would move the same
  // double.
  StopRoutine(walk_);
  walk_ = StartRoutine(WalkOut(cat));
  PropPlay(0, 0.0f);
}

void WorkPlaceInfo::ToolFinish(CatUnit& cat) {
  StopRoutine(walk_);
  walk_ = StartRoutine(WalkBack(cat.root));
  PropPlay(1, 0.0f);
}

engine::Routine WorkPlaceInfo::WalkOut(CatUnit& cat) {
  // The cat is only looked at through its object from here on: a cat taken off the stage
  // meanwhile leaves its double standing.
  CatUnit* const unit = &cat;
  const engine::Handle<engine::Node> catRoot = cat.root;
  if (engine::Node* root = catRoot.Get()) {
    // Hides the cat by lowering it 4 units instead of switching it off; WalkBack undoes this by
    // setting it on the seat.
    root->transform().Translate(engine::Vec3(0.0f, -kSinkDepth, 0.0f));
  }
  co_await GameManager::wait0_5;
  engine::Node* double_ = actionObject_.Get();
  engine::Node* seat = seat_.Get();
  engine::Node* spot = toolParent_.Get();
  if (!double_ || !spot) co_return;
  engine::Transform& walker = double_->transform();
  if (seat) {
    const engine::Vec3 at = seat->transform().position();
    // Only the seat's x and z count: the double starts on the ground at height 0, not at the
    // height of the cushion.
    walker.SetPosition(engine::Vec3(at.x, 0.0f, at.z));
  }
  FaceHorizontally(walker, spot->transform().position());
  double_->SetActive(true);
  co_await engine::Wait::NextFrame();
  // The nodes can vanish during a wait, so the handles are tested again before the plain pointers
  // and the walker reference are used.
  if (!actionObject_ || !toolParent_) co_return;
  CatDouble* look = nullptr;
  for (engine::Component* part : double_->GetComponentsInChildren<engine::Component>(true)) {
    if ((look = dynamic_cast<CatDouble*>(part)) != nullptr) break;
  }
  if (look && catRoot) look->SetTargetUnit(*unit);
  engine::Animator* animator = double_->GetComponentInChildren<engine::Animator>(true);
  if (animator) animator->Play(kDoubleWalkState);
  // The handle tests must stay in front of StepToward, which touches the nodes. At kDoubleSpeed 2
  // a path of 3 units takes 1.5 seconds.
  while (actionObject_ && toolParent_ &&
         !StepToward(walker, toolParent_->transform().position(), kDoubleSpeed)) {
    co_await engine::Wait::NextFrame();
  }
  if (!actionObject_) co_return;
  if (look) look->SetSpecialMotion(false);
  if (animator) animator->CrossFadeInFixedTime(kDoubleWorkState, 0.1f);
}

// Takes the cat's node as a handle, since the cat may be gone before the double is home. Without a
// double or a seat the walk is skipped, but the flag still drops, so WorkFinish does not wait
// forever.
engine::Routine WorkPlaceInfo::WalkBack(engine::Handle<engine::Node> catRoot) {
  engine::Node* double_ = actionObject_.Get();
  engine::Node* seat = seat_.Get();
  if (double_ && seat) {
    engine::Transform& walker = double_->transform();
    FaceHorizontally(walker, seat->transform().position());
    if (auto* animator = double_->GetComponentInChildren<engine::Animator>(true)) {
      animator->Play(kDoubleWalkState);
    }
    while (actionObject_ && seat_ &&
           !StepToward(walker, seat_->transform().position(), kDoubleSpeed)) {
      co_await engine::Wait::NextFrame();
    }
    if (engine::Node* arrived = actionObject_.Get()) arrived->SetActive(false);
  }
  co_await GameManager::wait0_5;
  // No wait follows, so the cat is back on its seat before WorkFinish gets to look at the flag
  // again.
  hookRunning_ = false;
  engine::Node* root = catRoot.Get();
  if (root && seat_) root->transform().SetPosition(seat_->transform().position());
}

void WorkPlaceInfo::HidePropDelayed(CatUnit& /*cat*/) {
  // The delayed action captures the handle and not `this`, so it does not depend on this component
  // still existing when it runs.
  const engine::Handle<engine::Node> prop = prop_;
  GameManager::Instance().DoDelayAction(
      [prop] {
        if (engine::Node* shown = prop.Get()) shown->SetActive(false);
      },
      &GameManager::wait6);
}

void WorkPlaceInfo::ShowPropRandomTile(CatUnit& /*cat*/) {
  if (engine::Node* prop = prop_.Get()) {
    prop->SetActive(true);
    engine::Node* cover = prop->ChildCount() > 1 ? prop->GetChild(1) : nullptr;
    auto* renderer = cover ? cover->GetComponent<engine::Renderable>() : nullptr;
    if (renderer && renderer->material()) {
      // One quarter of the cover's texture, drawn anew each time; its own material, so other
      // bean bags keep theirs.
      const GameManager& random = GameManager::Instance();
      // Each draw picks one half of an axis: draws of 1 and 0 give an offset of (0.5, 0).
      const float a = static_cast<float>(random.GetRandom(2));
      const float b = static_cast<float>(random.GetRandom(2));
      auto own = std::make_shared<engine::Material>(*renderer->material());
      own->SetVector(kTextureOffset, engine::Vec4(0.5f * a, 0.5f * b, 0.0f, 0.0f));
      renderer->SetMaterial(std::move(own));
    }
  }
  PropPlay(0, 0.0f);
  hookRunning_ = false;
}

}  // namespace game
