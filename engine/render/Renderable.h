#pragma once
// Anything a camera draws: a mesh with materials at its node's pose, on its node's layer. Cameras
// draw every enabled renderable on an active node whose layer is in their culling mask.
//
// Kinds that build their mesh each frame (particles, lines) do it in PrepareForDraw; kinds whose
// vertices are already in world space say so, and the renderer then draws them without the node's
// pose. Skinned kinds hand over one matrix per bone (bone space to the renderable's node space).
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera;
class Material;
class Mesh;

class Renderable : public Component {
 public:
  Renderable() = default;
  // Copies share the mesh and materials, as copies of a template do.
  Renderable(const Renderable& other);
  ~Renderable() override;

  // Enabled renderables on active nodes, in the order they became so.
  static const std::vector<Renderable*>& All();

  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
  // The first material; extra ones draw the same mesh again (an outline pass over a lit body).
  const std::shared_ptr<Material>& material() const { return material_; }
  void SetMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    ownMaterial_ = false;
  }
  // The first material as this renderable's own copy, made at the first call, so changing it
  // leaves the others that shared it alone. None without a material.
  const std::shared_ptr<Material>& InstanceMaterial();
  const std::vector<std::shared_ptr<Material>>& extraMaterials() const { return extraMaterials_; }
  void SetExtraMaterials(std::vector<std::shared_ptr<Material>> materials) {
    extraMaterials_ = std::move(materials);
  }

  // Never moves after it is placed: the renderer may merge it with others of its material.
  bool isStatic() const { return isStatic_; }
  void SetStatic(bool isStatic) { isStatic_ = isStatic; }
  // Among transparent things at one distance, higher draws later.
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  virtual void PrepareForDraw(const Camera& /*camera*/) {}
  virtual bool verticesInWorldSpace() const { return false; }
  virtual std::span<const Mat4> boneMatrices() const { return {}; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<Mesh> mesh_;
  std::shared_ptr<Material> material_;
  std::vector<std::shared_ptr<Material>> extraMaterials_;
  bool isStatic_ = false;
  int sortingOrder_ = 0;
  bool ownMaterial_ = false;
};

}  // namespace engine
