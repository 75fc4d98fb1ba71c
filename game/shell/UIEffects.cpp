/*
 * Changes a node's scale, position, alpha or visibility a little each frame, from coroutines run
 * as routines of one component. Most public methods only start a coroutine from the unnamed
 * namespace. These hold handles and look their object up again after a wait, so an object
 * destroyed midway ends its effect without the finish action. Blur, press bounce and
 * hold-to-repeat are members because they share state: the blur strength last written, the map of
 * running bounces and the handles by which a new run stops the old one. Both backdrops are made on
 * first use, then hidden and shown again.
 */
#include "game/shell/UIEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/PostEffect.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiSprite.h"
#include "game/shell/UIManager.h"
#include "services/random/Random.h"

namespace game {
namespace {

using engine::MoveTowards;
using engine::Vec3;
using engine::Wait;

// Strength per second: a whole fade takes 0.5 s in and 0.25 s out.
constexpr float kBlurOnSpeed = 2.0f;
constexpr float kBlurOffSpeed = 4.0f;
// BlurStrength divides by this to turn a contrast back into a strength, so both directions must
// use the same value.
constexpr float kContrastAtFull = 0.1f;  // how much the blur also flattens the colours

float Dt() { return engine::Time::deltaTime(); }

// Null when the world has no UiRoot; MakeBackdrop hands the result on as the parent without a
// check.
engine::Node* InterfaceRoot() {
  engine::UiRoot* root = engine::World::Current().FindObjectOfType<engine::UiRoot>(true);
  return root ? &root->node() : nullptr;
}

// A full-screen panel whose first child is a flat sprite of the given colour.
engine::Node& MakeBackdrop(const char* name, int depth, engine::Color colour) {
  engine::Node& node = engine::Node::Create(name, InterfaceRoot());
  auto& panel = node.AddComponent<engine::Panel>();
  panel.SetDepth(depth);
  panel.SetAnchor(engine::Vec2(0.5f, 0.5f));
  panel.SetSize({engine::UiRoot::kWidth * 4, engine::UiRoot::kHeight * 2});
  engine::Node& cover = engine::Node::Create("Cover", &node);
  auto& sprite = cover.AddComponent<engine::UiSprite>();
  engine::AtlasLibrary& atlases = engine::AtlasLibrary::Instance();
  // Without the atlas the sprite gets no picture, but its size, colour and pointer handling are
  // still set.
  if (atlases.Has("common")) sprite.SetSprite(&atlases.FindSprite("common", "solid_white"));
  sprite.SetSize({engine::UiRoot::kWidth * 4, engine::UiRoot::kHeight * 2});
  sprite.SetColor(colour);
  // The cover takes the touches that would otherwise reach what lies behind it, and the black
  // backdrop's button sits on this same node.
  sprite.SetReceivesPointer(true);
  return node;
}

// Sets the starting alpha at once, before any wait, so a delayed fade-in is already invisible
// while it waits. It does not activate the node: a caller fading in must have done that.
engine::Routine Fade(engine::Handle<engine::Widget> panel, std::optional<Wait> wait,
                     UIEffects::Action action, float speed, bool in) {
  if (engine::Widget* p = panel.Get()) {
    p->SetAlpha(in ? 0.0f : 1.0f);
  } else {
    co_return;
  }
  // With no wait given, one frame still passes at the starting alpha.
  const Wait first = wait ? *wait : Wait::NextFrame();
  co_await first;
  const float target = in ? 1.0f : 0.0f;
  for (;;) {
    engine::Widget* p = panel.Get();
    if (!p) co_return;
    // MoveTowards stops exactly on the target instead of passing it, which is why the equality
    // test below can end the loop. At speed 2 and 0.02 s frames each step is 0.04, about 25 steps
    // in all.
    p->SetAlpha(MoveTowards(p->alpha(), target, speed * Dt()));
    if (p->alpha() == target) {
      // Switched off before the action runs, so the action already finds the panel hidden.
      if (!in) p->node().SetActive(false);
      break;
    }
    co_await Wait::NextFrame();
  }
  if (action) action();
}

// Grows a window from half size to slightly over full size, then settles it at 1. A delayed window
// is moved far away for the wait instead of being deactivated.
engine::Routine PopIn(engine::Handle<engine::Node> node, std::optional<Wait> delay) {
  if (delay) {
    engine::Node* n = node.Get();
    if (!n) co_return;
    // The offset is kept and later subtracted, rather than the old position restored, so a move
    // made during the wait is not lost.
    const Vec3 away = n->transform().localRotation() * Vec3(0, 0, 1) * 10000.0f;
    n->transform().SetLocalPosition(n->transform().localPosition() + away);
    const Wait wait = *delay;
    co_await wait;
    n = node.Get();
    if (!n) co_return;
    n->transform().SetLocalPosition(n->transform().localPosition() - away);
  }
  if (engine::Node* n = node.Get()) {
    // The small scale is set before activation, so the window does not show at full size first.
    n->transform().SetLocalScale(Vec3(0.5f));
    n->SetActive(true);
  } else {
    co_return;
  }
  float time = 0.0f;
  while (time < 0.1f) {
    engine::Node* n = node.Get();
    if (!n || !n->activeInHierarchy()) co_return;  // closed early: keeps its scale
    engine::Transform& t = n->transform();
    // Each frame covers a share of the remaining distance to 1.05. At 0.02 s frames the share is
    // 0.4 and the scale goes 0.5, 0.72, 0.852, 0.931. The cap of 1 keeps a frame longer than 0.05
    // s from passing the target.
    const float fraction = std::min(1.0f, 20.0f * Dt());
    t.SetLocalScale(t.localScale() + (Vec3(1.05f) - t.localScale()) * fraction);
    time += Dt();
    co_await Wait::NextFrame();
  }
  // The easing ends near 1.05 and never on 1, so the final scale has to be written.
  if (engine::Node* n = node.Get()) n->transform().SetLocalScale(Vec3(1.0f));
}

// Moves the scale at a steady speed and calls finish on arrival.
engine::Routine ScaleToward(engine::Handle<engine::Node> node, Vec3 start, Vec3 target, float speed,
                            UIEffects::Action finish) {
  if (engine::Node* n = node.Get()) {
    n->transform().SetLocalScale(start);
  } else {
    co_return;
  }
  for (;;) {
    engine::Node* n = node.Get();
    if (!n) co_return;
    engine::Transform& t = n->transform();
    // Tested before the step too, so equal start and target finish at once; the test after the
    // step saves a frame of waiting on arrival.
    if (t.localScale() == target) break;
    t.SetLocalScale(MoveTowards(t.localScale(), target, speed * Dt()));
    if (t.localScale() == target) break;
    co_await Wait::NextFrame();
  }
  if (finish) finish();
}

// Each step eases toward its target for 1/speed seconds (at least a frame).
engine::Routine Shake(engine::Handle<engine::Node> node, Vec3 dir, int speed, int count,
                      UIEffects::Action action, float reduce, bool rotation) {
  engine::Node* start = node.Get();
  if (!start) co_return;
  // The pose at the start is what each target is measured from and what is put back at the end, so
  // the steps do not add up to a drift.
  const Vec3 origin = start->transform().localPosition();
  const engine::Quat originRotation = start->transform().localRotation();
  const Vec3 originAngles = start->transform().localEulerAngles();
  // Length of one step in seconds: speed 10 gives 0.1 s, and a count of 5 then lasts about half a
  // second.
  const float step = speed > 0 ? 1.0f / static_cast<float>(speed) : 0.0f;
  for (int i = 0; i < count; ++i) {
    const Vec3 target = origin + dir;
    // Only x and z of dir tilt the node; y is dropped.
    const engine::Quat targetRotation =
        engine::QuatFromEuler(originAngles + Vec3(dir.x, 0.0f, dir.z));
    float left = step;
    // The body runs before the time is tested, so even a step shorter than a frame moves the node
    // once.
    do {
      engine::Node* n = node.Get();
      if (!n) co_return;
      engine::Transform& t = n->transform();
      const float fraction = std::min(1.0f, static_cast<float>(speed) * Dt());
      if (rotation) {
        t.SetLocalRotation(glm::slerp(t.localRotation(), targetRotation, fraction));
      } else {
        t.SetLocalPosition(t.localPosition() + (target - t.localPosition()) * fraction);
      }
      left -= Dt();
      co_await Wait::NextFrame();
    } while (left > 0.0f);
    // The sign of reduce sets the pattern: with -0.5 an x of 10 becomes -5, then 2.5, swinging
    // from side to side, while 0.5 stays on one side and fades.
    dir *= reduce;
  }
  engine::Node* n = node.Get();
  if (!n) co_return;
  // Easing leaves the node short of its target, so the saved pose is written back exactly before
  // the action runs.
  if (rotation) {
    n->transform().SetLocalRotation(originRotation);
  } else {
    n->transform().SetLocalPosition(origin);
  }
  if (action) action();
}

// Works on the world position, toward a point fixed at the call. There is no finish action.
engine::Routine MoveToTarget(engine::Handle<engine::Node> node, Vec3 target, float speed) {
  for (;;) {
    engine::Node* n = node.Get();
    if (!n || n->transform().position() == target) co_return;
    n->transform().SetPosition(MoveTowards(n->transform().position(), target, speed * Dt()));
    co_await Wait::NextFrame();
  }
}

// No tween: the node holds the start scale for the whole duration, then jumps to the target.
engine::Routine ScaleAfter(engine::Handle<engine::Node> node, Vec3 start, Vec3 target,
                           Wait duration, UIEffects::Action finish) {
  if (engine::Node* n = node.Get()) {
    n->transform().SetLocalScale(start);
  } else {
    co_return;
  }
  co_await duration;
  engine::Node* n = node.Get();
  if (!n) co_return;
  n->transform().SetLocalScale(target);
  if (finish) finish();
}

// Sets the state after the delay and the opposite one after the duration, whatever the node had
// before. With a delay of 1 s and a duration of 2 s, show true means visible at 1 s and hidden at
// 3 s.
engine::Routine ShowFor(engine::Handle<engine::Node> node, Wait duration, std::optional<Wait> delay,
                        UIEffects::Action finish, bool show) {
  const Wait first = delay ? *delay : Wait::NextFrame();
  co_await first;
  if (engine::Node* n = node.Get()) {
    n->SetActive(show);
  } else {
    co_return;
  }
  co_await duration;
  engine::Node* n = node.Get();
  if (!n) co_return;
  n->SetActive(!show);
  if (finish) finish();
}

// Moves the node out from under its parent after the delay, or after one frame when none is given.
engine::Routine Detach(engine::Handle<engine::Node> node, std::optional<Wait> delay,
                       UIEffects::Action finish) {
  const Wait first = delay ? *delay : Wait::NextFrame();
  co_await first;
  engine::Node* n = node.Get();
  if (!n) co_return;
  n->SetParent(nullptr, true);
  if (finish) finish();
}

// Tied to no node, so the action runs even if objects it captured went during the wait; it has to
// check them itself.
engine::Routine After(Wait wait, UIEffects::Action action) {
  co_await wait;
  if (action) action();
}

// Started right after a destroy call. The frame in between puts the sweep after it, when what the
// destroyed node used may have become unused.
engine::Routine ReleaseUnused() {
  co_await Wait::NextFrame();
  engine::Resources::Get().UnloadUnused();
}

// Copies the wait out of the caller's pointer. The coroutine resumes after the caller has
// returned, when a pointer to a local would no longer be valid.
std::optional<Wait> Optional(const Wait* wait) {
  return wait ? std::optional<Wait>(*wait) : std::nullopt;
}

}  // namespace

// Searches the current world at each call instead of keeping a static pointer, so a new world gets
// its own component. It needs a current world.
UIEffects& UIEffects::Instance() {
  engine::World& world = engine::World::Current();
  if (UIEffects* found = world.FindObjectOfType<UIEffects>(true)) return *found;
  engine::Node& node = engine::Node::Create("UIEffects");
  engine::DontDestroyOnLoad(node);
  return node.AddComponent<UIEffects>();
}

// ---- camera blur ------------------------------------------------------------------------------

engine::PostEffect* UIEffects::MainPostEffect() const {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return nullptr;
  if (auto* effect = camera->GetComponent<engine::PostEffect>()) return effect;
  auto& effect = camera->node().AddComponent<engine::PostEffect>();
  // A new effect starts disabled, so merely asking for it leaves the picture unchanged; Blur and
  // SetCameraBlurOnNow enable it.
  effect.SetEnabled(false);
  return &effect;
}

float UIEffects::BlurStrength() const {
  engine::Camera* camera = engine::Camera::main();
  // Only looks the effect up and adds none; a camera without one counts as strength 0.
  const engine::PostEffect* effect = camera ? camera->GetComponent<engine::PostEffect>() : nullptr;
  if (!effect) return 0.0f;
  // The strength last written, while it is still this camera's effect; else what it shows.
  if (blurEffect_.Get() == effect) return blurStrength_;
  // Reverses the contrast formula in ApplyBlur: a contrast of 0.95 gives 0.05 / 0.1 = 0.5. The
  // clamp holds contrasts outside 0.9 to 1 within range.
  return std::clamp((1.0f - effect->contrast()) / kContrastAtFull, 0.0f, 1.0f);
}

// Writes blur and contrast together and notes which effect they went to, so BlurStrength does not
// reuse the number for another camera's effect. Strength 0.5 means a 3 pixel blur and a contrast
// of 0.95.
void UIEffects::ApplyBlur(engine::PostEffect& effect, float strength) {
  effect.SetBlur(strength * kFullBlurPixels);
  effect.SetContrast(1.0f - kContrastAtFull * strength);
  blurEffect_ = &effect;
  blurStrength_ = strength;
}

engine::Routine UIEffects::Blur(bool on) {
  engine::Handle<engine::PostEffect> effect = MainPostEffect();
  if (engine::PostEffect* e = effect.Get()) {
    e->SetEnabled(true);
  } else {
    co_return;
  }
  // Starting from the present strength lets a fade be reversed midway without a jump: switched off
  // at 0.5, it needs 0.5 / 4 = 0.125 s.
  float strength = BlurStrength();
  const float target = on ? 1.0f : 0.0f;
  const float speed = on ? kBlurOnSpeed : kBlurOffSpeed;
  for (;;) {
    engine::PostEffect* e = effect.Get();
    if (!e) co_return;
    if (strength != target) {
      strength = MoveTowards(strength, target, speed * Dt());
      ApplyBlur(*e, strength);
    }
    if (strength == target) {
      // Disabled only once the strength is 0, so the fade-out stays visible to its end.
      if (!on) e->SetEnabled(false);
      break;
    }
    co_await Wait::NextFrame();
  }
}

void UIEffects::SetCameraBlur(bool on) {
  // Two fades running together would pull the strength in opposite directions.
  StopRoutine(blurRoutine_);
  blurRoutine_ = StartRoutine(Blur(on));
}

void UIEffects::SetCameraBlurOnNow() {
  // A fade still running would overwrite the full strength on its next step.
  StopRoutine(blurRoutine_);
  blurRoutine_ = {};
  if (engine::PostEffect* effect = MainPostEffect()) {
    effect->SetEnabled(true);
    ApplyBlur(*effect, 1.0f);
  }
}

// ---- backdrops --------------------------------------------------------------------------------

void UIEffects::ShowBlackUI(bool show, bool buttonEnabled) {
  if (!show) {
    // Hiding never creates the backdrop.
    if (blackBackdrop_) blackBackdrop_->SetActive(false);
    return;
  }
  if (!blackBackdrop_) {
    engine::Node& node =
        MakeBackdrop(kBlackBackdropName, kBlackBackdropDepth, engine::Color(0, 0, 0, 150));
    auto& button = node.GetChild(0)->AddComponent<engine::Button>();
    button.pressedColor = engine::Color(255, 255, 255, 255);
    // A tap beside the popup closes the window opened last, by the same rules as the back action
    // for windows.
    button.onClick.Add([] { UIManager::Instance().CloseLastUI(); });
    blackBackdrop_ = &node;
  }
  blackBackdrop_->SetActive(true);
  if (auto* button = blackBackdrop_->GetChild(0)->GetComponent<engine::Button>()) {
    // With the button disabled a tap closes nothing, though the cover still receives the pointer.
    button->SetEnabled(buttonEnabled);
  }
}

void UIEffects::ShowRigidBg(bool show, engine::Color colour, bool fade, const Wait* wait,
                            Action action) {
  if (show) {
    if (!colourBackdrop_) {
      colourBackdrop_ = &MakeBackdrop(kColourBackdropName, kColourBackdropDepth, colour);
    }
    if (auto* sprite = colourBackdrop_->GetChild(0)->GetComponent<engine::UiSprite>()) {
      // A reused backdrop still has the colour of its last use.
      sprite->SetColor(colour);
    }
    // Activated before the fade starts, because Fade does not do it.
    colourBackdrop_->SetActive(true);
    auto* panel = colourBackdrop_->GetComponent<engine::Panel>();
    if (fade) {
      // Half a second to full alpha. The wait and the action are used only when fading; an instant
      // change ignores both.
      FadeIn(*panel, wait, std::move(action), 2.0f);
    } else {
      panel->SetAlpha(1.0f);
    }
    return;
  }
  // With no backdrop made yet there is nothing to hide, and the action is not run.
  if (!colourBackdrop_) return;
  if (fade) {
    FadeOut(*colourBackdrop_->GetComponent<engine::Panel>(), wait, std::move(action), 1.0f);
  } else {
    colourBackdrop_->SetActive(false);
  }
}

// ---- fades, pop-in, press bounce, repeat --------------------------------------------------

void UIEffects::FadeIn(engine::Widget& panel, const Wait* wait, Action action, float speed) {
  StartRoutine(Fade(&panel, Optional(wait), std::move(action), speed, true));
}

// On reaching alpha 0 the panel's node is switched off, so a later FadeIn needs it activated
// again.
void UIEffects::FadeOut(engine::Widget& panel, const Wait* wait, Action action, float speed) {
  StartRoutine(Fade(&panel, Optional(wait), std::move(action), speed, false));
}

// The node may still be inactive; PopIn activates it when the growth begins.
void UIEffects::ScaleTweenUI(engine::Transform& uiTrans, const Wait* delay) {
  StartRoutine(PopIn(&uiTrans.node(), Optional(delay)));
}

// Scale of a pressed button by seconds since the press, held at 1 outside 0 to 0.24 s.
float UIEffects::PressCurve(float time) {
  // Keys with flat tangents: each span eases out of one key and into the next.
  static constexpr float kTimes[] = {0.0f, 0.08f, 0.16f, 0.24f};
  static constexpr float kValues[] = {1.0f, 1.1f, 0.96f, 1.0f};
  if (time <= kTimes[0]) return kValues[0];
  for (int i = 1; i < 4; ++i) {
    if (time <= kTimes[i]) {
      // Share of the current span, then smoothed. At 0.04 s it is 0.5, smoothed 0.5, so the scale
      // is 1 + 0.1 * 0.5 = 1.05; at 0.12 s it is 1.03, halfway from 1.1 to 0.96.
      const float s = (time - kTimes[i - 1]) / (kTimes[i] - kTimes[i - 1]);
      const float eased = s * s * (3.0f - 2.0f * s);
      return kValues[i - 1] + (kValues[i] - kValues[i - 1]) * eased;
    }
  }
  return kValues[3];
}

engine::Routine UIEffects::PressBounce(engine::Handle<engine::Node> node) {
  // Serves only as the map key and is never dereferenced; the handle is what tells whether the
  // node still exists.
  const engine::Node* key = node.Get();
  float time = 0.0f;
  for (;;) {
    engine::Node* n = node.Get();
    if (!n) co_return;
    // Ends before the curve does: at 0.2 s the curve is near 0.98, and the scale is set to 1
    // instead.
    if (time >= 0.2f) {
      n->transform().SetLocalScale(Vec3(1.0f));
      // Removing its own entry is what makes IsPressBouncing false again.
      pressTweens_.erase(key);
      co_return;
    }
    time += Dt();
    n->transform().SetLocalScale(Vec3(PressCurve(time)));
    co_await Wait::NextFrame();
  }
}

void UIEffects::ScaleTweenButton(engine::Transform& trans) {
  const engine::Node* key = &trans.node();
  if (auto found = pressTweens_.find(key); found != pressTweens_.end()) {
    // A second press restarts the bounce from time 0 instead of running two that write the same
    // scale.
    StopRoutine(found->second);
    pressTweens_.erase(found);
  }
  // Entered before it runs: its first step happens at once and may already end it.
  pressTweens_[key] = {};
  const engine::RoutineHandle handle = StartRoutine(PressBounce(&trans.node()));
  // Looked up again because writing through the index operator would bring back an entry the
  // routine had already erased.
  if (auto found = pressTweens_.find(key); found != pressTweens_.end()) found->second = handle;
}

bool UIEffects::IsPressBouncing(const engine::Transform& trans) const {
  return pressTweens_.contains(&trans.node());
}

engine::Routine UIEffects::Repeat(engine::Handle<engine::Button> button) {
  engine::Button* start = button.Get();
  if (!start) co_return;
  engine::Handle<engine::Node> node = &start->node();
  // Counted when the press begins, so a handler added while holding does not change which one is
  // repeated.
  const std::size_t handlers = start->onClick.Count();
  float held = 0.0f;
  for (;;) {
    const engine::Input& input = engine::Input::Instance();
    // Releasing both touch and left mouse button ends the routine, checked before each shot.
    if (input.TouchCount() == 0 && !input.GetMouseButtonHeld(0)) co_return;
    // The first second only counts time, so a short press causes no repeat.
    if (held < 1.0f) {
      held += Dt();
      co_await Wait::NextFrame();
      continue;
    }
    // From here held counts shots, not seconds: 0.1 for each. Starting near 1 it passes 2 after
    // about ten shots, and the pause then drops from 0.2 s to 0.1 s.
    held += 0.1f;
    engine::Button* pressed = button.Get();
    if (!pressed || handlers == 0) co_return;
    pressed->onClick.FireAt(handlers - 1);
    // The click handler has just run and may have destroyed the button, so the node is checked
    // again through its handle.
    if (engine::Node* n = node.Get()) ScaleTweenButton(n->transform());
    const Wait wait = held > 2.0f ? Wait::Seconds(0.1) : Wait::Seconds(0.2);
    co_await wait;
  }
}

void UIEffects::SetContinuousButton(engine::Button& button) {
  button.onPress.Add([this] {
    // Asks for the pressed button when the press happens, so the handler keeps no reference to the
    // one passed in.
    engine::Button* pressed = engine::Button::current();
    if (!pressed) return;
    // One routine serves all such buttons: a new press ends the repeat of the previous one.
    StopRoutine(repeatRoutine_);
    repeatRoutine_ = StartRoutine(Repeat(pressed));
  });
  engine::LogDebug("Hold-to-repeat on ", button.DebugName(), ": ", button.onPress.Count(),
                   " press handlers");
}

// ---- tweens and shakes ------------------------------------------------------------------------

void UIEffects::ScaleTweenTransform(engine::Transform& trans, Vec3 startScale, Vec3 targetScale,
                                    float speed, Action finishAction) {
  StartRoutine(ScaleToward(&trans.node(), startScale, targetScale, speed, std::move(finishAction)));
}

void UIEffects::ShakeTrans(engine::Transform& trans, Vec3 shakeDir, int speed, int count,
                           Action action, float reduceFactor) {
  StartRoutine(
      Shake(&trans.node(), shakeDir, speed, count, std::move(action), reduceFactor, false));
}

// Takes x and z of shakeDir as angles added to the starting ones, and restores the starting
// rotation at the end.
void UIEffects::ShakeRotTrans(engine::Transform& trans, Vec3 shakeDir, int speed, int count,
                              Action action, float reduceFactor) {
  StartRoutine(Shake(&trans.node(), shakeDir, speed, count, std::move(action), reduceFactor, true));
}

void UIEffects::MoveTargetPos(engine::Transform& trans, Vec3 targetPos, float speed) {
  StartRoutine(MoveToTarget(&trans.node(), targetPos, speed));
}

void UIEffects::ScaleTransformDuration(engine::Transform& trans, Vec3 startScale, Vec3 targetScale,
                                       const Wait& duration, Action finishAction) {
  StartRoutine(
      ScaleAfter(&trans.node(), startScale, targetScale, duration, std::move(finishAction)));
}

// ---- timed visibility -------------------------------------------------------------------------

void UIEffects::ActiveObjectDuration(engine::Node& go, const Wait& duration, const Wait* delay,
                                     Action finishAction) {
  StartRoutine(ShowFor(&go, duration, Optional(delay), std::move(finishAction), true));
}

void UIEffects::DisableObjectDuration(engine::Node& go, const Wait& duration, const Wait* delay,
                                      Action finishAction) {
  StartRoutine(ShowFor(&go, duration, Optional(delay), std::move(finishAction), false));
}

void UIEffects::RemoveParentDelay(engine::Transform& trans, const Wait* delay,
                                  Action finishAction) {
  StartRoutine(Detach(&trans.node(), Optional(delay), std::move(finishAction)));
}

void UIEffects::DisableAllChild(engine::Transform& trans) {
  engine::Node& node = trans.node();
  // Direct children only; deeper nodes keep their own active flag, and trans itself stays as it
  // is.
  for (std::size_t i = 0; i < node.ChildCount(); ++i) node.GetChild(i)->SetActive(false);
}

void UIEffects::DoRandomDelayAction(Action action) {
  // Values other than 0, 1 and 2 take the one-frame wait, so the action never runs within this
  // call.
  switch (services::Random::Current().GetRandom(4)) {
    case 0:
      StartRoutine(After(Wait::Seconds(0.1), std::move(action)));
      break;
    case 1:
      StartRoutine(After(Wait::Seconds(0.2), std::move(action)));
      break;
    case 2:
      StartRoutine(After(Wait::Seconds(0.3), std::move(action)));
      break;
    default:
      StartRoutine(After(Wait::NextFrame(), std::move(action)));
      break;
  }
}

void UIEffects::DestroyObj(engine::Node& go) {
  engine::Destroy(go);
  StartRoutine(ReleaseUnused());
}

}  // namespace game
