#pragma once
// The renderer of headless runs: draws nothing, counts frames, and covers engine::Screen's size.
#include <cstdint>

#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer : public Renderer {
 public:
  void BeginFrame(Color /*clear*/) override {}
  void EndFrame() override { ++frameCount_; }

  void FillRect(const Rect& /*pixels*/, Color /*color*/) override {}
  void DrawLine(const Vec2& /*from*/, const Vec2& /*to*/, Color /*color*/) override {}
  void Draw2D(const DrawList2D& /*list*/) override {}

  PixelSize OutputSize() const override;

  // Frames ended so far.
  std::uint64_t frameCount() const { return frameCount_; }

 private:
  std::uint64_t frameCount_ = 0;
};

}  // namespace engine
