/*
 * Forwards HUD calls from game code to whichever interface is current, so callers need neither
 * know UI_Stage nor test for it first. Each forwarder asks Target() for the receiver, passes its
 * arguments on unchanged and hands back any result. InstallStageHud sets the port up first and
 * then listens for loaded scenes, so calls made before the stage scene arrives already have
 * somewhere to go. The port keeps no HUD state of its own apart from the fallback object.
 */
#pragma once
// The HUD port as the program installs it: every call goes to the stage scene's UI_Stage, or to
// the do-nothing answers while no stage interface exists (the start scene, the blocked scene).
#include <utility>

#include "game/ports/StageHud.h"

namespace engine {
class SceneManager;
}

namespace game {

// Target() returns a StageHud reference, so each call below reaches the receiver's own version by
// virtual dispatch. A method added to StageHud needs its forwarder here too, or calls to it
// through the port stop short of the stage.
class StageHudPort : public StageHud {
 public:
  // Tells a real interface from the fallback, which the other calls do not reveal: they go through
  // either way.
  bool Exists() const override;
  void RefreshGoldUI() override { Target().RefreshGoldUI(); }
  // Both overloads are declared here because a single one would hide the other from callers
  // holding a StageHudPort. The point and its fromWorld flag travel together, and the port does no
  // conversion between world and HUD units.
  void RefreshGoldUI(const engine::Vec3& from, bool fromWorld) override {
    Target().RefreshGoldUI(from, fromWorld);
  }
  void RefreshEnergyUI() override { Target().RefreshEnergyUI(); }
  void RefreshEnergyUI(const engine::Vec3& from, bool fromWorld) override {
    Target().RefreshEnergyUI(from, fromWorld);
  }
  void RefreshGemUI() override { Target().RefreshGemUI(); }
  void RefreshGemUI(const engine::Vec3& from, bool fromWorld) override {
    Target().RefreshGemUI(from, fromWorld);
  }
  void RefreshCoinUI() override { Target().RefreshCoinUI(); }
  void RefreshCoinUI(const engine::Vec3& from, bool fromWorld) override {
    Target().RefreshCoinUI(from, fromWorld);
  }
  void RefreshUnitCountUI() override { Target().RefreshUnitCountUI(); }
  void ShowOfflineGold(bool show) override { Target().ShowOfflineGold(show); }
  void SetTxtParticle() override { Target().SetTxtParticle(); }
  // The callback arrives by value and is moved on, so the port keeps no copy and whatever it
  // captured lives on only with the receiver.
  void ShowEnergyIcon(const engine::Vec3& at, std::function<void()> collect) override {
    Target().ShowEnergyIcon(at, std::move(collect));
  }
  void ShowAddUnitIcon(WorkPlace& work) override { Target().ShowAddUnitIcon(work); }
  void RemoveAddUnitIcon(WorkPlace& work) override { Target().RemoveAddUnitIcon(work); }
  void SetWorkTimeUI(WorkPlace& work) override { Target().SetWorkTimeUI(work); }
  void ShowMsgHud(const std::string& text, const engine::Vec3& at) override {
    Target().ShowMsgHud(text, at);
  }
  void ShowScreenShotMission() override { Target().ShowScreenShotMission(); }
  void ShowFrogIcon() override { Target().ShowFrogIcon(); }
  void HideFrogIcon() override { Target().HideFrogIcon(); }
  void ShowGhostIcon() override { Target().ShowGhostIcon(); }
  void HideGhostIcon() override { Target().HideGhostIcon(); }
  // The workplace is a pointer here, unlike the references around it; a null one is passed on as
  // it is.
  void AddFoodIcon(WorkPlace* work, const FoodData& food) override {
    Target().AddFoodIcon(work, food);
  }
  void SetFoodIcon() override { Target().SetFoodIcon(); }
  void CheckFreeTreasure(bool alsoQuickMenu) override { Target().CheckFreeTreasure(alsoQuickMenu); }
  void CheckFishing(bool alsoQuickMenu) override { Target().CheckFishing(alsoQuickMenu); }
  void CheckCrane(bool alsoQuickMenu) override { Target().CheckCrane(alsoQuickMenu); }
  void CheckJar() override { Target().CheckJar(); }
  void CheckMail() override { Target().CheckMail(); }
  void CheckBoard(bool on) override { Target().CheckBoard(on); }
  void SetCollectionDotMark(bool on) override { Target().SetCollectionDotMark(on); }
  void ShowBuildDotMark() override { Target().ShowBuildDotMark(); }
  void CheckEvent() override { Target().CheckEvent(); }
  void SetEventDeny(bool deny) override { Target().SetEventDeny(deny); }
  void UIOn_EventBeginner() override { Target().UIOn_EventBeginner(); }
  void CheckMoleSell() override { Target().CheckMoleSell(); }
  void NoticeOn(bool show) override { Target().NoticeOn(show); }
  void ShowSpecialOrder() override { Target().ShowSpecialOrder(); }
  void NewbieGuideOn() override { Target().NewbieGuideOn(); }
  void NewbieGuideOff() override { Target().NewbieGuideOff(); }
  void ShowMsg(const std::string& text, int effect, int height) override {
    Target().ShowMsg(text, effect, height);
  }
  void MainUIOff(bool off, bool hideFirst) override { Target().MainUIOff(off, hideFirst); }
  void ShowSubMenuOn(const engine::Vec3& at, std::function<void()> confirm,
                     std::function<void()> cancel) override {
    Target().ShowSubMenuOn(at, std::move(confirm), std::move(cancel));
  }
  void UpdateSubMenuPos(const engine::Vec3& at) override { Target().UpdateSubMenuPos(at); }
  void ShowSubMenuOff() override { Target().ShowSubMenuOff(); }
  void ShowWorkMenuOn(WorkPlace& work) override { Target().ShowWorkMenuOn(work); }
  void ChangeWorkUnit(WorkPlace& work) override { Target().ChangeWorkUnit(work); }
  void CastingMagicEfOn(const engine::Vec3& at) override { Target().CastingMagicEfOn(at); }
  void CastingMagicEfContinue(float fill) override { Target().CastingMagicEfContinue(fill); }
  void CastingMagicEfOff() override { Target().CastingMagicEfOff(); }
  bool CloseBolu() override { return Target().CloseBolu(); }
  void SetSampleCat(const CatBody& body) override { Target().SetSampleCat(body); }
  engine::Widget* ShowLogo(bool show) override { return Target().ShowLogo(show); }
  void SetTintColor(const engine::Vec4& rgba) override { Target().SetTintColor(rgba); }
  // The texts are lent by reference for the length of the call, while action is handed over by
  // moving it.
  void MiniPopupSetInfo(const std::string& atlas, const std::string& sprite,
                        const std::string& title, const std::string& description,
                        const std::string& subText, const std::string& buttonText,
                        std::function<void()> action) override {
    Target().MiniPopupSetInfo(atlas, sprite, title, description, subText, buttonText,
                              std::move(action));
  }
  // This query and the next are const, which is why Target() has to be const as well.
  WorkPlace* SelectedWork() const override { return Target().SelectedWork(); }
  std::optional<engine::Vec3> CurrentButtonPosition() const override {
    return Target().CurrentButtonPosition();
  }

 private:
  // Looks the stage up on every call, so the port never holds on to an interface that has gone
  // with its scene. The reference is meant for the one call at hand and should not be stored, as
  // the receiver can change between calls.
  StageHud& Target() const;
  // Mutable because the const Target() gives it out as a non-const reference. As a member it lives
  // as long as the port, so that reference stays valid after Target() returns.
  mutable NullStageHud none_;
};

// Puts a StageHudPort into Ports and a UI_Stage into every stage scene that loads.
void InstallStageHud(engine::SceneManager& scenes);

}  // namespace game
