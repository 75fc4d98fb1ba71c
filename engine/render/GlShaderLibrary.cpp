/*
 * Builds GLSL ES programs from source strings held here and hands them out by reference from a
 * fixed table. ForMaterial, Flat2D, Blur and Contrast turn a request into a slot number, and the
 * first request for a slot assembles the source, compiles both stages, links them and looks up the
 * uniform locations. The built_ flags and programs_ entries are shared by these paths, so later
 * requests only read the table. A build that fails puts a flagged copy of a placeholder in the
 * slot, while the placeholder itself lives in a slot of its own. GL calls are made throughout, so
 * a context must be current on first use and on destruction.
 */
#include "engine/render/GlShaderLibrary.h"

#include <GLES3/gl3.h>

#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// One source for every material shader; the kind and skinning pick their parts by #define.
constexpr const char* kMaterialVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
#ifdef SKINNED
layout(location = 4) in uvec4 aBones;
layout(location = 5) in vec4 aWeights;
uniform mat4 uBones[32];
#endif
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform float uWidth;
uniform vec4 uMainTextureST;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out float vHeight;
void main() {
  vec4 position = vec4(aPosition, 1.0);
  vec3 normal = aNormal;
#ifdef SKINNED
  mat4 skin = uBones[aBones.x] * aWeights.x + uBones[aBones.y] * aWeights.y +
              uBones[aBones.z] * aWeights.z + uBones[aBones.w] * aWeights.w;
  position = skin * position;
  normal = mat3(skin) * normal;
#endif
  vHeight = position.y;
#ifdef OUTLINE
  float normalLength = length(normal);
  if (normalLength > 0.0) position.xyz += normal / normalLength * uWidth;
#endif
  gl_Position = uViewProjection * (uModel * position);
  vNormal = uNormalMatrix * normal;
  vUv = aUv * uMainTextureST.xy + uMainTextureST.zw;
  vColor = aColor;
}
)";

// The defines decide which uniforms survive linking: OUTLINE reads only uColor, and uFlash matters
// only without LIT. The alpha cutoff is tested before uColorScale and lighting, which change rgb
// alone. vHeight is taken after skinning but before the model matrix, so a cut follows the object
// when it moves or turns.
constexpr const char* kMaterialFragment = R"(
precision highp float;
uniform vec4 uColor;
uniform sampler2D uMainTexture;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uTint;
uniform float uLevel;
uniform float uAlphaCutoff;
uniform vec4 uColorScale;
uniform float uFlash;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vHeight;
out vec4 fragColor;
void main() {
#ifdef CUT
  if (vHeight > uLevel) discard;
#endif
#ifdef OUTLINE
  fragColor = uColor;
#else
  vec4 color = uColor * vColor * texture(uMainTexture, vUv);
  if (color.a < uAlphaCutoff) discard;
  color.rgb *= uColorScale.rgb;
#ifndef LIT
  color.rgb = mix(color.rgb, vec3(1.0), clamp(uFlash, 0.0, 1.0));
#endif
#ifdef LIT
  float normalLength = length(vNormal);
  // A mesh without normals is lit as if it faced the light.
  float facing = normalLength > 0.0 ? max(dot(vNormal / normalLength, -uLightDirection), 0.0) : 1.0;
  color.rgb *= (uAmbient + uLightColor * facing) * uTint;
#endif
  fragColor = color;
#endif
}
)";

// Fragment shaders in GLSL ES have no default float precision, so the precision line is required.
// The shader declares no inputs or uniforms, so it links with the material vertex stage whatever
// that stage writes.
constexpr const char* kPlaceholderFragment = R"(
precision mediump float;
out vec4 fragColor;
void main() { fragColor = vec4(1.0, 0.0, 1.0, 1.0); }
)";

// Positions are in the units of uScreenSize with y upwards: on an 800 by 600 screen, (200, 150)
// becomes (-0.5, -0.5) in clip space.
constexpr const char* kFlatVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
  gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
  vUv = aUv;
  vColor = aColor;
}
)";

// Greyscale is applied before the vertex colour, so a tint still shows on a grey picture. The
// three weights add up to 1, which keeps white at white.
constexpr const char* kFlatFragment = R"(
precision mediump float;
uniform sampler2D uMainTexture;
uniform bool uGreyscale;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  vec4 texel = texture(uMainTexture, vUv);
  if (uGreyscale) texel.rgb = vec3(dot(texel.rgb, vec3(0.299, 0.587, 0.114)));
  fragColor = texel * vColor;
}
)";

// A triangle over the whole target; uv from 0 to 1 across it.
constexpr const char* kFullScreenVertex = R"(
out vec2 vUv;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// One draw blurs along uStep only, so blurring both ways takes a draw per direction. The radius is
// three sigmas: a sigma of 2 reads 6 texels to each side, and above 16 the cap of 48 cuts the
// tails. Dividing by the summed weights keeps brightness steady even then. With a sigma of 0 the
// loop never runs, so its division by sigma is not reached.
constexpr const char* kBlurFragment = R"(
precision highp float;
uniform sampler2D uMainTexture;
uniform vec2 uStep;
uniform float uSigma;
in vec2 vUv;
out vec4 fragColor;
void main() {
  int radius = min(int(ceil(uSigma * 3.0)), 48);
  vec4 sum = texture(uMainTexture, vUv);
  float total = 1.0;
  for (int i = 1; i <= radius; ++i) {
    float weight = exp(-float(i * i) / (2.0 * uSigma * uSigma));
    sum += (texture(uMainTexture, vUv + uStep * float(i)) +
            texture(uMainTexture, vUv - uStep * float(i))) * weight;
    total += 2.0 * weight;
  }
  fragColor = sum / total;
}
)";

// Scales the distance from mid grey: with a contrast of 2, 0.6 becomes 0.7 and 0.25 becomes 0. A
// contrast of 1 changes nothing, and alpha passes through.
constexpr const char* kContrastFragment = R"(
precision mediump float;
uniform sampler2D uMainTexture;
uniform float uContrast;
in vec2 vUv;
out vec4 fragColor;
void main() {
  vec4 color = texture(uMainTexture, vUv);
  fragColor = vec4(clamp((color.rgb - 0.5) * uContrast + 0.5, 0.0, 1.0), color.a);
}
)";

const char* KindName(ShaderKind kind) {
  switch (kind) {
    case ShaderKind::Lit:
      return "lit";
    case ShaderKind::Unlit:
      return "unlit";
    case ShaderKind::Sprite:
      return "sprite";
    case ShaderKind::Outline:
      return "outline";
    case ShaderKind::CutLevel:
      return "cut level";
  }
  return "unknown";
}

// Both stages get the same defines. CutLevel adds CUT on top of LIT, while Unlit and Sprite give
// identical source but still fill separate slots.
std::string KindDefines(ShaderKind kind, bool skinned) {
  std::string defines = skinned ? "#define SKINNED\n" : "";
  switch (kind) {
    case ShaderKind::Lit:
      defines += "#define LIT\n";
      break;
    case ShaderKind::CutLevel:
      defines += "#define LIT\n#define CUT\n";
      break;
    case ShaderKind::Outline:
      defines += "#define OUTLINE\n";
      break;
    case ShaderKind::Unlit:
    case ShaderKind::Sprite:
      break;
  }
  return defines;
}

// The version directive has to come first in the source, so defines go after it, and each must end
// in a newline.
std::string WithHeader(const std::string& defines, const char* body) {
  return "#version 300 es\n" + defines + body;
}

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  // The reported length counts the closing null, so 1 means an empty log.
  if (length <= 1) return "no message from the driver";
  std::vector<char> text(static_cast<std::size_t>(length));
  if (isProgram) {
    glGetProgramInfoLog(object, length, nullptr, text.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, text.data());
  }
  std::string message(text.data());
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  return message;
}

// Returns a shader the caller must delete, or 0 with error filled in.
GLuint CompileStage(GLenum stage, const std::string& source, std::string& error) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
            " shader did not compile: " + InfoLog(shader, false);
    // The log is read before this, since it goes away with the shader.
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

GLuint CompileAndLink(const std::string& vertex, const std::string& fragment, std::string& error) {
  const GLuint vs = CompileStage(GL_VERTEX_SHADER, vertex, error);
  if (!vs) return 0;
  const GLuint fs = CompileStage(GL_FRAGMENT_SHADER, fragment, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Deleting an attached shader only marks it; GL frees it once the program is deleted, so the
  // program alone is left to own.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = "program did not link: " + InfoLog(program, true);
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

// A uniform that the linker dropped as unused gets -1, which glUniform calls silently ignore, so
// one struct fits all programs.
GlProgram Locate(GLuint id) {
  GlProgram p;
  p.id = id;
  p.model = glGetUniformLocation(id, "uModel");
  p.viewProjection = glGetUniformLocation(id, "uViewProjection");
  p.normalMatrix = glGetUniformLocation(id, "uNormalMatrix");
  p.color = glGetUniformLocation(id, "uColor");
  p.mainTexture = glGetUniformLocation(id, "uMainTexture");
  p.mainTextureST = glGetUniformLocation(id, "uMainTextureST");
  p.lightDirection = glGetUniformLocation(id, "uLightDirection");
  p.lightColor = glGetUniformLocation(id, "uLightColor");
  p.ambient = glGetUniformLocation(id, "uAmbient");
  p.tint = glGetUniformLocation(id, "uTint");
  p.colorScale = glGetUniformLocation(id, "uColorScale");
  p.flash = glGetUniformLocation(id, "uFlash");
  p.width = glGetUniformLocation(id, "uWidth");
  p.level = glGetUniformLocation(id, "uLevel");
  p.alphaCutoff = glGetUniformLocation(id, "uAlphaCutoff");
  p.bones = glGetUniformLocation(id, "uBones");
  p.screenSize = glGetUniformLocation(id, "uScreenSize");
  p.greyscale = glGetUniformLocation(id, "uGreyscale");
  p.step = glGetUniformLocation(id, "uStep");
  p.sigma = glGetUniformLocation(id, "uSigma");
  p.contrast = glGetUniformLocation(id, "uContrast");
  // Every sampler reads texture unit 0.
  if (p.mainTexture >= 0) {
    // glUniform1i writes to the program in use, so this one must be made current first. The value
    // stays with the program.
    glUseProgram(id);
    glUniform1i(p.mainTexture, 0);
  }
  return p;
}

// Slots 0 to 9 hold the five kinds times two, so these numbers must move along with kKinds when a
// kind is added.
constexpr std::size_t kFlatSlot = 10;
constexpr std::size_t kBlurSlot = 11;
constexpr std::size_t kContrastSlot = 12;
// Takes two slots, 13 plain and 14 skinned, which end the array of 15.
constexpr std::size_t kPlaceholderSlot = 13;

}  // namespace

GlShaderLibrary::~GlShaderLibrary() {
  // The context is current: the renderer destroys its library before its context.
  for (std::size_t i = 0; i < programs_.size(); ++i) {
    // Flagged entries share their id with slot 13 or 14, whose own entry is not flagged, so the
    // program is deleted once.
    if (built_[i] && programs_[i].id && !programs_[i].placeholder) glDeleteProgram(programs_[i].id);
  }
}

GlProgram& GlShaderLibrary::Slot(std::size_t index) { return programs_[index]; }

const GlProgram& GlShaderLibrary::Placeholder(bool skinned) {
  const std::size_t slot = kPlaceholderSlot + (skinned ? 1 : 0);
  if (!built_[slot]) {
    // Set before the attempt, so a failure is logged once and not retried on later draws.
    built_[slot] = true;
    std::string error;
    const GLuint id =
        CompileAndLink(WithHeader(skinned ? "#define SKINNED\n" : "", kMaterialVertex),
                       WithHeader("", kPlaceholderFragment), error);
    if (!id) LogError("The placeholder shader did not build either; drawing nothing: ", error);
    programs_[slot] = id ? Locate(id) : GlProgram{};
  }
  return programs_[slot];
}

// The result is not stored here. A direct caller owns a program that built, but one flagged as
// placeholder belongs to the library and must not be deleted.
GlProgram GlShaderLibrary::Build(std::string_view name, const std::string& vertex,
                                 const std::string& fragment, bool skinned) {
  std::string error;
  const GLuint id = CompileAndLink(vertex, fragment, error);
  if (id) return Locate(id);
  LogError("Shader '", name, "': ", error, ". Drawing with the magenta placeholder instead.");
  // A copy, so the flag does not reach the library's own entry, which the destructor still has to
  // delete.
  GlProgram placeholder = Placeholder(skinned);
  placeholder.placeholder = true;
  return placeholder;
}

const GlProgram& GlShaderLibrary::ForMaterial(ShaderKind kind, bool skinned) {
  // A skinned Sprite, kind 2, gets slot 5. A negative kind wraps to a huge number and is caught by
  // the range check below.
  const std::size_t slot = static_cast<std::size_t>(kind) * 2 + (skinned ? 1 : 0);
  if (slot >= kKinds * 2) {
    if (!reportedUnknownKind_) {
      LogError("A material asks for unknown shader kind ", static_cast<int>(kind),
               "; drawing it with the magenta placeholder.");
      reportedUnknownKind_ = true;
    }
    return Placeholder(skinned);
  }
  if (!built_[slot]) {
    built_[slot] = true;
    const std::string defines = KindDefines(kind, skinned);
    const std::string name = std::string(KindName(kind)) + (skinned ? " (skinned)" : "");
    Slot(slot) = Build(name, WithHeader(defines, kMaterialVertex),
                       WithHeader(defines, kMaterialFragment), skinned);
  }
  return programs_[slot];
}

// Only the first call's sources count for a slot, so a slot number must go with one fixed pair.
const GlProgram& GlShaderLibrary::BuiltOnce(std::size_t slot, std::string_view name,
                                            const char* vertex, const char* fragment) {
  if (!built_[slot]) {
    built_[slot] = true;
    Slot(slot) = Build(name, WithHeader("", vertex), WithHeader("", fragment));
  }
  return programs_[slot];
}

const GlProgram& GlShaderLibrary::Flat2D() {
  return BuiltOnce(kFlatSlot, "2D", kFlatVertex, kFlatFragment);
}

// The full-screen vertex stage reads no attributes. Drawing three vertices gives corners (-1, -1),
// (3, -1) and (-1, 3), which cover the target with uv reaching 1 at its edges.
const GlProgram& GlShaderLibrary::Blur() {
  return BuiltOnce(kBlurSlot, "blur", kFullScreenVertex, kBlurFragment);
}

const GlProgram& GlShaderLibrary::Contrast() {
  return BuiltOnce(kContrastSlot, "contrast", kFullScreenVertex, kContrastFragment);
}

}  // namespace engine
