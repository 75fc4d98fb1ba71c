#pragma once
// How a surface is drawn: a shader, a colour, a main texture and named parameters the shader reads.
// Materials are shared between renderers through shared_ptr; a change shows on all of them.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace engine {

class Texture;

enum class ShaderKind {
  Lit,       // one directional light, ambient, a day-night tint
  Unlit,     // vertex colour times material colour
  Sprite,    // texture with alpha, times colour
  Outline,   // the mesh pushed out along its normals by the "width" float, one colour
  CutLevel,  // lit, with fragments above the "level" float (object space height) discarded
};

class Material {
 public:
  Material() = default;
  explicit Material(ShaderKind kind, Color tint = Color(255, 255, 255, 255))
      : shader(kind), color(tint) {}

  std::string name;
  ShaderKind shader = ShaderKind::Lit;
  Color color{255, 255, 255, 255};
  std::shared_ptr<Texture> mainTexture;  // none: white
  // The part of the main texture drawn: uv x scale + offset (a tile of a sprite sheet).
  Vec2 mainTextureOffset{0.0f, 0.0f};
  Vec2 mainTextureScale{1.0f, 1.0f};
  // Drawn after every opaque thing, back to front, blended by alpha.
  bool transparent = false;
  // Within opaque or transparent, lower queues draw first.
  int renderQueue = 0;

  // Properties the engine's colour shaders read besides "width" (outline) and "level" (cut
  // level): kColorScale multiplies the colour and may brighten past white; kFlash, from 0 to 1,
  // turns an unlit surface white.
  static constexpr const char* kColorScale = "colorScale";
  static constexpr const char* kFlash = "flash";

  float GetFloat(const std::string& key, float fallback = 0.0f) const {
    const auto found = floats.find(key);
    return found == floats.end() ? fallback : found->second;
  }
  void SetFloat(const std::string& key, float value) { floats[key] = value; }
  Vec4 GetVector(const std::string& key, Vec4 fallback = Vec4(0.0f)) const {
    const auto found = vectors.find(key);
    return found == vectors.end() ? fallback : found->second;
  }
  void SetVector(const std::string& key, const Vec4& value) { vectors[key] = value; }
  Color GetColor(const std::string& key, Color fallback = Color()) const {
    const auto found = colors.find(key);
    return found == colors.end() ? fallback : found->second;
  }
  void SetColor(const std::string& key, Color value) { colors[key] = value; }

  std::map<std::string, float> floats;
  std::map<std::string, Vec4> vectors;
  std::map<std::string, Color> colors;
};

}  // namespace engine
