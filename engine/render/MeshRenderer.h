#pragma once
// Draws a mesh that does not change by itself: a model built in code or loaded from a template.
// It adds nothing to Renderable; it is its own type so code can ask a node for its mesh renderer.
#include <memory>
#include <utility>

#include "engine/render/Renderable.h"

namespace engine {

class MeshRenderer : public Renderable {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
    SetMesh(std::move(mesh));
    SetMaterial(std::move(material));
  }
};

}  // namespace engine
