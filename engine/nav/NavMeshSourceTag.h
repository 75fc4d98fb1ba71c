#pragma once
// Marks an object whose colliders are ground for the navigation bake. The tag keeps one register
// of the colliders of every enabled tagged object, which the bake reads.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"

namespace engine {

struct NavMeshBuildSource {
  enum class Shape { Box };
  Shape shape = Shape::Box;
  engine::Vec3 size{1.0f};
  engine::Mat4 transform{1.0f};
  int area = 0;
};

class NavMeshSourceTag : public engine::Component {
 public:
  NavMeshSourceTag() = default;
  // A copy registers its own collider when it is enabled, never the original's.
  NavMeshSourceTag(const NavMeshSourceTag& other) : Component(other) {}
  ~NavMeshSourceTag() override;

  // Empties sources, then adds a box for every registered collider that still exists: its size
  // and its object's pose. The collider's centre offset is not used, so a box stands centred on
  // its object's origin.
  static void Collect(std::vector<NavMeshBuildSource>& sources);
  static std::size_t RegisteredBoxCount();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Handle<engine::BoxCollider> registered_;
};

}  // namespace engine
