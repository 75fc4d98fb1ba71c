#pragma once
// The light the lit shaders use: one directional light, an ambient term and a tint over both (the
// day and night colour). One set for the whole world, kept like engine::Screen so the day cycle
// can change it without holding the renderer.
#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace engine {

struct Lighting {
  // The way the light travels, in world space (need not be of unit length).
  Vec3 direction{-0.3f, -1.0f, 0.5f};
  Color color{255, 250, 240, 255};
  Color ambient{100, 100, 110, 255};
  // Multiplies the lit colour; white by day.
  Color tint{255, 255, 255, 255};

  // What the renderer draws with.
  static Lighting& Current() {
    static Lighting current;
    return current;
  }
};

}  // namespace engine
