/*
 * Runs one balloon through repeated flights: Setup gathers the parts once, and every OnEnable
 * resets position, taps, age and mouse for a new pass. LateUpdate moves it along direction_ at
 * speed_, and what it does with the speed depends on being in view and on leaving_. OnBalloonTap
 * pays income and changes those same fields, so a tap shows its effect on motion in the next
 * LateUpdate. The flight ends when the node deactivates itself out of view.
 */
#include "game/stage/Balloon.h"

#include <algorithm>
#include <utility>

#include "engine/anim/Animation.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/data/DataManager.h"
#include "game/data/InitConstants.h"
#include "game/data/MissionType.h"
#include "game/data/QuestType.h"
#include "game/shell/GameManager.h"
#include "game/shell/UIManager.h"
#include "game/stage/BalloonMouse.h"
#include "game/stage/EventObject.h"
#include "game/stage/SwayMotion.h"

namespace game {
namespace {

using engine::Vec3;

const Vec3 kBasketRest{-0.24f, 0.0f, 0.0f};
const Vec3 kMouseSeat{0.0f, 0.2f, 0.0f};
const Vec3 kMouseSeatEuler{-90.0f, 0.0f, -90.0f};
// How far past the view's edge the balloon still shows a part of itself.
constexpr float kViewMargin = 0.08f;

// Moves value by at most step and stops exactly on target, from either side.
float MoveTowards(float value, float target, float step) {
  if (value < target) return std::min(value + step, target);
  return std::max(value - step, target);
}

}  // namespace

void Balloon::Setup(const engine::Node* mouseTemplate, MouseRun mouseRun) {
  mouseRun_ = std::move(mouseRun);
  engine::Node& self = node();
  basket_ = self.FindInTree(kBasketName);
  if (engine::Node* effect = self.FindInTree(kTapEffectName)) {
    tapEffect_ = effect->GetComponent<engine::ParticleSystem>();
  }
  if (engine::Node* body = self.GetChild(0)) {
    balloonAnim_ = body->GetComponent<engine::Animation>();
    // The envelope rocks a little as it drifts.
    SwayMotion::Attach(*body, 0.2f, 0.0f, 4.0f, Vec3(0.0f, 0.0f, 1.0f));
  }
  if (mouseTemplate) {
    engine::Node& mouse = engine::Node::Instantiate(*mouseTemplate);
    // The copy stays hidden until OnEnable seats it.
    mouse.SetActive(false);
    mouse_ = &mouse;
    mouseAnim_ = mouse.GetComponent<engine::Animation>();
    if (engine::Node* tail = mouse.FindInTree("tail")) {
      SwayMotion::Attach(*tail, 1.2f, 0.0f, 25.0f, Vec3(0.0f, 1.0f, 0.0f));
    }
  }
  // Reuses a tap receiver the template already has, so the node does not get a second one.
  EventObject* tap = self.GetComponent<EventObject>();
  if (!tap) tap = &self.AddComponent<EventObject>();
  tap->SetEvent([this] { OnBalloonTap(); });
}

bool Balloon::IsOnScreen() const {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return false;
  const Vec3 at = camera->WorldToViewportPoint(transform().position());
  // Viewport coordinates run from 0 to 1, so x and y pass from -0.08 to 1.08; z must be positive
  // because a point behind the camera can project into that range too.
  return at.z > 0.0f && at.x > -kViewMargin && at.x < 1.0f + kViewMargin && at.y > -kViewMargin &&
         at.y < 1.0f + kViewMargin;
}

void Balloon::OnEnable() {
  const engine::Camera* camera = engine::Camera::main();
  const Vec3 eye = camera ? camera->transform().position() : Vec3(0.0f);
  if (GameManager::Instance().GetRandom(2) == 1) {
    transform().SetPosition(eye + Vec3(5.0f, -3.5f, 0.0f));
    direction_ = {0.0f, 0.0f, -1.0f};
  } else {
    transform().SetPosition(eye + Vec3(9.0f, -3.5f, -5.0f));
    direction_ = {-1.0f, 0.0f, 0.0f};
  }
  speed_ = kEntrySpeed;
  leaving_ = false;
  taps_ = 0;
  age_ = 0.0f;
  engine::Node* basket = basket_.Get();
  if (basket) {
    basket->transform().SetLocalPosition(kBasketRest);
    basket->SetActive(true);
  }
  if (engine::Node* mouse = mouse_.Get()) {
    // The mouse sits beside the basket, not inside it, so hiding the basket on the last tap leaves
    // the mouse visible.
    mouse->SetParent(basket && basket->parent() ? basket->parent() : &node(), false);
    mouse->transform().SetLocalPosition(kMouseSeat);
    mouse->transform().SetLocalEulerAngles(kMouseSeatEuler);
    // A mouse still running from the last balloon climbs back in.
    if (auto* runner = mouse->GetComponent<BalloonMouse>()) runner->Stop();
    // BalloonMouse enables the agent for its run; while riding, the mouse must follow its parent
    // instead.
    if (auto* agent = mouse->GetComponent<engine::NavMeshAgent>()) agent->SetEnabled(false);
    mouse->SetActive(true);
    if (engine::Animation* anim = mouseAnim_.Get()) anim->Play(kMouseEntryClip);
  }
}

void Balloon::LateUpdate() {
  const float dt = engine::Time::deltaTime();
  age_ += dt;
  if (IsOnScreen()) {
    if (leaving_) {
      speed_ += kLeaveAcceleration * dt;
    } else {
      // The first frame in view cuts the entry speed of 5 to 1. From there it changes by 1 per
      // second, reaching the drift speed of 0.5 after half a second, or 0 after a full one while a
      // window is open.
      speed_ = std::min(speed_, 1.0f);
      const float target = UIManager::Instance().OpenCount() > 0 ? 0.0f : kDriftSpeed;
      speed_ = MoveTowards(speed_, target, dt);
    }
  } else if (leaving_ || age_ > kOffScreenAge) {
    // Out of view, a balloon that is leaving goes at once, any other after 12 s of age. Until then
    // it keeps its speed, which is how a new one flies in from beside the view.
    node().SetActive(false);
    return;
  }
  transform().SetPosition(transform().position() + direction_ * dt * speed_);
}

void Balloon::OnBalloonTap() {
  // A balloon that has gone, or is going, pays nothing more.
  if (!node().activeInHierarchy() || leaving_) return;
  const int limit = InitConstants::Instance().BalloonTapLimit();
  if (taps_ > limit) return;
  ++taps_;
  DataManager& data = DataManager::Instance();
  data.Offline().PayBalloonIncome();
  // The count was raised before this test, so limit + 1 taps pay: with a limit of 3, taps 1 to 3
  // take the ordinary path below and the fourth pays and sends the balloon off.
  if (taps_ > limit) {
    leaving_ = true;
    if (engine::Node* basket = basket_.Get()) basket->SetActive(false);
    // Drifts back a moment, then speeds away.
    speed_ = -1.0f;
    // With the acceleration of 5, the speed of -1 reaches 0 after 0.2 s and then grows. This
    // vector is not of unit length, so the balloon covers about 1.41 times speed_.
    direction_ = {1.0f, 0.0f, -1.0f};
    if (engine::Node* mouse = mouse_.Get(); mouse && mouseRun_) mouseRun_(*mouse);
    data.Quest().AddQuestValue(QuestType::PopBalloon);
    data.Quest().AddMissionValue(MissionType::PopBalloon);
    return;
  }
  // A tap halts the balloon; LateUpdate eases it back to the drift speed.
  speed_ = 0.0f;
  if (engine::Animation* anim = balloonAnim_.Get()) {
    anim->Stop();
    anim->Play(kTapClip);
  }
  const int yaw = GameManager::Instance().GetRandom(20) - 10;
  transform().SetEulerAngles(Vec3(0.0f, static_cast<float>(yaw), 0.0f));
  if (engine::Node* basket = basket_.Get()) {
    // Each tap shifts the basket by a further 0.015: x is -0.215 after the first and -0.23 after
    // the second.
    basket->transform().SetLocalPosition(
        Vec3(-0.015f * static_cast<float>(taps_) - 0.2f, 0.0f, 0.0f));
  }
  if (engine::ParticleSystem* effect = tapEffect_.Get()) {
    effect->Stop();
    effect->Play();
  }
  if (engine::Animation* anim = mouseAnim_.Get()) {
    anim->Stop();
    anim->CrossFade(kMouseTapClip, 0.1f);
  }
}

}  // namespace game
