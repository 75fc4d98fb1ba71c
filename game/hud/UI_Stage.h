#pragma once
// The main interface over the town: the currency bar and the cat count, the title bar that
// screens borrow, the toast, the bubble over a world point, the energy bubbles of resting cats,
// the long-press gauge, the logo, the offline-gold announcement, the second camera and the switch
// that hides the HUD while a screen or a mode has the screen. One per stage scene, built in code
// at creation; the core reaches it through the HUD port.
//
// Widgets sit in HUD units: 1080 x 1920 on a 9:16 screen, origin at the centre, y up.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Rect.h"
#include "game/data/BigNumber.h"
#include "game/ports/StageHud.h"
#include "game/stage/TransformPool.h"

namespace engine {
class Camera;
class Label;
class Node;
class Texture;
class UiSprite;
class UiTexture;
class Widget;
}  // namespace engine

namespace game {

class Control;
class HudBuild;
class HudButtons;
class HudEvents;
class HudFoodBar;
class HudRoomView;
class HudTutorial;
class HudWorkMenu;
class MoneyParticle;

class UI_Stage : public engine::Component, public NullStageHud {
 public:
  // Currency kinds of the money particles and their labels.
  enum Money { kGold = 1, kEnergy = 2, kGem = 3, kCoin = 4 };

  UI_Stage();
  ~UI_Stage() override;
  UI_Stage(const UI_Stage&) = delete;
  UI_Stage& operator=(const UI_Stage&) = delete;

  // The one of the loaded scene, found on first use; none outside the stage scene.
  static UI_Stage* Instance();

  bool Exists() const override { return true; }

  // ---- labels and money particles ----
  void RefreshGoldUI() override;
  void RefreshGoldUI(const engine::Vec3& from, bool fromWorld) override;
  void RefreshEnergyUI() override;
  void RefreshEnergyUI(const engine::Vec3& from, bool fromWorld) override;
  void RefreshGemUI() override;
  void RefreshGemUI(const engine::Vec3& from, bool fromWorld) override;
  void RefreshCoinUI() override;
  void RefreshCoinUI(const engine::Vec3& from, bool fromWorld) override;
  void RefreshUnitCountUI() override;
  // A burst of count coins of a currency flying from position to its label's icon.
  void ShowMoneyParticle(const engine::Vec3& position, int kind, bool fromWorld, int count);
  // Three amounts, or four with the coins.
  void ShowFullMoneyUI(bool full);
  void ShowOfflineGold(bool show) override;
  void SetTxtParticle() override;

  // ---- messages and pickups ----
  void ShowTitleOn(const std::string& title, const std::string& subtitle, int posY);
  void ShowTitleOff();
  void ShowMsg(const std::string& text, int effect, int height) override;
  void ShowMsgOff();
  void ShowMsgHud(const std::string& text, const engine::Vec3& at) override;
  void ShowEnergyIcon(const engine::Vec3& at, std::function<void()> collect) override;

  // ---- the main interface ----
  void MainUIOff(bool off, bool hideTopBar) override;
  bool IsMainUIOff() const { return mainUIOff_; }
  // The camera draws only the layers of cullingMask (the scenes shown stand in the middle of the
  // town) until ExtraCamOff, which gives it back the layers it was made with.
  void ExtraCamOn(const engine::Vec3& position, const engine::Quat& rotation, float orthoSize,
                  int offsetY, float width, float height, int cullingMask);
  void ExtraCamOff();
  // The extra camera's viewport: width and height are fractions of a 9:16 screen, centred;
  // ratioFactor is 0.5625 over the screen's width/height, offsetY in HUD units.
  static engine::Rect ExtraCamViewport(float ratioFactor, float screenHeight, int offsetY,
                                       float width, float height);
  void CastingMagicEfOn(const engine::Vec3& at) override;
  void CastingMagicEfContinue(float fill) override;
  void CastingMagicEfOff() override;
  engine::Widget* ShowLogo(bool show) override;
  // Hands window 22 what it shows, once the window manager has opened it.
  void MiniPopupSetInfo(const std::string& atlas, const std::string& sprite,
                        const std::string& title, const std::string& description,
                        const std::string& subText, const std::string& buttonText,
                        std::function<void()> action) override;
  // The night tints the whole HUD: colours multiply down from its root.
  void SetTintColor(const engine::Vec4& rgba) override;
  void CloseLastUI();
  // The build button, the map expansion, the build badge and move mode.
  HudBuild& hudBuild() { return *build_; }
  void OnClick_Hidden() {}

  // ---- buttons and badges, kept by the HUD's buttons ----
  void SetDotMark(engine::Node* target, bool on);
  void CheckFreeTreasure(bool alsoQuickMenu) override;
  void CheckFishing(bool alsoQuickMenu) override;
  void CheckCrane(bool alsoQuickMenu) override;
  void CheckBoardAll();
  void CheckBoard(bool on) override;
  void CheckMail() override;
  void CheckShopDotMark();
  void CheckEvent() override;
  void SetEventDeny(bool deny) override;
  void SetCollectionDotMark(bool on) override;
  void ShowBuildDotMark() override;
  void UIOn_EventBeginner() override;
  HudButtons* buttons() const { return buttons_.Get(); }

  // ---- the features kept by their own classes ----
  HudTutorial& tutorial() { return *tutorial_; }
  HudEvents& events() { return *events_; }
  HudFoodBar& foodBar() { return *foodBar_; }
  HudWorkMenu& workMenu() { return *workMenu_; }
  HudRoomView& roomView() { return *roomView_; }

  // The guide, as screens ask for it.
  bool CheckTutorial(int id);
  void FinishTutorial(int id);
  void CheckTutorialAll();
  void ShowGuideOn(engine::Node* target, float delay, bool followWorld);
  void ShowGuideOff();
  void NewbieGuideOn() override;
  void NewbieGuideOff() override;

  // Events and offers.
  void ShowScreenShotMission() override;
  void ShowFrogIcon() override;
  void HideFrogIcon() override;
  void ShowGhostIcon() override;
  void HideGhostIcon() override;
  void ShowSpecialOrder() override;
  void CheckJar() override;
  void NoticeOn(bool show) override;
  bool CloseBolu() override;

  // The ready-food bar.
  void AddFoodIcon(WorkPlace* work, const FoodData& food) override;
  void SetFoodIcon() override;
  void CheckMoleSell() override;

  // The workplace menu and what stands over workplaces.
  void ShowSubMenuOn(const engine::Vec3& at, std::function<void()> confirm,
                     std::function<void()> cancel) override;
  void UpdateSubMenuPos(const engine::Vec3& at) override;
  void ShowSubMenuOff() override;
  void ShowWorkMenuOn(WorkPlace& work) override;
  void ChangeWorkUnit(WorkPlace& work) override;
  WorkPlace* SelectedWork() const override;
  void ShowAddUnitIcon(WorkPlace& work) override;
  void RemoveAddUnitIcon(WorkPlace& work) override;
  void SetWorkTimeUI(WorkPlace& work) override;

  // The cat room view keeps the showcase cat's parts.
  void SetSampleCat(const CatBody& body) override;

  // The pressed button's place in HUD units, only on the frame of its click.
  std::optional<engine::Vec3> CurrentButtonPosition() const override;

  // A world point in HUD units, through the main camera; none without one.
  static std::optional<engine::Vec3> WorldToHud(const engine::Vec3& world);

  // ---- read by tests and the screens ----
  engine::Label* goldLabel() const { return goldLabel_.Get(); }
  engine::Label* energyLabel() const { return energyLabel_.Get(); }
  engine::Label* gemLabel() const { return gemLabel_.Get(); }
  engine::Label* coinLabel() const { return coinLabel_.Get(); }
  engine::Label* unitCountLabel() const { return unitCountLabel_.Get(); }
  engine::Node* hudRoot() const { return hudRoot_.Get(); }
  engine::Node* titlePanel() const { return titlePanel_.Get(); }
  engine::Node* toast() const { return toast_.Get(); }
  engine::Label* toastLabel() const { return toastLabel_.Get(); }
  engine::Node* hudBubble() const { return hudBubble_.Get(); }
  engine::Node* castingEffect() const { return castingEffect_.Get(); }
  engine::UiSprite* castingGauge() const { return castingGauge_.Get(); }
  engine::Node* offlineGoldWidget() const { return offlineGold_.Get(); }
  engine::Camera* extraCamera() const { return extraCamera_.Get(); }
  engine::UiTexture* logo() const { return logo_.Get(); }
  TransformPool& energyIconPool() { return *energyIconPool_; }
  TransformPool& energyLabelPool() { return *energyLabelPool_; }
  MoneyParticle* moneyParticle(int kind) const;
  // Index of the text-particle texture for the language, as SetTxtParticle picked it.
  int txtParticleIndex() const { return txtParticleIndex_; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Build();
  void BuildTopBar(engine::Node& parent);
  void BuildMessages(engine::Node& parent);
  void BuildTemplates();
  // The build, move-mode and ground buttons run the build flow; its badge is the build button's.
  void WireBuildButtons(HudButtons& buttons);
  void StageStart();
  engine::Routine StartWhenTownReady();
  engine::Routine ToastRoutine(std::string text, bool effect, int posY);
  engine::Routine BubbleRoutine(engine::Vec3 at, float seconds);
  engine::Routine EnergyTimer(engine::Handle<engine::Node> bubble, engine::Vec3 at,
                              std::shared_ptr<std::function<void()>> collect);
  void CollectEnergy(engine::Node* bubble, const engine::Vec3& at,
                     const std::shared_ptr<std::function<void()>>& collect);
  engine::Label* LabelOf(int kind) const;
  void ShowMainGroups(bool show);
  static bool ClickThisFrame();

  engine::Handle<engine::Node> uiRoot_;
  engine::Handle<engine::Node> hudRoot_;
  engine::Handle<engine::Node> topBar_;
  engine::Handle<engine::UiSprite> moneyBack_;
  engine::Handle<engine::Label> unitCountLabel_;
  engine::Handle<engine::Label> goldLabel_;
  engine::Handle<engine::Label> energyLabel_;
  engine::Handle<engine::Label> gemLabel_;
  engine::Handle<engine::Label> coinLabel_;
  engine::Handle<engine::Node> titlePanel_;
  engine::Handle<engine::Node> toast_;
  engine::Handle<engine::Label> toastLabel_;
  engine::Handle<engine::Node> hudBubble_;
  engine::Handle<engine::Node> castingEffect_;
  engine::Handle<engine::UiSprite> castingGauge_;
  engine::Handle<engine::UiTexture> logo_;
  engine::Handle<engine::Node> offlineGold_;
  engine::Handle<engine::Node> mailButton_;
  engine::Handle<engine::Camera> extraCamera_;
  engine::Handle<engine::Node> templates_;
  engine::Handle<engine::Node> energyIconTemplate_;
  engine::Handle<engine::Node> energyLabelTemplate_;
  engine::Handle<engine::Node> moneyParticleTemplate_;
  engine::Handle<Control> control_;
  engine::Handle<HudButtons> buttons_;
  std::shared_ptr<engine::Texture> logoTexture_;

  std::unique_ptr<HudBuild> build_;
  std::unique_ptr<HudTutorial> tutorial_;
  std::unique_ptr<HudEvents> events_;
  std::unique_ptr<HudFoodBar> foodBar_;
  std::unique_ptr<HudWorkMenu> workMenu_;
  std::unique_ptr<HudRoomView> roomView_;
  std::unique_ptr<TransformPool> energyIconPool_;
  std::unique_ptr<TransformPool> energyLabelPool_;
  std::map<int, engine::Handle<MoneyParticle>> moneyParticles_;

  bool mainUIOff_ = false;
  bool castingOn_ = false;
  bool offlineGoldShown_ = false;
  engine::RoutineHandle toastRoutine_;
  int extraCameraMask_ = 0;  // the layers the extra camera was made with
  int txtParticleIndex_ = 3;
  BigNumber lastGold_;
};

}  // namespace game
