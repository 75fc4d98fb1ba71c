#pragma once
// Picture and mesh edits the cat appearance uses: laying one picture over another, and widening a
// head mesh around its vertical axis.
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace game {

class PictureTools {
 public:
  // A new picture: a's solid pixels (alpha above one half), then b's solid pixels over them; the
  // rest transparent. Pictures of different sizes are refused with a log line: a comes back.
  static std::shared_ptr<engine::Texture> MergeTexture(const std::shared_ptr<engine::Texture>& a,
                                                       const std::shared_ptr<engine::Texture>& b);
  // Pushes vertices out across x and z, the ones near the centre the most; heights stay.
  static void MeshExtend_Head(engine::Mesh& mesh, float amount);
};

}  // namespace game
