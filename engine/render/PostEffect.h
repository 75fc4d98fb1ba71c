#pragma once
// A full-screen effect over what its node's camera draws: a separable gaussian blur and a contrast
// change, applied before the 2D lists so the interface on top stays sharp. The component's enabled
// flag is the on/off switch; with no blur and a contrast of 1 it costs nothing.
#include "engine/core/Component.h"

namespace engine {

class PostEffect : public Component {
 public:
  // Standard deviation of the blur, in pixels of the camera's rectangle; 0 = no blur.
  float blur() const { return blur_; }
  void SetBlur(float pixels) { blur_ = pixels < 0.0f ? 0.0f : pixels; }
  // 1 leaves colours alone; above 1 pushes them away from mid grey, below 1 toward it.
  float contrast() const { return contrast_; }
  void SetContrast(float contrast) { contrast_ = contrast < 0.0f ? 0.0f : contrast; }

  bool HasWork() const { return isActiveAndEnabled() && (blur_ > 0.0f || contrast_ != 1.0f); }

 private:
  float blur_ = 0.0f;
  float contrast_ = 1.0f;
};

}  // namespace engine
