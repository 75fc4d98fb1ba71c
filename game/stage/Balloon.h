#pragma once
// The balloon that drifts over the town after the balloon workplace's cycle: it enters fast from
// beside the view, slows to a drift once seen and halts while a window is open. Each tap pays a
// little income; after the last paying tap it flies off and the mouse in its basket jumps down.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Animation;
class Node;
class ParticleSystem;
}  // namespace engine

namespace game {

class Balloon : public engine::Component {
 public:
  // Parts of the balloon template.
  static constexpr const char* kBasketName = "Basket";
  static constexpr const char* kTapEffectName = "TapEffect";
  static constexpr const char* kTapClip = "balloon_tap";
  static constexpr const char* kMouseEntryClip = "mouse_ride";
  static constexpr const char* kMouseTapClip = "mouse_cheer";
  static constexpr float kDriftSpeed = 0.5f;
  static constexpr float kEntrySpeed = 5.0f;
  static constexpr float kLeaveAcceleration = 5.0f;
  static constexpr float kOffScreenAge = 12.0f;

  // Sends the mouse off the field, or leaves it riding.
  using MouseRun = std::function<void(engine::Node& mouse)>;

  // The setup of a new balloon: its parts, a copy of the mouse template, the tap.
  void Setup(const engine::Node* mouseTemplate, MouseRun mouseRun);

  void OnBalloonTap();

  int taps() const { return taps_; }
  float speed() const { return speed_; }
  const engine::Vec3& direction() const { return direction_; }
  bool leaving() const { return leaving_; }
  float age() const { return age_; }
  engine::Node* basket() const { return basket_.Get(); }
  engine::Node* mouse() const { return mouse_.Get(); }
  // Some of it is inside the main camera's view.
  bool IsOnScreen() const;

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  engine::Handle<engine::Node> basket_;
  engine::Handle<engine::ParticleSystem> tapEffect_;
  engine::Handle<engine::Animation> balloonAnim_;
  engine::Handle<engine::Node> mouse_;
  engine::Handle<engine::Animation> mouseAnim_;
  MouseRun mouseRun_;
  int taps_ = 0;
  float speed_ = kDriftSpeed;
  engine::Vec3 direction_{0.0f, 0.0f, -1.0f};
  bool leaving_ = false;
  float age_ = 0.0f;
};

}  // namespace game
