#pragma once
// The GPU copies of meshes and textures, made on first use and again after their revision changes.
// Each copy is recorded on its mesh or texture (gpuCache); when that goes, its GL objects are queued
// and deleted at the next frame of the renderer, which must still be alive to do it, or else they
// go with its context.
#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

class Mesh;
class RenderTexture;

// GL objects whose owners are gone, waiting for the context to be current.
struct GlGarbage {
  bool contextAlive = true;
  std::vector<GLuint> buffers;
  std::vector<GLuint> vertexArrays;
  std::vector<GLuint> textures;
  std::vector<GLuint> framebuffers;
  std::vector<GLuint> renderbuffers;
};

struct GlMesh {
  ~GlMesh();
  std::shared_ptr<GlGarbage> garbage;
  const Mesh* owner = nullptr;
  GLuint vertexArray = 0;
  GLuint vertexBuffer = 0;
  GLuint boneBuffer = 0;
  GLuint indexBuffer = 0;
  GLsizei indexCount = 0;
  bool skinned = false;
  std::uint64_t reportedRevision = 0;  // a broken revision is logged once
};

struct GlTexture {
  ~GlTexture();
  std::shared_ptr<GlGarbage> garbage;
  const Texture* owner = nullptr;
  GLuint texture = 0;
  GLuint framebuffer = 0;  // render textures only
  GLuint depth = 0;        // render textures only
  bool complete = true;
  int filter = -1;  // the TextureFilter last applied
};

class GlState;

class GlResources {
 public:
  explicit GlResources(GlState& state);
  // The context must be current.
  ~GlResources();
  GlResources(const GlResources&) = delete;
  GlResources& operator=(const GlResources&) = delete;

  // The mesh's GPU copy, uploaded again if it changed; none for a mesh with nothing to draw or
  // with lists that do not fit together (logged once per change).
  const GlMesh* Upload(const Mesh& mesh);
  // The texture to sample: white for none or for pixels that do not fit their size.
  GLuint Sample(const Texture* texture);
  // The framebuffer of a render texture (made or resized as needed); none if GL refused it.
  const GlTexture* Target(const RenderTexture& target);
  GLuint white() const { return white_; }

  // Deletes what was queued; the context must be current.
  void CollectGarbage();

 private:
  template <typename Cache, typename Owner> Cache* Own(const Owner& owner);
  void ApplyFilter(GlTexture& gpu, TextureFilter filter);

  GlState& state_;
  std::shared_ptr<GlGarbage> garbage_;
  GLuint white_ = 0;
};

}  // namespace engine
