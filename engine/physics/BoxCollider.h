#pragma once
// A solid box on a node: a centre and a size in the node's space. Colliders on active nodes are
// listed, so taps can be cast against them and the navigation bake can walk on them.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/Ray.h"

namespace engine {

struct RaycastHit {
  class BoxCollider* collider = nullptr;
  float distance = 0.0f;
  Vec3 point{0.0f};
};

class BoxCollider : public Component {
 public:
  BoxCollider() = default;
  BoxCollider(const BoxCollider&) = default;
  ~BoxCollider() override;

  // Enabled colliders on active nodes, in the order they became so.
  static constexpr int kAllLayers = ~0;

  static const std::vector<BoxCollider*>& All();

  const Vec3& center() const { return center_; }
  void SetCenter(const Vec3& center) { center_ = center; }
  const Vec3& size() const { return size_; }
  void SetSize(const Vec3& size) { size_ = size; }

  // The world-space box around the collider as it stands now.
  Bounds WorldBounds() const;
  // Where the ray first enters this box, within maxDistance.
  std::optional<float> Raycast(const Ray& ray, float maxDistance) const;

  // The nearest collider on a layer of layerMask that the ray enters within maxDistance.
  static std::optional<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Vec3 center_{0.0f};
  Vec3 size_{1.0f};
};

}  // namespace engine
