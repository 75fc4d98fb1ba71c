#pragma once
// A 2D affine map (rotation, scale and translation): where a widget's own units land on the screen.
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

struct Affine2 {
  Vec2 x{1.0f, 0.0f};  // image of the local x axis
  Vec2 y{0.0f, 1.0f};  // image of the local y axis
  Vec2 origin{0.0f, 0.0f};

  static Affine2 Translation(Vec2 offset) { return {{1.0f, 0.0f}, {0.0f, 1.0f}, offset}; }
  static Affine2 Scale(Vec2 scale) { return {{scale.x, 0.0f}, {0.0f, scale.y}, {0.0f, 0.0f}}; }
  // Translation, then a turn counter-clockwise, then a scale, as a node's pose applies them.
  static Affine2 Pose(Vec2 offset, float radians, Vec2 scale) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {{c * scale.x, s * scale.x}, {-s * scale.y, c * scale.y}, offset};
  }

  Vec2 Apply(Vec2 p) const { return x * p.x + y * p.y + origin; }
  Vec2 ApplyVector(Vec2 v) const { return x * v.x + y * v.y; }
  Affine2 operator*(const Affine2& inner) const {
    return {ApplyVector(inner.x), ApplyVector(inner.y), Apply(inner.origin)};
  }
  float Determinant() const { return x.x * y.y - y.x * x.y; }
  // The identity when the map is degenerate (a widget scaled to nothing), so points stay finite.
  Affine2 Inverse() const {
    const float det = Determinant();
    if (det == 0.0f) return {};
    const Vec2 ix{y.y / det, -x.y / det};
    const Vec2 iy{-y.x / det, x.x / det};
    return {ix, iy, -(ix * origin.x + iy * origin.y)};
  }
  Vec2 InverseApplyVector(Vec2 v) const { return Inverse().ApplyVector(v); }

  bool operator==(const Affine2&) const = default;
};

}  // namespace engine
