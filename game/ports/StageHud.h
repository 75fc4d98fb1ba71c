#pragma once
// What player data, the shell and the stage tell the stage interface. The interface does not poll:
// these calls are how it learns of changes. Defaults do nothing (no stage interface is showing).
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace game {

class WorkPlace;
struct FoodData;
struct CatBody;

class StageHud {
 public:
  virtual ~StageHud() = default;

  // False while no stage interface exists (outside the stage scene).
  virtual bool Exists() const { return false; }

  // ---- labels and money particles (from: a world point, or an interface position) ----
  virtual void RefreshGoldUI() {}
  virtual void RefreshGoldUI(const engine::Vec3& /*from*/, bool /*fromWorld*/) { RefreshGoldUI(); }
  virtual void RefreshEnergyUI() {}
  virtual void RefreshEnergyUI(const engine::Vec3& /*from*/, bool /*fromWorld*/) { RefreshEnergyUI(); }
  virtual void RefreshGemUI() {}
  virtual void RefreshGemUI(const engine::Vec3& /*from*/, bool /*fromWorld*/) { RefreshGemUI(); }
  virtual void RefreshCoinUI() {}
  virtual void RefreshCoinUI(const engine::Vec3& /*from*/, bool /*fromWorld*/) { RefreshCoinUI(); }
  virtual void RefreshUnitCountUI() {}
  virtual void ShowOfflineGold(bool /*show*/) {}
  virtual void SetTxtParticle() {}

  // ---- pickups and icons over the world ----
  // collect runs exactly once: on a tap, or 5 s after the pickup appeared.
  virtual void ShowEnergyIcon(const engine::Vec3& /*at*/, std::function<void()> collect) {
    if (collect) collect();
  }
  virtual void ShowAddUnitIcon(WorkPlace& /*work*/) {}
  virtual void RemoveAddUnitIcon(WorkPlace& /*work*/) {}
  virtual void SetWorkTimeUI(WorkPlace& /*work*/) {}
  virtual void ShowMsgHud(const std::string& /*text*/, const engine::Vec3& /*at*/) {}
  virtual void ShowScreenShotMission() {}
  virtual void ShowFrogIcon() {}
  virtual void HideFrogIcon() {}
  virtual void ShowGhostIcon() {}
  virtual void HideGhostIcon() {}

  // ---- food bar ----
  virtual void AddFoodIcon(WorkPlace* /*work*/, const FoodData& /*food*/) {}
  virtual void SetFoodIcon() {}

  // ---- badges and buttons ----
  virtual void CheckFreeTreasure(bool /*alsoQuickMenu*/) {}
  virtual void CheckFishing(bool /*alsoQuickMenu*/) {}
  virtual void CheckCrane(bool /*alsoQuickMenu*/) {}
  virtual void CheckJar() {}
  virtual void CheckMail() {}
  virtual void CheckBoard(bool /*on*/) {}
  virtual void SetCollectionDotMark(bool /*on*/) {}
  virtual void ShowBuildDotMark() {}
  virtual void CheckEvent() {}
  virtual void SetEventDeny(bool /*deny*/) {}
  virtual void UIOn_EventBeginner() {}
  virtual void CheckMoleSell() {}
  virtual void NoticeOn(bool /*show*/) {}
  virtual void ShowSpecialOrder() {}
  virtual void NewbieGuideOn() {}
  virtual void NewbieGuideOff() {}

  // ---- messages, menus and the main interface ----
  virtual void ShowMsg(const std::string& /*text*/, int /*effect*/, int /*height*/) {}
  virtual void MainUIOff(bool /*off*/, bool /*hideFirst*/) {}
  virtual void ShowSubMenuOn(const engine::Vec3& /*at*/, std::function<void()> /*confirm*/,
                             std::function<void()> /*cancel*/) {}
  virtual void UpdateSubMenuPos(const engine::Vec3& /*at*/) {}
  virtual void ShowSubMenuOff() {}
  virtual void ShowWorkMenuOn(WorkPlace& /*work*/) {}
  virtual void ChangeWorkUnit(WorkPlace& /*work*/) {}
  virtual void CastingMagicEfOn(const engine::Vec3& /*at*/) {}
  virtual void CastingMagicEfContinue(float /*fill*/) {}
  virtual void CastingMagicEfOff() {}
  virtual bool CloseBolu() { return false; }
  virtual void SetSampleCat(const CatBody& /*body*/) {}

  // ---- read by the stage and the rules ----
  virtual WorkPlace* SelectedWork() const { return nullptr; }
  // Interface position of the button whose click is being handled, if any: money particles of a
  // gain fly from there.
  virtual std::optional<engine::Vec3> CurrentButtonPosition() const { return std::nullopt; }
};

}  // namespace game
