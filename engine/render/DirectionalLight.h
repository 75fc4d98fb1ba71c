#pragma once
// A light placed in a scene or a template: while enabled it sets the world's one directional light,
// shining along its node's forward axis, and the ambient term. The tint stays with the day cycle.
#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {

class DirectionalLight : public Component {
 public:
  Color color{255, 250, 240, 255};
  Color ambient{100, 100, 110, 255};

  void OnEnable() override { Apply(); }
  // Follows the node as it turns.
  void LateUpdate() override { Apply(); }

  void Apply() const;
};

}  // namespace engine
