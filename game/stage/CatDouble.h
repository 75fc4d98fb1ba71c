#pragma once
// What a workplace's second cat model answers to: the armchair shows a look-alike of the resting
// cat walking off to read, and the model's own motion component dresses it and lets go of its
// head once it has arrived.
namespace game {

class CatUnit;

class CatDouble {
 public:
  virtual ~CatDouble() = default;
  // Dresses the model as the cat.
  virtual void SetTargetUnit(CatUnit& cat) = 0;
  // While set, a special motion owns the head.
  virtual void SetSpecialMotion(bool special) = 0;
};

}  // namespace game
