#pragma once
// Slides the picture of a texture widget across it (water, clouds, stripes): every frame its
// texture rectangle moves by speed x frame time; the rectangle keeps its size.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class UiTexture;
}

namespace game {

class UITextureFlow : public engine::Component {
 public:
  // Texture units per second.
  engine::Vec2 speed{1.0f, 1.0f};

  UITextureFlow() = default;
  UITextureFlow(const UITextureFlow& other) : Component(other), speed(other.speed) {}

  engine::UiTexture* tex() const { return tex_.Get(); }

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Handle<engine::UiTexture> tex_;
};

}  // namespace game
