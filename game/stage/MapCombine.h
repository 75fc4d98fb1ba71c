#pragma once
// Merges the many tiles of a field layer into one mesh, so the whole field costs a draw per layer.
#include <string_view>

namespace engine {
class Node;
}

namespace game {

class MapCombine {
 public:
  static constexpr int kMergedLayer = 10;
  static constexpr std::string_view kColliderHolderName = "FieldColliders";

  // Merges the meshes of every active object under layer (layer included) into one new object
  // under root, drawn with its own copy of the first object's material, so that retinting the
  // field never tints the templates. With keepColliders, every direct child of layer that has a
  // box collider leaves a collider-only copy (its colliders and navigation tag, its name, layer
  // and world pose) under a holder made under root. The layer is hidden at once and destroyed at
  // the end of the frame. Returns the merged object.
  static engine::Node& CombineTiles(engine::Node& root, engine::Node& layer, bool keepColliders);
};

}  // namespace game
