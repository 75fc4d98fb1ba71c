#pragma once
// What the player-data rules ask of the stage: its workplaces, its kitchens and whether the shop
// window is showing over it. Outside the stage the answers are "none": the rules ask the same
// questions and get the same answers whether or not an engine world exists.
#include <vector>

namespace game {

class WorkPlace;

class StageQuery {
 public:
  virtual ~StageQuery() = default;

  // The stage's workplaces, in their stage order; empty outside the stage.
  virtual std::vector<const WorkPlace*> Works() const = 0;
  // The first workplace of that work index on the stage, or none.
  virtual const WorkPlace* FindWork(int workIndex) const = 0;
  // The cooking workplaces on the stage.
  virtual int CookWorkCount() const = 0;
  // The shop window is open over the stage scene.
  virtual bool IsShopOpenOnStage() const = 0;
};

// No stage: no workplaces, no kitchens, no shop window.
class NullStageQuery : public StageQuery {
 public:
  std::vector<const WorkPlace*> Works() const override { return {}; }
  const WorkPlace* FindWork(int /*workIndex*/) const override { return nullptr; }
  int CookWorkCount() const override { return 0; }
  bool IsShopOpenOnStage() const override { return false; }
};

}  // namespace game
