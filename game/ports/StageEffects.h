#pragma once
// The ambience and effects the player-data rules set off on the stage.
namespace game {

class WorkPlace;

class StageEffects {
 public:
  virtual ~StageEffects() = default;
  virtual void SpawnBird() = 0;
  virtual void ShowUmbrella(bool show) = 0;
  virtual void ShowBalloon() = 0;
  // A critical food came out of the workplace's kitchen.
  virtual void CriticalFood(WorkPlace& work) = 0;
};

// No stage: nothing to show.
class NullStageEffects : public StageEffects {
 public:
  void SpawnBird() override {}
  void ShowUmbrella(bool /*show*/) override {}
  void ShowBalloon() override {}
  void CriticalFood(WorkPlace& /*work*/) override {}
};

}  // namespace game
