#pragma once
// Easing curves for tweens: a factor 0..1 of elapsed time to a factor of the way travelled (the
// back curves overshoot a little), and a curve drawn through keys.
#include <vector>

namespace engine {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  InOutBack,
  Curve,  // the tween's KeyCurve
};

float Evaluate(Ease ease, float t);

// Straight lines through keys in time order; flat before the first key and after the last.
class KeyCurve {
 public:
  struct Key {
    float time;
    float value;
  };

  KeyCurve() = default;
  explicit KeyCurve(std::vector<Key> keys);

  bool Empty() const { return keys_.empty(); }
  const std::vector<Key>& keys() const { return keys_; }
  float Evaluate(float t) const;

 private:
  std::vector<Key> keys_;
};

}  // namespace engine
