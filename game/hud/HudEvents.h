#pragma once
// What comes and goes around the town: the frog, ghost and photo-mission side icons, the special
// order panel, the double-speed offer and its countdown, Bolu's jar offer and the notice badge.
// Owned by UI_Stage, which runs its routines.
//
// Positions are HUD units (1080 x 1920, origin at the centre, y up).
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Label;
class Node;
class ProgressBar;
}  // namespace engine

namespace game {

class MoveTargetPos;
class UI_Stage;

class HudEvents {
 public:
  // Side icons stack down the left column, one step apart.
  static constexpr float kSideIconStep = 100.0f;
  static constexpr int kDoubleSpeedSeconds = 300;
  // The special-order stand, Bolu's jar and the ghost house.
  static constexpr int kOrderWork = 8;
  static constexpr int kJarWork = 5;
  static constexpr int kGhostWork = 103;

  explicit HudEvents(UI_Stage& hud);
  HudEvents(const HudEvents&) = delete;
  HudEvents& operator=(const HudEvents&) = delete;

  void Build(engine::Node& uiRoot, engine::Node& hudRoot);
  // The photo-mission marker shows only with the HUD.
  void ShowOverTown(bool show);

  // ---- side icons ----
  // The n-th shown icon goes n steps down from the column's top.
  void ArrangeSideIcons();
  void ShowFrogIcon();
  void HideFrogIcon();
  void ShowGhostIcon();
  void HideGhostIcon();
  void ShowScreenShotMission();
  void ScreenShotFinish();
  void GotoFrog();
  void GotoGhost();
  void GotoUnitMission();
  void GotoUnitMissionNoTracking();

  // ---- special order ----
  void ShowSpecialOrder();
  engine::Routine ShowSpecialOrder_Coroutine(bool update);
  bool specialOrderBusy() const { return specialOrderBusy_; }

  // ---- double speed ----
  void CheckDoubleSpeedButton();
  void RefreshDoubleSpeed();
  void OnClickDoubleSpeed();
  void OnDoubleSpeedReward();
  bool doubleSpeedOn() const { return doubleSpeedOn_; }

  // ---- Bolu ----
  void SetDefaultCatPosition(bool animate);
  void CheckJar();
  void ShowBolu();
  void GetBoluIncome();
  void OnBoluReward();
  void OnBoluAdClosed();
  bool CloseBolu();
  bool IsBoluOpen() const;
  // Where the showcase cat stands beside Bolu's button.
  engine::Vec3 BoluCatPosition() const;

  void NoticeOn(bool on);

  // ---- read by tests and the other HUD features ----
  engine::Node* sideIcons() const { return sideIcons_.Get(); }
  engine::Node* missionIcon() const;
  engine::Node* frogIcon() const;
  engine::Node* ghostIcon() const;
  engine::Node* missionMarker() const { return missionMarker_.Get(); }
  engine::Node* specialOrderPanel() const { return specialOrderPanel_.Get(); }
  engine::Label* specialOrderCount() const { return orderCount_.Get(); }
  engine::ProgressBar* specialOrderBar() const { return orderBar_.Get(); }
  MoveTargetPos* doubleSpeedButton() const { return doubleSpeedButton_.Get(); }
  engine::Node* doubleSpeedTimer() const { return doubleSpeedTimer_.Get(); }
  engine::Label* doubleSpeedLabel() const { return doubleSpeedLabel_.Get(); }
  engine::Node* boluButton() const { return boluButton_.Get(); }
  // Child 1 of Bolu's button; its child 0 holds the income label (0), the watch-ad button (2)
  // and the per-category lines (3).
  engine::Node* boluDialog() const;
  engine::Label* boluIncomeLabel() const { return boluIncome_.Get(); }
  engine::Label* boluLinesLabel() const { return boluLines_.Get(); }
  bool noticeOn() const { return static_cast<bool>(noticeRoutine_); }

 private:
  void BuildSideIcons(engine::Node& hudRoot);
  void BuildMissionMarker(engine::Node& uiRoot);
  void BuildSpecialOrder(engine::Node& hudRoot);
  void BuildDoubleSpeed(engine::Node& hudRoot);
  void BuildBolu(engine::Node& hudRoot);
  void ShowSideIcon(engine::Node* icon, bool on);
  void ParkSampleCat();
  engine::Routine DoubleSpeed_Coroutine(bool showMsg);
  engine::Routine NoticeWobble();
  static engine::Routine Pop(engine::Handle<engine::Node> target);

  UI_Stage& hud_;
  engine::Handle<engine::Node> sideIcons_;
  engine::Handle<engine::Node> missionMarker_;
  engine::Handle<engine::Node> specialOrderPanel_;
  engine::Handle<engine::Label> orderCount_;
  engine::Handle<engine::ProgressBar> orderBar_;
  engine::Handle<MoveTargetPos> doubleSpeedButton_;
  engine::Handle<engine::Node> doubleSpeedTimer_;
  engine::Handle<engine::Label> doubleSpeedLabel_;
  engine::Handle<engine::Node> boluButton_;
  engine::Handle<engine::Label> boluIncome_;
  engine::Handle<engine::Label> boluLines_;
  bool specialOrderBusy_ = false;
  bool doubleSpeedOn_ = false;
  engine::RoutineHandle doubleSpeedRoutine_;
  engine::RoutineHandle noticeRoutine_;
  // The income the open dialog offers, shown again in the ad's confirmation.
  std::string boluIncomeText_;
};

}  // namespace game
