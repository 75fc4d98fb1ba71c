/*
 * Throws the widget's child stars outward and fades them out. Make creates the hidden stars, Play
 * restarts the routine, and Burst takes its star count from the node's children, so every child of
 * this node flies as a star.
 */
#include "game/hud/HudSparkle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiSprite.h"
#include "game/shell/ScreenParts.h"

namespace game {

void HudSparkle::Make(std::string_view sprite, int count, float radius, float size, int depth) {
  count_ = count;
  radius_ = radius;
  size_ = size;
  for (int i = 0; i < count; ++i) {
    ScreenParts::Picture(node(), sprite, 0.0f, 0.0f, size, size, depth).node().SetActive(false);
  }
}

void HudSparkle::Play() {
  // A play on an inactive or disabled widget is dropped, not kept for later.
  if (!isActiveAndEnabled()) return;
  // Two bursts at once would both move the same stars.
  if (burst_) StopRoutine(burst_);
  burst_ = StartRoutine(Burst());
}

engine::Routine HudSparkle::Burst() {
  const std::size_t stars = node().ChildCount();
  for (std::size_t i = 0; i < stars; ++i) node().GetChild(i)->SetActive(true);
  float t = 0.0f;
  while (t < 1.0f) {
    // Out fast, then a slow fade as they shrink.
    const float out = 1.0f - (1.0f - t) * (1.0f - t);
    for (std::size_t i = 0; i < stars; ++i) {
      engine::Node& star = *node().GetChild(i);
      // The quarter step turns the ring: four stars fly at 22.5, 112.5, 202.5 and 292.5 degrees.
      const float angle = 2.0f * std::numbers::pi_v<float> * (static_cast<float>(i) + 0.25f) /
                          static_cast<float>(std::max<std::size_t>(stars, 1));
      star.transform().SetLocalPosition(
          {std::cos(angle) * radius_ * out, std::sin(angle) * radius_ * out, 0.0f});
      star.transform().SetLocalScale(engine::Vec3(1.0f - 0.6f * t));
      if (auto* sprite = star.GetComponent<engine::UiSprite>()) {
        sprite->SetColor({255, 255, 255, static_cast<std::uint8_t>(255.0f * (1.0f - t * t))});
      }
    }
    co_await engine::Wait::NextFrame();
    t += engine::Time::deltaTime() / kSeconds;
  }
  for (std::size_t i = 0; i < stars; ++i) node().GetChild(i)->SetActive(false);
  // Clearing the handle makes playing() false again.
  burst_ = {};
}

}  // namespace game
