/*
 * Folds the active meshes of a layer into one static mesh under root, optionally copies the box
 * colliders of its direct children, then drops the layer. The walk only gathers mesh pointers and
 * matrices, so the layer has to stay until the merge and the collider copy have read it.
 */
#include "game/stage/MapCombine.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshSourceTag.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace game {

engine::Node& MapCombine::CombineTiles(engine::Node& root, engine::Node& layer,
                                       bool keepColliders) {
  // Mesh points go from node space through world space to root space, so the merged node has to
  // sit unmoved under root.
  const engine::Mat4 toRoot = root.transform().WorldToLocalMatrix();
  std::vector<engine::MeshPart> parts;
  std::shared_ptr<engine::Material> material;
  bool first = true;
  layer.ForEachInTree([&](engine::Node& node) {
    if (!node.activeInHierarchy()) return;
    auto* renderer = node.GetComponent<engine::MeshRenderer>();
    if (!renderer) return;
    // The first active renderer decides the material even if it has none or lacks a mesh; later
    // ones never replace it.
    if (first) {
      material = renderer->material();
      first = false;
    }
    if (!renderer->mesh()) return;
    parts.push_back({renderer->mesh().get(), toRoot * node.transform().LocalToWorldMatrix()});
  });

  engine::Node& merged = engine::Node::Create(layer.Name() + " merged", &root);
  auto mesh = std::make_shared<engine::Mesh>(engine::MeshBuilder::Merge(parts));
  mesh->RecalculateBounds();
  auto& renderer = merged.AddComponent<engine::MeshRenderer>();
  renderer.SetMesh(std::move(mesh));
  renderer.SetMaterial(material ? std::make_shared<engine::Material>(*material)
                                : std::make_shared<engine::Material>());
  renderer.SetStatic(true);
  merged.SetLayer(kMergedLayer);
  merged.SetActive(true);

  if (keepColliders) {
    engine::Node& holder = engine::Node::Create(std::string(kColliderHolderName), &root);
    for (std::size_t i = 0; i < layer.ChildCount(); ++i) {
      engine::Node& child = *layer.GetChild(i);
      const auto boxes = child.GetComponents<engine::BoxCollider>();
      if (boxes.empty()) continue;
      engine::Node& copy = engine::Node::Create(child.Name(), &holder);
      copy.SetLayer(child.layer());
      copy.transform().SetPosition(child.transform().position());
      copy.transform().SetRotation(child.transform().rotation());
      // World scale is written as local scale, which presumes that root and holder are unscaled.
      copy.transform().SetLocalScale(child.transform().lossyScale());
      for (const engine::BoxCollider* box : boxes) copy.AddComponent<engine::BoxCollider>(*box);
      if (child.GetComponent<engine::NavMeshSourceTag>())
        copy.AddComponent<engine::NavMeshSourceTag>();
    }
  }

  // Hidden before the walk, the layer would have no active node and nothing would be merged.
  layer.SetActive(false);
  engine::Destroy(layer);
  return merged;
}

}  // namespace game
