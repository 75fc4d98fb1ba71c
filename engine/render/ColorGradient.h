#pragma once
// A colour over time given by keys and blended straight between them, channel by channel
// (alpha too): before the first key it holds the first colour, after the last the last.
#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

struct ColorKey {
  float time = 0.0f;
  Color color;
};

class ColorGradient {
 public:
  ColorGradient() = default;
  ColorGradient(std::initializer_list<ColorKey> keys)
      : ColorGradient(std::vector<ColorKey>(keys)) {}
  // Keys in any order; they are kept sorted by time.
  explicit ColorGradient(std::vector<ColorKey> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const ColorKey& a, const ColorKey& b) { return a.time < b.time; });
  }

  bool empty() const { return keys_.empty(); }
  const std::vector<ColorKey>& keys() const { return keys_; }

  // fallback when there are no keys.
  Color Evaluate(float time, Color fallback = Color(255, 255, 255, 255)) const {
    if (keys_.empty()) return fallback;
    if (time <= keys_.front().time) return keys_.front().color;
    if (time >= keys_.back().time) return keys_.back().color;
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const ColorKey& k) { return t < k.time; });
    const ColorKey& a = *(next - 1);
    const ColorKey& b = *next;
    const float span = b.time - a.time;
    const float s = span > 0.0f ? (time - a.time) / span : 1.0f;
    return Color::FromFloat(a.color.ToFloat() + (b.color.ToFloat() - a.color.ToFloat()) * s);
  }

 private:
  std::vector<ColorKey> keys_;
};

}  // namespace engine
