/*
 * Keeps one list of live renderables for the whole program: OnEnable joins it, OnDisable and the
 * destructor leave it, and SceneRenderer walks it through All().
 */
#include "engine/render/Renderable.h"

#include <algorithm>

#include "engine/render/Material.h"

namespace engine {

namespace {

std::vector<Renderable*>& LiveRenderables() {
  static std::vector<Renderable*> renderables;
  return renderables;
}

}  // namespace

// ownMaterial_ is left false, so the copy's first InstanceMaterial call clones the shared material
// instead of changing it.
Renderable::Renderable(const Renderable& other)
    : Component(other),
      mesh_(other.mesh_),
      material_(other.material_),
      extraMaterials_(other.extraMaterials_),
      isStatic_(other.isStatic_),
      sortingOrder_(other.sortingOrder_) {}

const std::shared_ptr<Material>& Renderable::InstanceMaterial() {
  if (material_ && !ownMaterial_) {
    material_ = std::make_shared<Material>(*material_);
    ownMaterial_ = true;
  }
  return material_;
}

Renderable::~Renderable() { std::erase(LiveRenderables(), this); }

const std::vector<Renderable*>& Renderable::All() { return LiveRenderables(); }

void Renderable::OnEnable() {
  auto& live = LiveRenderables();
  // A second entry would get the renderable drawn twice.
  if (std::find(live.begin(), live.end(), this) == live.end()) live.push_back(this);
}

void Renderable::OnDisable() { std::erase(LiveRenderables(), this); }

}  // namespace engine
