#pragma once
// What comes and goes around the town: the frog, ghost and photo-mission side icons, the special
// order panel, the double-speed offer and its countdown, Bolu's jar offer and the notice badge.
// Owned by UI_Stage, which runs its routines.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Node;
}

namespace game {

class UI_Stage;

class HudEvents {
 public:
  explicit HudEvents(UI_Stage& hud);
  HudEvents(const HudEvents&) = delete;
  HudEvents& operator=(const HudEvents&) = delete;

  void Build(engine::Node& uiRoot, engine::Node& hudRoot);
  // The photo-mission marker shows only with the HUD.
  void ShowOverTown(bool show);

  // ---- side icons ----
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

  // ---- double speed ----
  void CheckDoubleSpeedButton();
  void RefreshDoubleSpeed();
  void OnClickDoubleSpeed();
  bool doubleSpeedOn() const { return doubleSpeedOn_; }

  // ---- Bolu ----
  void SetDefaultCatPosition(bool animate);
  void CheckJar();
  void ShowBolu();
  bool CloseBolu();
  engine::Node* boluButton() const { return boluButton_.Get(); }

  void NoticeOn(bool on);

 private:
  UI_Stage& hud_;
  engine::Handle<engine::Node> boluButton_;
  bool doubleSpeedOn_ = false;
};

}  // namespace game
