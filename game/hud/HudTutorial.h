#pragma once
// The pointing hand that teaches the first steps, and the goal panel of the first building
// phase. Finished steps are saved and never return. Owned by UI_Stage, which runs its routines.
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Object.h"
#include "game/data/BigNumber.h"
#include "game/data/sheets/Entity_Work.h"

namespace engine {
class Node;
}

namespace game {

class UI_Stage;

class HudTutorial {
 public:
  explicit HudTutorial(UI_Stage& hud);
  HudTutorial(const HudTutorial&) = delete;
  HudTutorial& operator=(const HudTutorial&) = delete;

  // Makes the guide mark under the interface root; the goal panel comes on first use.
  void Build(engine::Node& uiRoot, engine::Node& hudRoot);
  // The goal panel shows only with the HUD.
  void ShowOverTown(bool show);
  // Last at HUD creation: loads the finished steps and registers the others.
  void InitTutorial();

  bool CheckTutorial(int id);
  void FinishTutorial(int id);
  void CheckTutorialAll();
  void ShowGuideOn(engine::Node* target, float delay, bool followWorld);
  void ShowGuideOff();

  void NewbieGuideOn();
  void NewbieGuideOff();
  void ShowNewbieGuide(const BigNumber& cost, const Entity_Work::Param* row);

  const std::vector<int>& finishedTutorials() const { return finished_; }

 private:
  UI_Stage& hud_;
  std::vector<int> finished_;
};

}  // namespace game
