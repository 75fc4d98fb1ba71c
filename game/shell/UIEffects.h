#pragma once
// The small visual effects windows, popups and the stage share: the town's blur behind windows,
// the black backdrop behind popups, the full-screen colour backdrop, panel fades, the window
// pop-in, the button press bounce and hold-to-repeat, scale tweens, shakes and timed showing and
// hiding. Each effect that lasts is a routine of this component, which lives across scenes.
#include <functional>
#include <map>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/render/Color.h"

namespace engine {
class Button;
class PostEffect;
class Widget;
}  // namespace engine

namespace game {

class UIEffects : public engine::Component {
 public:
  using Action = std::function<void()>;

  // Blur radius, in pixels, of the town at full strength.
  static constexpr float kFullBlurPixels = 6.0f;
  static constexpr const char* kBlackBackdropName = "BlackBackdrop";
  static constexpr const char* kColourBackdropName = "ColourBackdrop";
  // Panel depth of the black backdrop: over screens, under popups (windows draw at their layer).
  static constexpr int kBlackBackdropDepth = 20;
  static constexpr int kColourBackdropDepth = 90;

  static UIEffects& Instance();

  // ---- camera blur ----
  // Fades the main camera's blur in at 2 per second, or out at 4, from where it is now.
  void SetCameraBlur(bool on);
  void SetCameraBlurOnNow();
  // 0 = none, 1 = full, as the main camera's effect shows it now.
  float BlurStrength() const;

  // ---- backdrops ----
  void ShowBlackUI(bool show, bool buttonEnabled);
  engine::Node* BlackBackdrop() const { return blackBackdrop_.Get(); }
  void ShowRigidBg(bool show, engine::Color colour, bool fade, const engine::Wait* wait = nullptr,
                   Action action = {});
  engine::Node* ColourBackdrop() const { return colourBackdrop_.Get(); }

  // ---- fades, pop-in, press bounce, repeat ----
  void FadeIn(engine::Widget& panel, const engine::Wait* wait, Action action, float speed);
  void FadeOut(engine::Widget& panel, const engine::Wait* wait, Action action, float speed);
  void ScaleTweenUI(engine::Transform& uiTrans, const engine::Wait* delay);
  void ScaleTweenButton(engine::Transform& trans);
  bool IsPressBouncing(const engine::Transform& trans) const;
  std::size_t PressBounceCount() const { return pressTweens_.size(); }
  static float PressCurve(float time);
  // Held for a second, the button fires its last click handler every 0.2 s, every 0.1 s later.
  void SetContinuousButton(engine::Button& button);

  // ---- tweens and shakes ----
  void ScaleTweenTransform(engine::Transform& trans, engine::Vec3 startScale,
                           engine::Vec3 targetScale, float speed, Action finishAction = {});
  void ShakeTrans(engine::Transform& trans, engine::Vec3 shakeDir, int speed, int count,
                  Action action, float reduceFactor);
  void ShakeRotTrans(engine::Transform& trans, engine::Vec3 shakeDir, int speed, int count,
                     Action action, float reduceFactor);
  void MoveTargetPos(engine::Transform& trans, engine::Vec3 targetPos, float speed);
  void ScaleTransformDuration(engine::Transform& trans, engine::Vec3 startScale,
                              engine::Vec3 targetScale, const engine::Wait& duration,
                              Action finishAction = {});

  // ---- timed visibility ----
  void ActiveObjectDuration(engine::Node& go, const engine::Wait& duration,
                            const engine::Wait* delay, Action finishAction = {});
  void DisableObjectDuration(engine::Node& go, const engine::Wait& duration,
                             const engine::Wait* delay, Action finishAction = {});
  void RemoveParentDelay(engine::Transform& trans, const engine::Wait* delay,
                         Action finishAction = {});
  static void DisableAllChild(engine::Transform& trans);
  // After one of the shared 0.1, 0.2 or 0.3 s waits or one frame, drawn at random.
  void DoRandomDelayAction(Action action);
  // Destroys go and, a frame later, lets go of the templates nothing uses any more.
  void DestroyObj(engine::Node& go);

 private:
  engine::PostEffect* MainPostEffect() const;
  void ApplyBlur(engine::PostEffect& effect, float strength);
  engine::Routine Blur(bool on);
  engine::Routine PressBounce(engine::Handle<engine::Node> node);
  engine::Routine Repeat(engine::Handle<engine::Button> button);

  engine::RoutineHandle blurRoutine_;
  engine::Handle<engine::PostEffect> blurEffect_;
  float blurStrength_ = 0.0f;
  engine::RoutineHandle repeatRoutine_;
  std::map<const engine::Node*, engine::RoutineHandle> pressTweens_;
  engine::Handle<engine::Node> blackBackdrop_;
  engine::Handle<engine::Node> colourBackdrop_;
};

}  // namespace game
