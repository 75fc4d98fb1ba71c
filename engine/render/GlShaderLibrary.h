#pragma once
// The renderer's GLSL ES 3.00 programs, compiled on first use and kept: one per material shader
// kind (with a skinned variant), the 2D program and the post-effect passes. A program that does
// not compile or link is logged with the driver's message and replaced by a magenta placeholder.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/render/Material.h"

namespace engine {

// Where each vertex attribute lives, shared by every program and vertex layout.
enum GlAttribute : std::uint32_t {
  kAttributePosition = 0,
  kAttributeNormal = 1,
  kAttributeUv = 2,
  kAttributeColor = 3,
  kAttributeBones = 4,
  kAttributeWeights = 5,
};

inline constexpr int kMaxBones = 32;

// A linked program and the places of the uniforms the renderer sets (-1 where it has none).
struct GlProgram {
  std::uint32_t id = 0;
  bool placeholder = false;
  int model = -1;
  int viewProjection = -1;
  int normalMatrix = -1;
  int color = -1;
  int mainTexture = -1;
  int mainTextureST = -1;
  int lightDirection = -1;
  int lightColor = -1;
  int ambient = -1;
  int tint = -1;
  int width = -1;
  int level = -1;
  int colorScale = -1;
  int flash = -1;
  int alphaCutoff = -1;
  int bones = -1;
  int screenSize = -1;
  int greyscale = -1;
  int step = -1;
  int sigma = -1;
  int contrast = -1;
};

class GlShaderLibrary {
 public:
  GlShaderLibrary() = default;
  ~GlShaderLibrary();
  GlShaderLibrary(const GlShaderLibrary&) = delete;
  GlShaderLibrary& operator=(const GlShaderLibrary&) = delete;

  const GlProgram& ForMaterial(ShaderKind kind, bool skinned);
  const GlProgram& Flat2D();
  const GlProgram& Blur();
  const GlProgram& Contrast();

  // Compiles and links; on failure logs name and the driver's message and gives the placeholder
  // (whose id is 0 only if even that fails, and then nothing is drawn).
  GlProgram Build(std::string_view name, const std::string& vertex, const std::string& fragment,
                  bool skinned = false);

 private:
  const GlProgram& Placeholder(bool skinned);
  GlProgram& Slot(std::size_t index);
  // The program of a slot with no defines, built on first use.
  const GlProgram& BuiltOnce(std::size_t slot, std::string_view name, const char* vertex,
                             const char* fragment);

  static constexpr std::size_t kKinds = 5;
  // Material programs (kind x skinned), then 2D, blur, contrast, then the two placeholders.
  std::array<GlProgram, kKinds * 2 + 5> programs_{};
  std::array<bool, kKinds * 2 + 5> built_{};
  bool reportedUnknownKind_ = false;
};

}  // namespace engine
