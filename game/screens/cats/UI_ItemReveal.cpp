/*
 * Builds a reveal panel and plays its timed sequence whenever the panel is enabled. OnEnable
 * starts ShowSequence afresh and OnDisable stops it, with the routine handle and the waiting flag
 * telling others how far it has got. The sequence runs for about 1.9 seconds, then holds until a
 * press and clears the toast and an open common popup.
 */
#include "game/screens/cats/UI_ItemReveal.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiSprite.h"
#include "game/hud/UI_Stage.h"
#include "game/shell/CommonPopupManager.h"
#include "game/shell/SoundManager.h"
#include "game/shell/UIEffects.h"
#include "game/shell/WindowParts.h"

namespace game {

using engine::Label;
using engine::Node;
using engine::UiSprite;

namespace {

template <typename T> T* Get(engine::Node* node) {
  return node ? node->GetComponent<T>() : nullptr;
}
void SetOn(engine::Node* node, bool on) {
  if (node) node->SetActive(on);
}

constexpr engine::Color kBright{255, 250, 215, 255};
constexpr engine::Color kNormal{255, 255, 255, 255};

// Counts only presses that begin in the current frame, so a button or key held down from before
// does not end the wait.
bool AnyPress() {
  const engine::Input& input = engine::Input::Instance();
  if (input.GetMouseButtonDown(0)) return true;
  for (int k = 0; k < static_cast<int>(engine::Key::Count); ++k)
    if (input.GetKeyDown(static_cast<engine::Key>(k))) return true;
  return false;
}

}  // namespace

UI_ItemReveal& UI_ItemReveal::Build(Node& parent) {
  using namespace window_parts;
  // The order in which parts are added below is the order of the Child enum: icon, name, level,
  // detail, sparkle, glow. Depths 7, 8 and 9 put the glow behind the icon and the sparkle in
  // front, whatever the child order.
  Node& root = Place(parent, "ItemReveal", {0.0f, 0.0f});
  UiSprite& icon = Picture(root, "Icon", "frame_item", {0.0f, 120.0f}, {220.0f, 220.0f}, 8);
  icon.SetType(UiSprite::Type::Simple);
  Text(root, "Name", {}, {0.0f, -40.0f}, {640.0f, 70.0f}, 46, 8);
  Text(root, "Level", {}, {0.0f, -110.0f}, {640.0f, 56.0f}, 34, 8);
  Label& detail = Text(root, "Detail", {}, {0.0f, -190.0f}, {640.0f, 90.0f}, 30, 8);
  detail.SetWrap(true);
  Picture(root, "Sparkle", "icon_star", {0.0f, 120.0f}, {300.0f, 300.0f}, 9)
      .SetType(UiSprite::Type::Simple);
  UiSprite& glow = Picture(root, "Glow", "icon_star", {0.0f, 120.0f}, {380.0f, 380.0f}, 7);
  glow.SetType(UiSprite::Type::Simple);
  glow.SetColor({255, 236, 160, 150});
  UI_ItemReveal& reveal = root.AddComponent<UI_ItemReveal>();
  // Leaving the panel hidden means the caller's later SetActive(true) is what triggers OnEnable
  // and the reveal.
  root.SetActive(false);
  return reveal;
}

Node* UI_ItemReveal::Part(Child child) const {
  const auto index = static_cast<std::size_t>(child);
  return index < node().ChildCount() ? node().GetChild(index) : nullptr;
}

void UI_ItemReveal::OnEnable() {
  if (showRoutine_) StopRoutine(showRoutine_);
  showRoutine_ = {};
  waiting_ = false;
  // A panel with too few children starts no routine, so isRunning stays false for it.
  if (node().ChildCount() < kChildCount) return;
  showRoutine_ = StartRoutine(ShowSequence());
}

void UI_ItemReveal::OnDisable() {
  if (showRoutine_) StopRoutine(showRoutine_);
  showRoutine_ = {};
  waiting_ = false;
}

void UI_ItemReveal::SetBright(bool bright) {
  if (auto* icon = Get<UiSprite>(Part(kIcon))) icon->SetColor(bright ? kBright : kNormal);
}

engine::Routine UI_ItemReveal::ShowSequence() {
  SetBright(true);
  // An earlier run leaves these parts on, so they are hidden again before each reveal.
  for (Child part : {kDetail1, kDetail2, kDetail3, kLast}) SetOn(Part(part), false);
  Node* sparkle = Part(kSparkle);
  Node* icon = Part(kIcon);
  if (!sparkle || !icon) co_return;
  sparkle->SetActive(true);
  UIEffects::Instance().ScaleTweenTransform(sparkle->transform(), engine::Vec3(0.3f),
                                            engine::Vec3(1.2f), 2.0f,
                                            [sparkle] { sparkle->SetActive(false); });
  SoundManager::Instance().ShootingStar();
  co_await engine::Wait::Seconds(1.0);

  // One second in, the icon shrinks from 1.6 to its normal size as the glow appears and the tint
  // ends. Name and level follow at 1.3 seconds, the detail at 1.6 and the toast at 1.9.
  UIEffects::Instance().ScaleTweenTransform(icon->transform(), engine::Vec3(1.6f),
                                            engine::Vec3(1.0f), 6.0f);
  SetOn(Part(kLast), true);
  SetBright(false);
  co_await engine::Wait::Seconds(0.3);
  SetOn(Part(kDetail1), true);
  SetOn(Part(kDetail2), true);
  co_await engine::Wait::Seconds(0.3);
  SetOn(Part(kDetail3), true);
  co_await engine::Wait::Seconds(0.3);

  UI_Stage* hud = UI_Stage::Instance();
  if (hud) hud->ShowMsg(engine::Localization::Instance().Get(kToastKey), 0, kToastHeight);
  waiting_ = true;
  while (!AnyPress()) co_await engine::Wait::NextFrame();
  waiting_ = false;
  CommonPopupManager& popups = CommonPopupManager::Instance();
  if (popups.IsOpenPopup()) popups.ClosePopup();
  // The wait can last many frames, so the HUD is fetched again instead of trusting the pointer
  // taken before it.
  if ((hud = UI_Stage::Instance())) hud->ShowMsgOff();
  // Clearing the handle here makes isRunning false once the reveal has ended by itself.
  showRoutine_ = {};
}

}  // namespace game
