#include "engine/render/SpriteRenderer.h"

#include <map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {

SpriteRenderer::SpriteRenderer() {
  SetMesh(std::make_shared<Mesh>());
  SetMaterial(SharedMaterial(nullptr));
  Rebuild();
}

SpriteRenderer::SpriteRenderer(const SpriteRenderer& other)
    : Renderable(other),
      sprite_(other.sprite_),
      pixelsPerUnit_(other.pixelsPerUnit_),
      color_(other.color_),
      flipX_(other.flipX_),
      flipY_(other.flipY_) {
  SetMesh(std::make_shared<Mesh>());
  Rebuild();
}

std::shared_ptr<Material> SpriteRenderer::SharedMaterial(const Texture* texture) {
  static std::map<const Texture*, std::weak_ptr<Material>> shared;
  if (auto existing = shared[texture].lock()) return existing;
  std::erase_if(shared, [](const auto& entry) { return entry.second.expired(); });
  auto material = std::make_shared<Material>(ShaderKind::Sprite);
  material->name = texture ? "Sprite " + texture->name() : "Sprite";
  material->transparent = true;
  // Not owned: the no-op deleter leaves the texture to its atlas. Materials hold textures they
  // may change, but a sprite's is only read.
  if (texture)
    material->mainTexture =
        std::shared_ptr<Texture>(const_cast<Texture*>(texture), [](Texture*) {});
  shared[texture] = material;
  return material;
}

void SpriteRenderer::SetSprite(const Sprite& sprite) {
  const bool newTexture = sprite.texture != sprite_.texture;
  sprite_ = sprite;
  if (newTexture) SetMaterial(SharedMaterial(sprite_.texture));
  Rebuild();
}

void SpriteRenderer::SetPixelsPerUnit(float pixelsPerUnit) {
  if (!(pixelsPerUnit > 0.0f)) {
    LogError(DebugName(), ": pixels per unit must be above 0, got ", pixelsPerUnit, "; kept at ",
             pixelsPerUnit_);
    return;
  }
  pixelsPerUnit_ = pixelsPerUnit;
  Rebuild();
}

void SpriteRenderer::SetColor(Color color) {
  color_ = color;
  Rebuild();
}

void SpriteRenderer::SetFlipX(bool flip) {
  flipX_ = flip;
  Rebuild();
}

void SpriteRenderer::SetFlipY(bool flip) {
  flipY_ = flip;
  Rebuild();
}

void SpriteRenderer::Rebuild() {
  if (!mesh()) SetMesh(std::make_shared<Mesh>());
  Mesh& quad = *mesh();
  quad.name = sprite_.name.empty() ? "Sprite" : sprite_.name;
  const Vec2 half = sprite_.size / pixelsPerUnit_ * 0.5f;
  float u0 = sprite_.uv.x, u1 = sprite_.uv.x + sprite_.uv.width;
  float v0 = sprite_.uv.y, v1 = sprite_.uv.y + sprite_.uv.height;
  if (flipX_) std::swap(u0, u1);
  if (flipY_) std::swap(v0, v1);
  // Lower left, lower right, upper right, upper left: counter-clockwise seen from -z.
  quad.positions = {
      {-half.x, -half.y, 0}, {half.x, -half.y, 0}, {half.x, half.y, 0}, {-half.x, half.y, 0}};
  quad.normals.assign(4, Vec3(0, 0, -1));
  quad.uvs = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  quad.colors.assign(4, color_);
  quad.indices = {0, 1, 2, 0, 2, 3};
  quad.RecalculateBounds();
  quad.MarkChanged();
}

}  // namespace engine
