#pragma once
// A picture from an atlas standing in the world: a quad of the sprite's size in world units
// (its pixels over pixelsPerUnit), centred on the node and facing -z, towards a camera looking
// along +z. Its colour goes into the vertex colours, so every sprite renderer of one texture
// shares one transparent sprite material and the renderer can draw them together.
#include <memory>

#include "engine/render/Color.h"
#include "engine/render/Renderable.h"
#include "engine/render/Sprite.h"

namespace engine {

class Material;
class Texture;

class SpriteRenderer : public Renderable {
 public:
  SpriteRenderer();
  // The copy gets a mesh of its own, so changing one does not change the other.
  SpriteRenderer(const SpriteRenderer& other);

  const Sprite& sprite() const { return sprite_; }
  void SetSprite(const Sprite& sprite);
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // Above 0; anything else is refused with a log line.
  void SetPixelsPerUnit(float pixelsPerUnit);
  Color color() const { return color_; }
  void SetColor(Color color);
  bool flipX() const { return flipX_; }
  void SetFlipX(bool flip);
  bool flipY() const { return flipY_; }
  void SetFlipY(bool flip);

  // The transparent sprite material of a texture, one for as long as anything holds it. A sprite
  // does not own its texture (its atlas does), so the material holds it without owning it either:
  // the atlas must outlive the sprites drawn from it.
  static std::shared_ptr<Material> SharedMaterial(const Texture* texture);

 private:
  void Rebuild();

  Sprite sprite_;
  float pixelsPerUnit_ = 100.0f;
  Color color_{255, 255, 255, 255};
  bool flipX_ = false;
  bool flipY_ = false;
};

}  // namespace engine
