#pragma once
// The HUD's build button and its neighbours: opening the build window while a cell is free, else
// the paid map expansion under a white flash; the build badge kept in step with the gold; move
// mode and the ground switch. Owned by UI_Stage, which runs its routines.
#include <functional>
#include <optional>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/data/BigNumber.h"

namespace engine {
class Node;
}

namespace game {

class UI_Stage;

class HudBuild {
 public:
  // Localisation keys of the texts shown here.
  static constexpr const char* kExpandQuestionKey = "hud_expand_question";
  static constexpr const char* kNotEnoughGoldKey = "hud_expand_short_gold";
  static constexpr const char* kFirstExpandMailKey = "mail_first_expand";
  static constexpr const char* kMoveModeTitleKey = "hud_move_mode_title";
  static constexpr int kToastHeight = 600;
  static constexpr int kMoveTitleHeight = 650;
  static constexpr int kFirstExpandMailGold = 1000000;

  explicit HudBuild(UI_Stage& hud);
  HudBuild(const HudBuild&) = delete;
  HudBuild& operator=(const HudBuild&) = delete;

  // ---- hooks wired by the HUD's buttons once they exist ----
  // Lights or clears the badge on the build button.
  std::function<void(bool)> setBuildBadge;
  // The store's rating prompt; whether one is shown is the platform's decision.
  std::function<void()> requestRating;
  // The move-mode panel; its child 0 is the exit button.
  void SetMoveModePanel(engine::Node* panel);

  // ---- button handlers ----
  void UIOn_Build();
  void OnButton_MoveModeOn();
  void OnButton_MoveModeOff();
  void OnButton_ChangeGround();

  // The affordability check, with the gold the refresh read; the HUD runs it a frame later.
  void CheckBuildReady(const BigNumber& gold);
  engine::Routine CheckBuildReadyNextFrame(BigNumber gold);

  // Gold for one more map level: the highest built workplace's base cost times the factor;
  // none when that workplace has no row.
  static std::optional<BigNumber> ExpansionPrice();

  bool buildReady() const { return buildReady_; }
  // Between the confirm's question and the cover going away.
  bool Expanding() const;
  bool moveMode() const { return moveMode_; }

 private:
  void PayExpansion(const BigNumber& price);
  void FinishBuildWork();
  void SetBadge(bool on);

  UI_Stage& hud_;
  engine::Handle<engine::Node> moveModePanel_;
  bool buildReady_ = false;
  bool asking_ = false;
  bool paying_ = false;
  bool moveMode_ = false;
};

}  // namespace game
