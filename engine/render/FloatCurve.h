#pragma once
// A value over time given by keys and drawn straight between them (particle size over a
// particle's life, say): before the first key it holds the first value, after the last the last.
#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

namespace engine {

struct CurveKey {
  float time = 0.0f;
  float value = 0.0f;
};

class FloatCurve {
 public:
  FloatCurve() = default;
  FloatCurve(std::initializer_list<CurveKey> keys) : FloatCurve(std::vector<CurveKey>(keys)) {}
  // Keys in any order; they are kept sorted by time.
  explicit FloatCurve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
  }

  bool empty() const { return keys_.empty(); }
  const std::vector<CurveKey>& keys() const { return keys_; }

  // fallback when there are no keys.
  float Evaluate(float time, float fallback = 1.0f) const {
    if (keys_.empty()) return fallback;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const CurveKey& k) { return t < k.time; });
    const CurveKey& a = *(next - 1);
    const CurveKey& b = *next;
    const float span = b.time - a.time;
    const float s = span > 0.0f ? (time - a.time) / span : 1.0f;
    return a.value + (b.value - a.value) * s;
  }

 private:
  std::vector<CurveKey> keys_;
};

}  // namespace engine
