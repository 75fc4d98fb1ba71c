/*
 * Adds live motion on top of the showcase cat's clips. Routines, touch calls and feeding only
 * write targets and flags into state_; LateUpdate then eases the current angles towards those
 * targets and turns the head, neck, spine and cheek bones. Each turn is remembered in turned_ and
 * taken back the next frame if no clip has rewritten the bone. While state_.special is set,
 * touches, new rest poses and cheek twitches are held off, which is how a meal keeps the head to
 * itself. The head routine first starts from ResetPosition or SetTargetUnit, not from
 * SetSampleBody.
 */
#include "game/stage/SampleMotion.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderable.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/stage/AnimHash.h"
#include "game/stage/CatAppearance.h"
#include "game/stage/CatUnit.h"
#include "game/stage/StageArtNames.h"
#include "services/random/Random.h"

namespace game {
namespace {

// Indexes into turned_; LateUpdate fills in the bones by these names each frame.
enum Turned { kHead, kNeck, kSpine, kCheek1, kCheek0 };
// Indexes into restPositions_, in the same order as the rested array in Awake.
enum Rest { kLeftSide, kRightSide, kBase };

// Children of the head bone.
constexpr std::size_t kEarLeft = 1;
constexpr std::size_t kEarRight = 2;
constexpr std::size_t kCheek = 3;

// The rig's bones lie along the world: the turn the motion calls "right" is our yaw, "forward" our
// pitch and "up" our roll. The showcase faces the camera, so a positive turn goes to screen right.
engine::Vec3 RigEuler(float right, float forward, float up) {
  // For example, right 30 and forward 10 give the Euler angles (-10, -30, 0).
  return engine::Vec3(-forward, -right, -up);
}

// Follows child indexes down from a node. A null start or an index with no child gives null, so
// results can be fed into another call without a check in between.
engine::Node* ChildPath(engine::Node* from, std::initializer_list<std::size_t> path) {
  engine::Node* node = from;
  for (const std::size_t index : path) {
    if (!node || index >= node->ChildCount()) return nullptr;
    node = node->GetChild(index);
  }
  return node;
}

// The clamp matters on long frames: a factor of 3.2 lands on the target instead of swinging far
// past it.
float Lerp(float from, float to, float t) { return from + (to - from) * std::clamp(t, 0.0f, 1.0f); }

// Moves at a constant pace and lands exactly on the target once it is within one step, so it never
// jitters around it.
float MoveTowards(float from, float to, float step) {
  if (std::abs(to - from) <= step) return to;
  return from + (to > from ? step : -step);
}

bool Same(const engine::Quat& a, const engine::Quat& b) {
  // A quaternion and its negative are the same rotation, so the sign of the dot product is
  // dropped.
  return std::abs(glm::dot(a, b)) > 1.0f - 1e-7f;
}

// The body's and the face's own materials: the template's are shared by every copy.
std::shared_ptr<engine::Material> OwnMaterial(engine::Renderable* renderer) {
  // Gives null for a missing renderer or material; callers test the result before writing to it.
  if (!renderer || !renderer->material()) return nullptr;
  auto own = std::make_shared<engine::Material>(*renderer->material());
  renderer->SetMaterial(own);
  return own;
}

}  // namespace

// Finds the bones by their place in the rig. The rest positions are read here, before LateUpdate
// shifts these bones, and later shifts are always counted from them.
void SampleMotion::Awake() {
  own_ = &node();
  spine_ = ChildPath(&node(), {0, 0, 0});
  neck_ = ChildPath(spine_.Get(), {2});
  rightSide_ = ChildPath(spine_.Get(), {1});
  leftSide_ = ChildPath(spine_.Get(), {0});
  base_ = ChildPath(&node(), {0});
  const std::array<engine::Node*, 3> rested = {leftSide_.Get(), rightSide_.Get(), base_.Get()};
  for (std::size_t i = 0; i < rested.size(); ++i) {
    if (rested[i]) restPositions_[i] = rested[i]->transform().localPosition();
  }
}

// Keeps its own copy of the body, so later changes to the caller's copy arrive only through
// UseBody. The cheek routine restarts because it looks up the cheek bones once, at its start.
void SampleMotion::SetSampleBody(const CatBody& body) {
  body_ = body;
  RestartBlink();
  RestartCheek();
}

void SampleMotion::SetTargetUnit(const CatUnit& cat) {
  // The parts are looked up and given their own materials on the first call; a body material
  // already in place means that this is done.
  if (!body_.bodyMaterial) {
    engine::Node& root = node();
    body_.bodyTrans = &root;
    engine::Node* bodyNode = ChildPath(&root, {1});
    auto* renderer = bodyNode ? bodyNode->GetComponent<engine::SkinnedMeshRenderer>() : nullptr;
    body_.bodyMaterial = OwnMaterial(renderer);
    body_.head = CatAppearance::GetHead(root);
    if (engine::Node* head = body_.head.Get()) {
      body_.earLeft = ChildPath(head, {kEarLeft});
      body_.earRight = ChildPath(head, {kEarRight});
      engine::Node* face = head->FindInTree(stage_art::kCatFace);
      body_.faceMaterial = OwnMaterial(face ? face->GetComponent<engine::Renderable>() : nullptr);
    }
    body_.eyeTextures = {};
    RestartCheek();
  }
  // Special stays on for this model: it takes no touches, draws no rest poses and doesn't twitch,
  // but it still blinks.
  state_.special = true;
  const AnimHash& hash = AnimHash::Get();
  const engine::SkinnedMeshRenderer* catRenderer = cat.bodyRenderer.Get();
  if (body_.bodyMaterial && catRenderer && catRenderer->material()) {
    body_.bodyMaterial->mainTexture = catRenderer->material()->mainTexture;
  }
  const float fat = cat.asset ? static_cast<float>(cat.asset->fatFactor) : 0.0f;
  if (body_.bodyMaterial) body_.bodyMaterial->SetFloat(hash.Fat, fat);
  if (body_.faceMaterial) body_.faceMaterial->SetFloat(hash.Fat, fat);
  engine::Node* head = body_.head.Get();
  const engine::Node* catHead = cat.head.Get();
  if (head && catHead) {
    head->transform().SetLocalScale(catHead->transform().localScale());
    if (head->parent() && catHead->parent()) {
      // The head's parent carries the breed's neck length, so its scale is copied along with the
      // head's.
      head->parent()->transform().SetLocalScale(catHead->parent()->transform().localScale());
    }
    engine::Node* cheek = ChildPath(head, {kCheek});
    const engine::Node* catCheek = ChildPath(const_cast<engine::Node*>(catHead), {kCheek});
    if (cheek && catCheek) cheek->transform().SetLocalScale(catCheek->transform().localScale());
  }
  body_.eyeTextures = cat.faceTextures;
  if (body_.faceMaterial) body_.faceMaterial->mainTexture = body_.eyeTextures[0];
  if (cat.asset) {
    const engine::Vec3 ears(cat.asset->earSizeX.Get(), cat.asset->earSizeY.Get(),
                            cat.asset->earSizeZ.Get());
    for (engine::Node* ear : {body_.earLeft.Get(), body_.earRight.Get()}) {
      if (ear) ear->transform().SetLocalScale(ears);
    }
  }
  RestartHead();
  RestartBlink();
}

// Ends a touch and starts the head routine afresh, whose first pass jumps straight to a new rest
// pose. A special cat keeps its eye picture, so a meal's face is not disturbed.
void SampleMotion::ResetPosition() {
  state_.touching = 0;
  if (!state_.special) {
    state_.touchOffset = 0.0f;
    EyeControl(0);
  }
  RestartHead();
  // Angle and target get the same draw, so the cheek starts in place instead of creeping there.
  state_.twitchTarget = state_.twitchAngle = DrawTwitch();
}

void SampleMotion::TouchOn(const engine::Vec2& screenPoint) {
  engine::Node* own = own_.Get();
  const engine::Camera* camera = touchCamera_.Get();
  if (state_.special || !body_.head || !own || !camera) return;
  const engine::Vec3 at = own->transform().position();
  // The depth of the cat along the camera's view puts the screen point on the plane through the
  // cat, so dx and dy are world distances from it.
  const float depth = glm::dot(at - camera->transform().position(), camera->transform().forward());
  const engine::Vec3 w = camera->ScreenToWorldPoint(engine::Vec3(screenPoint, depth));
  // A finger more than 0.2 below the root counts as no touch.
  if (w.y < at.y - 0.2f) {
    TouchOff();
    return;
  }
  const float dx = w.x - at.x;
  // The reach is capped at 0.12, which LateUpdate turns into 24 degrees. With dx = -0.3 the offset
  // is 0.12 and the side -1.
  state_.touchOffset = std::min(std::abs(dx), 0.12f);
  state_.touchSide = dx > 0.0f ? 1 : -1;
  const float dy = w.y - at.y;
  // With dy = 0.25 the tilt is 20 degrees; from 0.35 up it stays at 40.
  state_.touchTilt = std::clamp((dy - 0.15f) * 200.0f, -40.0f, 40.0f);
  // This sets how far the neck goes along with the head: fully at dy = 0, a quarter at 0.25, and
  // the opposite way above a third.
  state_.touchFactor = std::clamp(1.0f - 3.0f * dy, -1.0f, 1.0f);
  state_.touching = 1;
}

// Only the targets change here; LateUpdate eases the head back to its rest pose. It does nothing
// while special is set.
void SampleMotion::TouchOff() {
  if (state_.special) return;
  state_.touching = 0;
  state_.touchOffset = 0.0f;
  EyeControl(0);
}

void SampleMotion::PortraitMotion() {
  if (!state_.special) TouchOff();
  state_.headRight = state_.restRight = 0.0f;
  state_.headForward = state_.restForward = 0.0f;
  // A special cat skipped TouchOff above, so its eyes are set here.
  EyeControl(0);
  state_.twitchAngle = 0.0f;
  // Straight bones: every turn this component added comes off.
  TakeBackOffsets();
}

void SampleMotion::EyeControl(int eyeState) {
  // The state is recorded even when there is no picture for it, in which case the face keeps its
  // last one. Any state but 0 and 1 also suspends blinking until it is set back.
  state_.eyeState = eyeState;
  if (eyeState < 0 || eyeState >= static_cast<int>(body_.eyeTextures.size())) return;
  if (body_.faceMaterial) {
    body_.faceMaterial->mainTexture = body_.eyeTextures[static_cast<std::size_t>(eyeState)];
  }
}

void SampleMotion::RestoreState(const State& state) {
  state_ = state;
  // The face's texture is not part of State, so it has to be set again from the eye state.
  EyeControl(state.eyeState);
}

bool SampleMotion::IsFeeding() const {
  // A set handle alone doesn't mean that the meal is still going on, so the scheduler is asked.
  return feed_ && node().scene().world().routines().IsRunning(feed_);
}

// A second meal cuts the first one short and starts over; the animator goes back to idle first.
void SampleMotion::Feed(float size) {
  if (IsFeeding()) {
    if (engine::Animator* animator = body_.animator.Get()) animator->Play(kIdleState);
    StopRoutine(feed_);
  }
  feed_ = StartRoutine(FeedRoutine(size));
}

engine::Routine SampleMotion::FeedRoutine(float size) {
  state_.restForward = state_.restRight = 0.0f;
  // TouchOff must come before special is set, since it returns at once for a special cat and the
  // touch would stay on.
  TouchOff();
  state_.special = true;
  co_await engine::Wait::NextFrame();
  if (engine::Animator* animator = body_.animator.Get()) {
    animator->CrossFadeInFixedTime(size < 1.0f ? kEatSmallState : kEatLargeState, 0.1f);
  }
  EyeControl(0);
  co_await engine::Wait::Seconds(1.0);
  if (size >= 1.0f) {
    // A long neck bends less to a big fish. The breed's neck length is on the head's parent.
    engine::Node* head = body_.head.Get();
    engine::Node* neck = head && head->parent() ? head->parent() : neck_.Get();
    const float neckScale = neck ? neck->transform().localScale().x : 1.0f;
    // With a neck scale of 1.4 this gives -6 degrees, with 1 it gives 0.
    state_.restForward = (1.0f - neckScale) * 15.0f;
    EyeControl(2);
  }
  // Together with the second above, a meal takes about 3.4 seconds.
  for (double waited = 0.0; waited < 2.4;) {
    co_await engine::Wait::NextFrame();
    waited += engine::Time::deltaTime();
  }
  state_.special = false;
  // A new pose is drawn now, as the head routine may be up to 2 seconds from its next draw.
  DrawRest();
  EyeControl(0);
}

engine::Routine SampleMotion::TwinkleSampleCat() {
  for (;;) {
    co_await engine::Wait::Seconds(services::Random::Current().GetRandom(2) == 0 ? 2.0 : 3.0);
    // State 1 is let in as well: a restart in mid-blink leaves it behind, and this blink then ends
    // at 0.
    if (state_.eyeState == 0 || state_.eyeState == 1) {
      EyeControl(1);
      co_await engine::Wait::Seconds(0.1);
      EyeControl(0);
    }
  }
}

engine::Routine SampleMotion::HeadRoutine() {
  for (bool first = true;; first = false) {
    if (!state_.special) {
      DrawRest();
      // The first pass jumps to the pose, later ones are eased in by LateUpdate. A special cat
      // uses up its first pass without a jump.
      if (first) {
        state_.headForward = state_.restForward;
        state_.headRight = state_.restRight;
      }
    }
    co_await engine::Wait::Seconds(services::Random::Current().Range(0.6f, 2.0f));
  }
}

engine::Routine SampleMotion::CheekRoutine() {
  FindCheek();
  for (;;) {
    state_.twitchTarget = DrawTwitch();
    co_await engine::Wait::Seconds(1.0);
  }
}

void SampleMotion::DrawRest() {
  services::Random& random = services::Random::Current();
  state_.restForward = static_cast<float>(random.Range(-10, 30));
  state_.restRight = static_cast<float>(random.Range(-60, 60));
}

float SampleMotion::DrawTwitch() const {
  // Draws from -5 to 0 all become 0, so the cheek often stays still for a whole second.
  return static_cast<float>(std::max(services::Random::Current().Range(-5, 3), 0));
}

void SampleMotion::FindCheek() {
  engine::Node* cheek = body_.head ? ChildPath(body_.head.Get(), {kCheek}) : nullptr;
  cheek1_ = ChildPath(cheek, {1});
  cheek0_ = ChildPath(cheek, {0});
}

void SampleMotion::RestartHead() {
  StopRoutine(head_);
  head_ = StartRoutine(HeadRoutine());
}

void SampleMotion::RestartBlink() {
  StopRoutine(blink_);
  blink_ = StartRoutine(TwinkleSampleCat());
}

void SampleMotion::RestartCheek() {
  // One cheek routine at a time: a second would draw twice as many twitches.
  StopRoutine(cheek_);
  cheek_ = StartRoutine(CheekRoutine());
}

void SampleMotion::OnAnimationEvent(const engine::AnimationEvent& event) {
  // SetEvent, SpecialMotion, RestMotion and FootStep belong to the stage cats' work.
  if (event.functionName == "EyeControl") EyeControl(event.intParameter);
}

void SampleMotion::TakeBack(Offset& offset) {
  engine::Node* bone = offset.bone.Get();
  // If a clip has rewritten the bone since, the saved rotation is out of date, and putting it back
  // would undo the clip's pose.
  if (offset.applied && bone && Same(bone->transform().localRotation(), offset.after)) {
    bone->transform().SetLocalRotation(offset.before);
  }
  offset.applied = false;
}

void SampleMotion::TakeBackOffsets() {
  for (Offset& offset : turned_) TakeBack(offset);
}

void SampleMotion::Turn(Offset& offset, const engine::Vec3& localEuler) {
  engine::Node* bone = offset.bone.Get();
  if (!bone) return;
  engine::Transform& t = bone->transform();
  offset.before = t.localRotation();
  // Multiplying on the right turns the bone about its own axes.
  t.SetLocalRotation(t.localRotation() * engine::QuatFromEuler(localEuler));
  offset.after = t.localRotation();
  offset.applied = true;
}

void SampleMotion::TurnWorld(Offset& offset, float angle) {
  engine::Node* bone = offset.bone.Get();
  if (!bone) return;
  engine::Transform& t = bone->transform();
  // Local rotations are saved even though the turn is about the world's z axis, because TakeBack
  // compares and restores local ones.
  offset.before = t.localRotation();
  t.SetRotation(engine::QuatFromEuler(engine::Vec3(0.0f, 0.0f, angle)) * t.rotation());
  offset.after = t.localRotation();
  offset.applied = true;
}

void SampleMotion::LateUpdate() {
  engine::Node* own = own_.Get();
  engine::Node* head = body_.head.Get();
  if (!own || !head || own->transform().position().y > kFrozenAbove) return;
  // This comes before the bones are assigned, so that a turn is taken off the bone it was put on
  // even when the body has changed.
  TakeBackOffsets();
  turned_[kHead].bone = head;
  turned_[kNeck].bone = neck_;
  turned_[kSpine].bone = spine_;
  turned_[kCheek1].bone = cheek1_;
  turned_[kCheek0].bone = cheek0_;

  const float dt = engine::Time::deltaTime();
  // At 60 frames a second this is about 0.13 of the remaining way per frame, and twice that under
  // a finger.
  float a = 8.0f * dt;
  float neckRightTarget = 0.0f;
  float neckUpTarget = 0.0f;
  State& s = state_;
  if (s.touching) {
    const float side = s.touchOffset * (static_cast<float>(s.touchSide) * 200.0f);
    a *= 2.0f;
    const float yaw = own->transform().eulerAngles().y;
    s.headUp = Lerp(s.headUp, side, a);
    s.headForward = Lerp(s.headForward, s.touchTilt, a);
    // At full reach the head turns 36 degrees, plus however far the model's yaw is from 180.
    s.headRight = Lerp(s.headRight, 1.5f * side + (yaw - 180.0f), a);
    neckRightTarget = side * s.touchFactor;
    neckUpTarget = -0.8f * side;
  } else {
    s.headUp = Lerp(s.headUp, 0.0f, a);
    s.headForward = Lerp(s.headForward, s.restForward, a);
    s.headRight = Lerp(s.headRight, s.restRight, a);
  }
  // Without a touch both targets are 0, so the neck straightens at the same easing pace as the
  // head.
  s.neckRight = Lerp(s.neckRight, neckRightTarget, a);
  s.neckUp = Lerp(s.neckUp, neckUpTarget, a);

  Turn(turned_[kHead], RigEuler(0.0f, 0.0f, s.headUp));
  if (engine::Node* bone = turned_[kHead].bone.Get()) {
    engine::Transform& t = bone->transform();
    t.SetLocalRotation(t.localRotation() * engine::QuatFromEuler(RigEuler(s.headRight, 0, 0)) *
                       engine::QuatFromEuler(RigEuler(0, s.headForward, 0)));
    // The stored result must include the extra turns. Otherwise TakeBack would take the bone for
    // one rewritten by a clip, and the turns would pile up.
    turned_[kHead].after = t.localRotation();
  }
  Turn(turned_[kNeck], RigEuler(s.neckRight, 0.0f, 0.0f));
  if (engine::Node* bone = turned_[kNeck].bone.Get()) {
    engine::Transform& t = bone->transform();
    t.SetLocalRotation(t.localRotation() * engine::QuatFromEuler(RigEuler(0, 0, s.neckUp)));
    turned_[kNeck].after = t.localRotation();
  }
  // The spine follows with three tenths of the neck's turn: 24 degrees there are 7.2 here.
  Turn(turned_[kSpine], RigEuler(0.3f * s.neckRight, 0.0f, 0.0f));
  if (engine::Node* bone = turned_[kSpine].bone.Get()) {
    engine::Transform& t = bone->transform();
    t.SetLocalRotation(t.localRotation() * engine::QuatFromEuler(RigEuler(0, 0, 0.3f * s.neckUp)));
    turned_[kSpine].after = t.localRotation();
  }

  const engine::Vec3 right(1.0f, 0.0f, 0.0f);
  if (engine::Node* bone = base_.Get()) {
    // Positions are set from the rest position, never added to the current one, so they can't
    // drift. A roll of -19.2 moves the base by +0.0192 and the two sides by 0.0096 in opposite
    // directions.
    bone->transform().SetLocalPosition(restPositions_[kBase] - right * (s.neckUp * 0.001f));
  }
  if (engine::Node* bone = leftSide_.Get()) {
    bone->transform().SetLocalPosition(restPositions_[kLeftSide] - right * (s.neckUp * 0.0005f));
  }
  if (engine::Node* bone = rightSide_.Get()) {
    bone->transform().SetLocalPosition(restPositions_[kRightSide] + right * (s.neckUp * 0.0005f));
  }

  if (!s.special) {
    // At 6 units a second, a twitch of 2 takes a third of a second and turns the two bones by -6
    // and 14 degrees.
    s.twitchAngle = MoveTowards(s.twitchAngle, s.twitchTarget, 6.0f * dt);
    TurnWorld(turned_[kCheek1], -3.0f * s.twitchAngle);
    TurnWorld(turned_[kCheek0], 7.0f * s.twitchAngle);
  }
}

}  // namespace game
