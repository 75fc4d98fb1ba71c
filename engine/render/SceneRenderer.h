#pragma once
// Draws the world for GlRenderer::RenderWorld: every enabled camera in order of depth, each into
// its rectangle of the screen or of its target texture, cleared as it says, with the renderables on
// the layers of its culling mask. Opaque passes draw first (by render queue, then front to back),
// then transparent ones back to front; a renderable's extra materials are further passes over it.
//
// Static renderables that share a material (and layer) are merged into one world-space mesh and
// drawn with one call; the merged meshes are built again only when the set of them changes. Skinned
// meshes, transparent and cut-level materials are never merged (they need their own pose, order or
// object space).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Camera;
class GlRenderer;
class Material;
class Mesh;
class PostEffect;
class RenderTexture;
class Renderable;
struct GlProgram;

class SceneRenderer {
 public:
  explicit SceneRenderer(GlRenderer& renderer);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // The cameras of the world, or those drawn over the interface.
  void Render(bool overInterface = false);
  // Only this camera, whether or not it is enabled.
  void RenderOne(Camera& camera);

 private:
  struct Batch;
  struct Item {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    const Renderable* renderable = nullptr;  // none for a merged batch
    Mat4 model{1.0f};
    float depth = 0.0f;  // distance along the camera's view
    int pass = 0;
    bool worldSpace = false;
  };

  void UpdateBatches();
  void RenderCamera(Camera& camera);
  void Gather(Camera& camera, const Mat4& view);
  void DrawItems(const std::vector<Item*>& items, const Mat4& viewProjection, bool transparent);
  void ApplyPostEffect(const PostEffect& effect, std::uint32_t target, int x, int y, int width,
                       int height);

  GlRenderer& renderer_;
  std::vector<Batch> batches_;
  std::uint64_t batchSignature_ = 0;
  bool batchesBuilt_ = false;
  std::vector<Item> items_;
  std::vector<Item*> opaque_;
  std::vector<Item*> transparent_;
  std::vector<std::uint64_t> programCamera_;  // by program id: the camera its uniforms are set for
  std::uint64_t cameraSerial_ = 0;
  std::unique_ptr<RenderTexture> postScene_;
  std::unique_ptr<RenderTexture> postBlur_;
};

}  // namespace engine
