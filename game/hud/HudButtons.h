#pragma once
// The HUD's round buttons that open screens, their red-dot badges and the tests that light them,
// the quick menu that folds the mini-game buttons away, and the buff icon row. Built in code from
// the common atlas under the HUD's main group; UI_Stage owns it and forwards the port's calls.
//
// Positions are HUD units (1080 x 1920, origin at the centre, y up).
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/stage/TransformPool.h"

namespace engine {
class Node;
class UiSprite;
}  // namespace engine

namespace game {

class StageHud;

class HudButtons : public engine::Component {
 public:
  static constexpr float kButtonSize = 120.0f;
  static constexpr float kMenuStep = 130.0f;
  static constexpr float kMenuClosedHeight = 80.0f;
  static constexpr float kMenuSpeed = 5000.0f;
  static constexpr float kBuffStep = 80.0f;

  // Makes every widget under this component's node; owner answers which workplace's sub-menu is
  // open for the recipe button.
  void Build(StageHud& owner);

  // ---- badges ----
  // Puts a badge from the pool on target, or takes it back; one badge per target at most.
  void SetDotMark(engine::Node* target, bool on);
  void CheckFreeTreasure(bool alsoQuickMenu);
  void CheckFishing(bool alsoQuickMenu);
  void CheckCrane(bool alsoQuickMenu);
  void CheckQuickMenuDotMark();
  void CheckBoardAll();
  void CheckBoard(bool on);
  void CheckMail();
  void CheckShopDotMark();
  void CheckEvent();
  void SetEventDeny(bool deny) { eventDeny_ = deny; }
  void SetCollectionDotMark(bool on);
  void ShowBuildDotMark();

  // ---- quick menu ----
  void OnButton_QuickMenu();
  // Folds an open menu, as the HUD coming back does.
  void CloseQuickMenu();

  // ---- screens ----
  void UIOn_Cats();
  void UIOn_UnitEquips();
  void UIOn_Recipe();
  void UIOn_Quest();
  void UIOn_Fishing();
  void UIOn_Crane();
  void UIOn_Gacha();
  void UIOn_OfflineGold();
  void UIOn_Option();
  void UIOn_Shop();
  void UIOn_Mail();
  void UIOn_SpecialOrder();
  void UIOn_UnitBuff();
  void UIOn_Collection();
  void UIOn_Notice();
  void UIOn_EventBeginner();

  // ---- buff icons ----
  void ShowBuffIcon(bool on, int kind);
  static std::string BuffSprite(int kind);

  // ---- read by tests and the build mode ----
  bool freeTreasureReady() const { return freeTreasureReady_; }
  bool fishingReady() const { return fishingReady_; }
  bool craneReady() const { return craneReady_; }
  bool quickMenuOpen() const { return quickMenuOpen_; }
  bool eventDeny() const { return eventDeny_; }
  engine::Node* treasureButton() const { return treasureButton_.Get(); }
  engine::Node* fishingButton() const { return fishingButton_.Get(); }
  engine::Node* craneButton() const { return craneButton_.Get(); }
  engine::Node* quickMenuButton() const { return quickMenuButton_.Get(); }
  engine::Node* quickMenuPanel() const { return quickMenuPanel_.Get(); }
  engine::Node* boardButton() const { return boardButton_.Get(); }
  engine::Node* mailButton() const { return mailButton_.Get(); }
  engine::Node* shopButton() const { return shopButton_.Get(); }
  engine::Node* eventButton() const { return eventButton_.Get(); }
  engine::Node* collectionButton() const { return collectionButton_.Get(); }
  engine::Node* buildButton() const { return buildButton_.Get(); }
  engine::Node* recipeButton() const { return recipeButton_.Get(); }
  engine::Node* noticeButton() const { return noticeButton_.Get(); }
  engine::Node* catsButton() const { return catsButton_.Get(); }
  engine::Node* unitEquipsButton() const { return unitEquipsButton_.Get(); }
  engine::Node* moveModeButton() const { return moveModeButton_.Get(); }
  engine::Node* groundButton() const { return groundButton_.Get(); }
  // Child 0 is its exit button.
  engine::Node* moveModePanel() const { return moveModePanel_.Get(); }
  engine::Node* buffIconRow() const { return buffIconRow_.Get(); }
  TransformPool& dotMarkPool() { return *dotMarkPool_; }

 private:
  engine::Node& RoundButton(engine::Node& parent, std::string name, std::string_view icon, float x,
                            float y, void (HudButtons::*click)());
  void BuildQuickMenu(engine::Node& root);
  void BuildBuffRow(engine::Node& root, engine::Node& templates);
  // The fold's first step: what it shows and hides, and the heights it runs between.
  void Prepare(bool open, engine::UiSprite& back, engine::Node& toggle, engine::Node& set,
               float& width, float& height, float& target);
  engine::Routine ExpandRoutine(bool open);
  // The fold's last step, once the background has its height.
  void Finish(bool open, engine::Node& button, float target);

  StageHud* owner_ = nullptr;
  engine::Handle<engine::Node> treasureButton_;
  engine::Handle<engine::Node> fishingButton_;
  engine::Handle<engine::Node> craneButton_;
  engine::Handle<engine::Node> quickMenuButton_;
  engine::Handle<engine::Node> quickMenuPanel_;
  engine::Handle<engine::Node> boardButton_;
  engine::Handle<engine::Node> mailButton_;
  engine::Handle<engine::Node> shopButton_;
  engine::Handle<engine::Node> eventButton_;
  engine::Handle<engine::Node> collectionButton_;
  engine::Handle<engine::Node> buildButton_;
  engine::Handle<engine::Node> recipeButton_;
  engine::Handle<engine::Node> noticeButton_;
  engine::Handle<engine::Node> catsButton_;
  engine::Handle<engine::Node> unitEquipsButton_;
  engine::Handle<engine::Node> moveModeButton_;
  engine::Handle<engine::Node> groundButton_;
  engine::Handle<engine::Node> moveModePanel_;
  engine::Handle<engine::Node> buffIconRow_;
  engine::Handle<engine::Node> buffIconTemplate_;
  engine::Handle<engine::Node> dotMarkTemplate_;
  std::unique_ptr<TransformPool> dotMarkPool_;

  bool freeTreasureReady_ = false;
  bool fishingReady_ = false;
  bool craneReady_ = false;
  bool quickMenuOpen_ = false;
  bool eventDeny_ = false;
  engine::RoutineHandle expandRoutine_;
};

}  // namespace game
