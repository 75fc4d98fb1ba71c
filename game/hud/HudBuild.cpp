/*
 * Runs the HUD's build button, the paid map expansion, the build badge and move mode. With no free
 * cell, UIOn_Build asks for confirmation, PayExpansion takes the gold and starts the white screen,
 * and FinishBuildWork rebuilds the stage and starts the closing fade. asking_ and paying_ span
 * these steps and stop a second tap from asking or paying again. The popup, fade and button
 * callbacks hold a handle to the HUD and look the builder up again when they run, so they do
 * nothing once the HUD is gone.
 */
#include "game/hud/HudBuild.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Localization.h"
#include "game/data/DataManager.h"
#include "game/data/InitConstants.h"
#include "game/data/QuestType.h"
#include "game/data/rules/WorkRules.h"
#include "game/data/text/NumberText.h"
#include "game/hud/HudTutorial.h"
#include "game/hud/HudWorkMenu.h"
#include "game/hud/UI_Stage.h"
#include "game/shell/CommonPopupManager.h"
#include "game/shell/GameManager.h"
#include "game/shell/PopupType.h"
#include "game/shell/UIEffects.h"
#include "game/shell/UIManager.h"
#include "game/stage/Control.h"
#include "game/stage/Spawn.h"

namespace game {
namespace {

std::string Text(const char* key) { return engine::Localization::Instance().Get(key); }

// Null without a current world, a tagged node or its Control; move mode then changes only the HUD.
Control* FindControl() {
  if (!engine::World::HasCurrent()) return nullptr;
  engine::Node* rig = engine::World::Current().FindWithTag(Control::kTag);
  return rig ? rig->GetComponent<Control>() : nullptr;
}

// The routines and delayed actions outlive nothing: they reach the builder through its HUD.
HudBuild* BuildOf(const engine::Handle<UI_Stage>& hud) {
  UI_Stage* stage = hud.Get();
  return stage ? &stage->hudBuild() : nullptr;
}

}  // namespace

HudBuild::HudBuild(UI_Stage& hud) : hud_(hud) {}

void HudBuild::SetMoveModePanel(engine::Node* panel) { moveModePanel_ = panel; }

bool HudBuild::Expanding() const {
  // A question closed by something else than its answer no longer holds the button.
  return paying_ || (asking_ && CommonPopupManager::Instance().IsOpenPopup());
}

// The base cost of the highest workplace times the build offer factor; no price when that
// workplace has no row.
std::optional<BigNumber> HudBuild::ExpansionPrice() {
  DataManager& data = DataManager::Instance();
  const Entity_Work::Param* row = data.Work().GetWorkAsset(data.Derived().highestWorkIndex);
  if (!row) return std::nullopt;
  return WorkRules::GetWorkBaseCost(*row) * InitConstants::Instance().BuildOfferCostFactor();
}

// ---- the build button ----

void HudBuild::UIOn_Build() {
  if (DataManager::Instance().Derived().hasFreeCell) {
    UIManager::Instance().OpenBuild();
    return;
  }
  // A second tap while the question or the flash is up must not ask, or pay, again.
  if (Expanding()) return;
  const std::optional<BigNumber> price = ExpansionPrice();
  if (!price) {
    engine::LogError("HUD: workplace ", DataManager::Instance().Derived().highestWorkIndex,
                     " has no row in the workplace sheet; the map cannot be priced or expanded");
    return;
  }
  // Set before the popup starts; PayExpansion clears it on a yes, and Expanding ignores it once no
  // popup is open.
  asking_ = true;
  const engine::Handle<UI_Stage> hud(&hud_);
  CommonPopupManager::Instance().StartPopup(
      PopupType::Notice, Text(kExpandQuestionKey),
      [hud, amount = *price] {
        if (HudBuild* build = BuildOf(hud)) build->PayExpansion(amount);
      },
      {}, {}, NumberText::GetStringNumber(*price, 1));
}

void HudBuild::PayExpansion(const BigNumber& price) {
  // Cleared before the payment is tried, so a refusal for lack of gold leaves the button usable.
  asking_ = false;
  if (paying_) return;
  // Spending is adding a negative amount. A false result is the only sign that gold is short, and
  // it must return before paying_ is set.
  if (!DataManager::Instance().Currency().AddGold(BigNumber(0.0f, 0) - price)) {
    hud_.ShowMsg(Text(kNotEnoughGoldKey), 0, kToastHeight);
    return;
  }
  // Stays set from the payment until the closing fade's callback, so the button is held while the
  // stage is rebuilt.
  paying_ = true;
  if (engine::Camera* camera = engine::Camera::main()) {
    // The stage scene's flash: the camera's first child, when it is a particle system.
    engine::Node* flash = camera->node().ChildCount() > 0 ? camera->node().GetChild(0) : nullptr;
    if (auto* particles = flash ? flash->GetComponent<engine::ParticleSystem>() : nullptr) {
      flash->SetActive(true);
      particles->Play();
    }
  }
  const engine::Handle<UI_Stage> hud(&hud_);
  UIEffects::Instance().ShowRigidBg(true, GameManager::whiteColor, true, nullptr, [hud] {
    if (HudBuild* build = BuildOf(hud)) build->FinishBuildWork();
  });
}

void HudBuild::FinishBuildWork() {
  DataManager& data = DataManager::Instance();
  // The level goes up before the stage reloads and before the first-expansion test below, which
  // therefore compares the new level with 1.
  data.Work().AddMapLevel();
  if (Spawn* stage = Spawn::Instance()) {
    stage->LoadColorMap();
    stage->DeleteAllField();
    stage->SetFieldAll();
    const engine::Camera* camera = engine::Camera::main();
    stage->RefreshBgObj(camera ? camera->transform().position() : engine::Vec3{0.0f});
    // The navigation mesh is refreshed by a routine on the HUD; the steps below do not wait for it
    // to end.
    hud_.StartRoutine(stage->RefreshNavMesh());
  }
  data.Quest().AddQuestValue(QuestType::ExpandMap);
  if (data.Work().GetMapLevel() == 1) {
    data.Mail().AddMail(1, 1, BigNumber(static_cast<float>(kFirstExpandMailGold), 0),
                        Text(kFirstExpandMailKey));
    hud_.CheckMail();
    hud_.FinishTutorial(6);
    hud_.ShowGuideOff();
  }
  SetBadge(false);
  const engine::Handle<UI_Stage> hud(&hud_);
  UIEffects::Instance().ShowRigidBg(false, GameManager::whiteColor, true, &GameManager::wait0_5,
                                    [hud] {
                                      HudBuild* build = BuildOf(hud);
                                      if (!build) return;
                                      // Released before requestRating runs, so the expansion is
                                      // over by the time that callback acts.
                                      build->paying_ = false;
                                      if (build->requestRating) build->requestRating();
                                    });
}

// ---- the badge ----

void HudBuild::SetBadge(bool on) {
  if (setBuildBadge) setBuildBadge(on);
}

// Ready means a suggested workplace while a cell is free; gold counts only for the expansion,
// where an exact match is enough: 500 gold for a price of 500 lights the badge.
void HudBuild::CheckBuildReady(const BigNumber& gold) {
  hud_.workMenu().CheckRecommendUpgrade();
  // The goal panel's next goal: the cheapest workplace while a cell is free, else the expansion.
  std::optional<BigNumber> price;
  const Entity_Work::Param* row = nullptr;
  if (DataManager::Instance().Derived().hasFreeCell) {
    const Spawn* stage = Spawn::Instance();
    const BuildPlacement::Suggestion offer =
        stage ? stage->CheckBuildWork() : BuildPlacement::Suggestion{};
    buildReady_ = offer.suggested != nullptr;
    // Without a stage the price stays empty, so the guide below is skipped.
    if (stage) price = offer.best;
    row = offer.cheapest;
  } else {
    // row stays null here, so the guide gets a price but no workplace.
    price = ExpansionPrice();
    buildReady_ = price && gold >= *price;
  }
  SetBadge(buildReady_);
  hud_.CheckTutorialAll();
  if (price) hud_.tutorial().ShowNewbieGuide(*price, row);
}

// gold is taken by value because the routine outlives the call's arguments while it waits. The
// check uses the amount passed in, not one read a frame later.
engine::Routine HudBuild::CheckBuildReadyNextFrame(BigNumber gold) {
  co_await engine::Wait::NextFrame();
  CheckBuildReady(gold);
}

// ---- move mode and the ground ----

void HudBuild::OnButton_MoveModeOn() {
  if (Control* control = FindControl()) control->MoveModeOn();
  hud_.ShowSubMenuOff();
  hud_.MainUIOff(true, false);
  moveMode_ = true;
  if (engine::Node* panel = moveModePanel_.Get()) {
    if (engine::Node* exit = panel->GetChild(0)) {
      if (auto* button = exit->GetComponent<engine::Button>()) {
        // The handler is added on each entry, so the old ones are cleared first; otherwise one tap
        // would run OnButton_MoveModeOff several times.
        button->onClick.Clear();
        const engine::Handle<UI_Stage> hud(&hud_);
        button->onClick.Add([hud] {
          if (HudBuild* build = BuildOf(hud)) build->OnButton_MoveModeOff();
        });
      }
    }
    panel->SetActive(true);
  }
  hud_.ShowTitleOn(Text(kMoveModeTitleKey), "", kMoveTitleHeight);
}

// Undoes OnButton_MoveModeOn, except that the submenu it closed is not reopened here.
void HudBuild::OnButton_MoveModeOff() {
  if (Control* control = FindControl()) control->MoveModeOff();
  hud_.MainUIOff(false, false);
  moveMode_ = false;
  if (engine::Node* panel = moveModePanel_.Get()) panel->SetActive(false);
  hud_.ShowTitleOff();
}

void HudBuild::OnButton_ChangeGround() {
  if (Spawn* stage = Spawn::Instance()) stage->SetSeaonGround(1);
}

}  // namespace game
