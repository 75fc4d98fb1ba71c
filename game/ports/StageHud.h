#pragma once
// What player data, the shell and the stage tell the stage interface. The interface does not poll:
// these calls are how it learns of changes.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Widget;
}

namespace game {

class WorkPlace;
struct FoodData;
struct CatBody;

class StageHud {
 public:
  virtual ~StageHud() = default;

  // False while no stage interface exists (outside the stage scene).
  virtual bool Exists() const = 0;

  // ---- labels and money particles (from: a world point, or an interface position) ----
  virtual void RefreshGoldUI() = 0;
  virtual void RefreshGoldUI(const engine::Vec3& from, bool fromWorld) = 0;
  virtual void RefreshEnergyUI() = 0;
  virtual void RefreshEnergyUI(const engine::Vec3& from, bool fromWorld) = 0;
  virtual void RefreshGemUI() = 0;
  virtual void RefreshGemUI(const engine::Vec3& from, bool fromWorld) = 0;
  virtual void RefreshCoinUI() = 0;
  virtual void RefreshCoinUI(const engine::Vec3& from, bool fromWorld) = 0;
  virtual void RefreshUnitCountUI() = 0;
  virtual void ShowOfflineGold(bool show) = 0;
  virtual void SetTxtParticle() = 0;

  // ---- pickups and icons over the world ----
  // collect runs exactly once: on a tap, or 5 s after the pickup appeared.
  virtual void ShowEnergyIcon(const engine::Vec3& at, std::function<void()> collect) = 0;
  virtual void ShowAddUnitIcon(WorkPlace& work) = 0;
  virtual void RemoveAddUnitIcon(WorkPlace& work) = 0;
  virtual void SetWorkTimeUI(WorkPlace& work) = 0;
  virtual void ShowMsgHud(const std::string& text, const engine::Vec3& at) = 0;
  virtual void ShowScreenShotMission() = 0;
  virtual void ShowFrogIcon() = 0;
  virtual void HideFrogIcon() = 0;
  virtual void ShowGhostIcon() = 0;
  virtual void HideGhostIcon() = 0;

  // ---- food bar ----
  virtual void AddFoodIcon(WorkPlace* work, const FoodData& food) = 0;
  virtual void SetFoodIcon() = 0;

  // ---- badges and buttons ----
  virtual void CheckFreeTreasure(bool alsoQuickMenu) = 0;
  virtual void CheckFishing(bool alsoQuickMenu) = 0;
  virtual void CheckCrane(bool alsoQuickMenu) = 0;
  virtual void CheckJar() = 0;
  virtual void CheckMail() = 0;
  virtual void CheckBoard(bool on) = 0;
  virtual void SetCollectionDotMark(bool on) = 0;
  virtual void ShowBuildDotMark() = 0;
  virtual void CheckEvent() = 0;
  virtual void SetEventDeny(bool deny) = 0;
  virtual void UIOn_EventBeginner() = 0;
  virtual void CheckMoleSell() = 0;
  virtual void NoticeOn(bool show) = 0;
  virtual void ShowSpecialOrder() = 0;
  virtual void NewbieGuideOn() = 0;
  virtual void NewbieGuideOff() = 0;

  // ---- messages, menus and the main interface ----
  virtual void ShowMsg(const std::string& text, int effect, int height) = 0;
  virtual void MainUIOff(bool off, bool hideFirst) = 0;
  virtual void ShowSubMenuOn(const engine::Vec3& at, std::function<void()> confirm,
                             std::function<void()> cancel) = 0;
  virtual void UpdateSubMenuPos(const engine::Vec3& at) = 0;
  virtual void ShowSubMenuOff() = 0;
  virtual void ShowWorkMenuOn(WorkPlace& work) = 0;
  virtual void ChangeWorkUnit(WorkPlace& work) = 0;
  virtual void CastingMagicEfOn(const engine::Vec3& at) = 0;
  virtual void CastingMagicEfContinue(float fill) = 0;
  virtual void CastingMagicEfOff() = 0;
  virtual bool CloseBolu() = 0;
  virtual void SetSampleCat(const CatBody& body) = 0;
  // Shows or hides the game's logo in the player's language and hands it over for fading; none
  // while the interface has no logo.
  virtual engine::Widget* ShowLogo(bool show) = 0;
  // The colour of the stage's tint sprite: white by day, a violet at night.
  virtual void SetTintColor(const engine::Vec4& /*rgba*/) {}
  // Hands the small information popup (window 22) what it shows.
  virtual void MiniPopupSetInfo(const std::string& /*atlas*/, const std::string& /*sprite*/,
                                const std::string& /*title*/, const std::string& /*description*/,
                                const std::string& /*subText*/, const std::string& /*buttonText*/,
                                std::function<void()> /*action*/) {}

  // ---- read by the stage and the rules ----
  virtual WorkPlace* SelectedWork() const = 0;
  // Interface position of the button whose click is being handled, if any: money particles of a
  // gain fly from there.
  virtual std::optional<engine::Vec3> CurrentButtonPosition() const = 0;
};

// What the core gets while no stage interface is wired in: every call does nothing, a pickup is
// collected at once and the money-particle refreshes fall back to the plain ones.
class NullStageHud : public StageHud {
 public:
  bool Exists() const override { return false; }
  void RefreshGoldUI() override {}
  void RefreshGoldUI(const engine::Vec3& /*from*/, bool /*fromWorld*/) override { RefreshGoldUI(); }
  void RefreshEnergyUI() override {}
  void RefreshEnergyUI(const engine::Vec3& /*from*/, bool /*fromWorld*/) override {
    RefreshEnergyUI();
  }
  void RefreshGemUI() override {}
  void RefreshGemUI(const engine::Vec3& /*from*/, bool /*fromWorld*/) override { RefreshGemUI(); }
  void RefreshCoinUI() override {}
  void RefreshCoinUI(const engine::Vec3& /*from*/, bool /*fromWorld*/) override { RefreshCoinUI(); }
  void RefreshUnitCountUI() override {}
  void ShowOfflineGold(bool /*show*/) override {}
  void SetTxtParticle() override {}
  void ShowEnergyIcon(const engine::Vec3& /*at*/, std::function<void()> collect) override {
    if (collect) collect();
  }
  void ShowAddUnitIcon(WorkPlace& /*work*/) override {}
  void RemoveAddUnitIcon(WorkPlace& /*work*/) override {}
  void SetWorkTimeUI(WorkPlace& /*work*/) override {}
  void ShowMsgHud(const std::string& /*text*/, const engine::Vec3& /*at*/) override {}
  void ShowScreenShotMission() override {}
  void ShowFrogIcon() override {}
  void HideFrogIcon() override {}
  void ShowGhostIcon() override {}
  void HideGhostIcon() override {}
  void AddFoodIcon(WorkPlace* /*work*/, const FoodData& /*food*/) override {}
  void SetFoodIcon() override {}
  void CheckFreeTreasure(bool /*alsoQuickMenu*/) override {}
  void CheckFishing(bool /*alsoQuickMenu*/) override {}
  void CheckCrane(bool /*alsoQuickMenu*/) override {}
  void CheckJar() override {}
  void CheckMail() override {}
  void CheckBoard(bool /*on*/) override {}
  void SetCollectionDotMark(bool /*on*/) override {}
  void ShowBuildDotMark() override {}
  void CheckEvent() override {}
  void SetEventDeny(bool /*deny*/) override {}
  void UIOn_EventBeginner() override {}
  void CheckMoleSell() override {}
  void NoticeOn(bool /*show*/) override {}
  void ShowSpecialOrder() override {}
  void NewbieGuideOn() override {}
  void NewbieGuideOff() override {}
  void ShowMsg(const std::string& /*text*/, int /*effect*/, int /*height*/) override {}
  void MainUIOff(bool /*off*/, bool /*hideFirst*/) override {}
  void ShowSubMenuOn(const engine::Vec3& /*at*/, std::function<void()> /*confirm*/,
                     std::function<void()> /*cancel*/) override {}
  void UpdateSubMenuPos(const engine::Vec3& /*at*/) override {}
  void ShowSubMenuOff() override {}
  void ShowWorkMenuOn(WorkPlace& /*work*/) override {}
  void ChangeWorkUnit(WorkPlace& /*work*/) override {}
  void CastingMagicEfOn(const engine::Vec3& /*at*/) override {}
  void CastingMagicEfContinue(float /*fill*/) override {}
  void CastingMagicEfOff() override {}
  bool CloseBolu() override { return false; }
  void SetSampleCat(const CatBody& /*body*/) override {}
  engine::Widget* ShowLogo(bool /*show*/) override { return nullptr; }
  WorkPlace* SelectedWork() const override { return nullptr; }
  std::optional<engine::Vec3> CurrentButtonPosition() const override { return std::nullopt; }
};

}  // namespace game
