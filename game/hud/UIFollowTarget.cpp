/*
 * Turns a world point into both a visibility and a local position on each LateUpdate. OnEnable and
 * Start leave the children hidden, and LateUpdate calls SetVisible only when the answer changes,
 * so the pop-in does not restart every frame. isVisible must therefore match what the children
 * show.
 */
#include "game/hud/UIFollowTarget.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/shell/GameManager.h"

namespace game {

using engine::Vec3;

namespace {

constexpr float kPopInSpeed = 10.0f;  // of the full size per second

}  // namespace

// A copy starts with no target, no camera and isVisible false; OnEnable then gives it the main
// camera.
UIFollowTarget::UIFollowTarget(const UIFollowTarget& other)
    : UIFollowTargetBase(other),
      targetPos(other.targetPos),
      offset(other.offset),
      popIn(other.popIn) {}

void UIFollowTarget::OnEnable() {
  if (!cam) cam = engine::Camera::main();
  HideChildren();
}

void UIFollowTarget::HideChildren() {
  isVisible = false;
  for (std::size_t i = 0; i < node().ChildCount(); ++i) node().GetChild(i)->SetActive(false);
}

void UIFollowTarget::SetVisible(bool visible) {
  isVisible = visible;
  // The running routine is stopped first, or two of them would write the scale in turn. Hiding
  // restarts it too.
  if (popIn) {
    StopRoutine(popInRoutine_);
    popInRoutine_ = StartRoutine(PopIn());
  }
  for (std::size_t i = 0; i < node().ChildCount(); ++i) node().GetChild(i)->SetActive(visible);
}

engine::Routine UIFollowTarget::PopIn() {
  float scale = 0.0f;
  transform().SetLocalScale(Vec3(scale));
  while (scale < 1.0f) {
    co_await engine::Wait::NextFrame();
    // At 60 frames per second each step adds about 0.17, so full size takes about six frames.
    scale = std::min(1.0f, scale + kPopInSpeed * engine::Time::deltaTime());
    transform().SetLocalScale(Vec3(scale));
  }
}

void UIFollowTarget::LateUpdate() {
  if (const engine::Node* followed = target.Get()) {
    targetPos = followed->transform().position() + offset;
  }
  const engine::Camera* camera = cam.Get();
  if (!camera) camera = engine::Camera::main();
  if (!camera) return;
  const Vec3 v = camera->WorldToViewportPoint(targetPos);
  // A point behind a perspective camera projects as if in front of it, mirrored.
  const bool inFront = camera->orthographic() || v.z > 0.0f;
  if (inFront && v.x > 0.0f && v.x < 1.0f && v.y > 0.0f) {
    const bool shown = v.y < 1.0f;
    if (shown != isVisible) SetVisible(shown);
  } else if (isVisible) {
    SetVisible(false);
  }
  if (!isVisible) return;
  const GameManager& game = GameManager::Instance();
  // Viewport 0.5 is the interface origin: v.x 0.75 on a width of 1000 gives 250.
  transform().SetLocalPosition({(v.x - 0.5f) * static_cast<float>(game.screenWidth()),
                                (v.y - 0.5f) * static_cast<float>(game.screenHeight()), 0.0f});
}

}  // namespace game
