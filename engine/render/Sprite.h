#pragma once
// One named picture inside an atlas texture: where it lies (uv, 0..1 with v up like Image rows),
// its size in pixels of the source art, and the borders a 9-sliced draw keeps unstretched.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace engine {

class Texture;

struct SpriteBorder {
  float left = 0.0f;
  float bottom = 0.0f;
  float right = 0.0f;
  float top = 0.0f;

  bool IsZero() const { return left == 0.0f && bottom == 0.0f && right == 0.0f && top == 0.0f; }
};

struct Sprite {
  std::string name;
  const Texture* texture = nullptr;
  Rect uv;                // lower-left corner and size, in 0..1 of the texture
  Vec2 size{0.0f, 0.0f};  // pixels of the source art
  SpriteBorder border;    // pixels of the source art
};

}  // namespace engine
