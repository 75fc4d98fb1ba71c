#pragma once
// A polyline drawn as a strip that always faces the camera: its width and colour run from the
// start values to the end values along its length. Points are in world space (the default) or in
// the node's space, and the width is in the same units. The strip is rebuilt for each camera
// that draws it.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Renderable.h"

namespace engine {

class LineRenderer : public Renderable {
 public:
  LineRenderer();
  // The copy gets a mesh of its own.
  LineRenderer(const LineRenderer& other);

  const std::vector<Vec3>& positions() const { return positions_; }
  void SetPositions(std::vector<Vec3> positions) { positions_ = std::move(positions); }
  bool useWorldSpace() const { return useWorldSpace_; }
  void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }

  float startWidth() const { return startWidth_; }
  float endWidth() const { return endWidth_; }
  void SetWidth(float width) { SetWidth(width, width); }
  void SetWidth(float start, float end);
  Color startColor() const { return startColor_; }
  Color endColor() const { return endColor_; }
  void SetColor(Color color) { SetColors(color, color); }
  void SetColors(Color start, Color end) {
    startColor_ = start;
    endColor_ = end;
  }

  void PrepareForDraw(const Camera& camera) override;
  bool verticesInWorldSpace() const override { return useWorldSpace_; }

 private:
  std::vector<Vec3> positions_;
  bool useWorldSpace_ = true;
  float startWidth_ = 0.1f;
  float endWidth_ = 0.1f;
  Color startColor_{255, 255, 255, 255};
  Color endColor_{255, 255, 255, 255};
};

}  // namespace engine
