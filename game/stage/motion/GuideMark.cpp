/*
 * Each enabling restarts one endless routine that hides the mark, waits, shows it unless a
 * follower is in charge, and then alternates a stretch and a squash of its scale.
 */
#include "game/stage/motion/GuideMark.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "game/stage/motion/UIFollowTargetBase.h"

namespace game {
namespace {

constexpr float kGrowSeconds = 0.4f;
constexpr float kShrinkSeconds = 0.2f;
const engine::Vec3 kStretched{1.0f, 1.1f, 1.0f};
const engine::Vec3 kSquashed{1.0f, 0.9f, 1.0f};

}  // namespace

void GuideMark::OnEnable() {
  // One bob at a time; a copy's routines are its own, so nothing of the original is stopped.
  StopAllRoutines();
  StartRoutine(Bob());
}

engine::Routine GuideMark::Bob() {
  engine::Node* mark = node().ChildCount() > 0 ? node().GetChild(0) : nullptr;
  if (!mark) co_return;
  engine::Node* puffNode = node().ChildCount() > 1 ? node().GetChild(1) : nullptr;
  auto* puff = puffNode ? puffNode->GetComponent<engine::ParticleSystem>() : nullptr;

  mark->SetActive(false);
  if (delay > 0.0f) {
    co_await engine::Wait::Seconds(delay);
  } else {
    // Even without a delay the mark stays hidden for a frame before the follower is looked up.
    co_await engine::Wait::NextFrame();
  }
  const auto* follower = GetComponent<UIFollowTargetBase>();
  if (!follower || !follower->enabled()) mark->SetActive(true);
  engine::Transform& scale = mark->transform();
  for (;;) {
    float t = 0.0f;
    while (t < kGrowSeconds) {
      const float dt = engine::Time::deltaTime();
      t += dt;
      const engine::Vec3 s = scale.localScale();
      // Eases by a share of the remaining gap, so the full stretch is not reached: from 0.9, 0.4 s
      // of 0.02 s frames ends near 1.04.
      scale.SetLocalScale(s + (kStretched - s) * std::clamp(3.0f * dt, 0.0f, 1.0f));
      co_await engine::Wait::NextFrame();
    }
    if (puff) puff->Play();
    t = 0.0f;
    while (t < kShrinkSeconds) {
      const float dt = engine::Time::deltaTime();
      t += dt;
      // This moves at a steady 3 units per second, so the squash is complete well within its 0.2 s
      // and then holds.
      scale.SetLocalScale(engine::MoveTowards(scale.localScale(), kSquashed, 3.0f * dt));
      co_await engine::Wait::NextFrame();
    }
  }
}

}  // namespace game
