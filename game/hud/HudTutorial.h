#pragma once
// The pointing paw that teaches the first steps, and the goal panel of the first building
// phase. Finished steps are saved and never return. Owned by UI_Stage, which runs its routines.
//
// Steps 0 to 10 each finish for good the first time the player is seen past them; a guide pass
// points at the lowest step that is due. A step whose target is gone (not made, hidden, a closed
// window) shows nothing and waits, and the pass still finishes the later steps the player is past.
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/data/BigNumber.h"
#include "game/data/sheets/Entity_Work.h"

namespace engine {
class Button;
class Label;
class Node;
class ProgressBar;
class UiSprite;
}  // namespace engine

namespace game {

class GuideMark;
class UIFollowTarget;
class UI_Stage;

class HudTutorial {
 public:
  // The save file's key of the finished steps, a list of ints in the order finished.
  static constexpr std::string_view kFinishedKey = "tutorial_finished";
  // Localisation keys of the goal panel.
  static constexpr const char* kGoalCostKey = "tutorial_goal_cost";
  static constexpr const char* kGoalAmountKey = "tutorial_goal_amount";
  static constexpr const char* kGoalUnitKey = "tutorial_goal_unit";
  static constexpr const char* kGoalBuildKey = "tutorial_goal_build";
  static constexpr const char* kGoalNothingKey = "tutorial_goal_nothing";
  static constexpr const char* kGoalExpandKey = "tutorial_goal_expand";
  static constexpr const char* kWorkNamePrefix = "work_name_";
  // The goal panel's icon while saving up, and once the goal is affordable.
  static constexpr const char* kSavingSprite = "goal_saving";
  static constexpr const char* kReadySprite = "goal_ready";
  static constexpr float kFoodBarDelay = 1.5f;

  // What the guide reads of the HUD's other features. Set to those features' own answers at
  // creation; a test may put its own in.
  struct Sources {
    std::function<engine::Node*()> foodBar;
    std::function<engine::Node*()> firstAddUnitIcon;
    std::function<engine::Node*()> recommendUpgradeButton;
    std::function<engine::Node*()> boluButton;
    std::function<bool()> recipeUpgradeReady;
    std::function<bool()> recommendWork;
    std::function<bool()> subMenuOpen;
  };

  explicit HudTutorial(UI_Stage& hud);
  ~HudTutorial();
  HudTutorial(const HudTutorial&) = delete;
  HudTutorial& operator=(const HudTutorial&) = delete;

  // Makes the guide mark under the interface root; the goal panel comes on first use.
  void Build(engine::Node& uiRoot, engine::Node& hudRoot);
  // The goal panel shows only with the HUD.
  void ShowOverTown(bool show);
  // Last at HUD creation: loads the finished steps and registers the others.
  void InitTutorial();
  // Registers a step's guide unless the step is finished. The handler answers whether it could
  // point at its target.
  void AddTutorial(int id, std::function<bool()> handler);

  // Whether the guide of a step is due now; finishes the step on the way when the player is
  // already past it.
  bool CheckTutorial(int id);
  void FinishTutorial(int id);
  bool IsFinished(int id) const;
  // A guide pass, one frame later, unless the HUD is hidden or a workplace menu is open.
  void CheckTutorialAll();
  void ShowGuideOn(engine::Node* target, float delay, bool followWorld);
  void ShowGuideOff();

  void NewbieGuideOn();
  void NewbieGuideOff();
  void ShowNewbieGuide(const BigNumber& cost, const Entity_Work::Param* row);

  Sources sources;

  // ---- read by tests ----
  const std::vector<int>& finishedTutorials() const { return finished_; }
  // The ids still registered, in the order a pass meets them.
  std::vector<int> PendingTutorials() const;
  engine::Node* guideMark() const { return guideMark_.Get(); }
  // Where the mark points, while it is shown.
  engine::Node* guideTarget() const;
  bool newbieGuideOn() const { return newbieGuideOn_; }
  engine::Node* goalPanel() const { return goalPanel_.Get(); }
  engine::Node* goalPanelPeer() const { return goalPeer_.Get(); }

 private:
  struct Hook {
    engine::Handle<engine::Button> button;
    int id = 0;
  };

  // The target of each step's guide.
  bool GuideFoodBar();
  bool GuideAddUnit();
  bool GuideGachaWork();
  bool GuideUnitWork();
  bool GuideRecipeButton();
  bool GuideBuildButton();
  bool GuideRecommendUpgrade();
  bool GuideBolu();
  bool GuideStageObject();
  // Starts the guide on the target when it is there to be seen.
  bool GuideTo(engine::Node* target, float delay, bool followWorld);

  engine::Routine CheckTutorialAll_Coroutine();
  engine::Routine ShowGuide_Coroutine(engine::Handle<engine::Node> target, float delay,
                                      bool followWorld);
  // The mark, made again when its last target took it down with it.
  engine::Node* Mark();
  void BuildMark();
  void HideMark();
  void HookTarget(engine::Node& target);
  void RemoveHook(engine::Button* button);
  void OnTargetTapped(engine::Button* button);
  void SaveFinished();
  void BuildGoalPanel();

  UI_Stage& hud_;
  engine::Handle<engine::Node> uiRoot_;
  engine::Handle<engine::Node> guideMark_;
  engine::Handle<GuideMark> markMotion_;
  engine::Handle<UIFollowTarget> markFollow_;
  engine::Handle<engine::Node> guideTarget_;
  std::vector<Hook> hooks_;
  int showSerial_ = 0;

  std::vector<int> finished_;
  std::map<int, std::function<void()>> tutorialActions_;
  bool tutorialShown_ = false;
  // Set by a handler whose step is due but whose target is not there.
  bool guideBlocked_ = false;

  bool newbieGuideOn_ = false;
  engine::Handle<engine::Node> goalPeer_;
  engine::Handle<engine::Node> goalPanel_;
  engine::Handle<engine::Label> goalTitle_;
  engine::Handle<engine::Node> goalProgress_;
  engine::Handle<engine::ProgressBar> goalBar_;
  engine::Handle<engine::Label> goalAmount_;
  engine::Handle<engine::Node> goalUnitHint_;
  engine::Handle<engine::Label> goalUnitLabel_;
  engine::Handle<engine::UiSprite> goalIcon_;
};

}  // namespace game
