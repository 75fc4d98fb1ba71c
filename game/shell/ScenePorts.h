#pragma once
// The core's own implementations of the stage-query, stage-effect, sound and popup ports: they
// answer from the running scene (the stage's Spawn, the SoundManager, the CommonPopupManager, the
// open windows) and do nothing while no engine world exists. The program installs them at
// start-up; the player-data tests and benchmarks do the same.
#include <functional>
#include <string>
#include <vector>

#include "game/ports/Popups.h"
#include "game/ports/Sounds.h"
#include "game/ports/StageEffects.h"
#include "game/ports/StageQuery.h"

namespace game {

class SceneStageQuery : public StageQuery {
 public:
  std::vector<const WorkPlace*> Works() const override;
  const WorkPlace* FindWork(int workIndex) const override;
  int CookWorkCount() const override;
  bool IsShopOpenOnStage() const override;
};

class SceneStageEffects : public StageEffects {
 public:
  void SpawnBird() override;
  void ShowUmbrella(bool show) override;
  void ShowBalloon() override;
  void CriticalFood(WorkPlace& work) override;
};

class SceneSounds : public Sounds {
 public:
  void Upgrade() override;
};

class ScenePopups : public Popups {
 public:
  void ShowMessage(const std::string& text) override;
  void ShowNotice(const std::string& text) override;
  void Ask(const std::string& question, std::function<void()> yes) override;
};

// Puts the four implementations above into Ports.
void InstallScenePorts();

}  // namespace game
