/*
 * Makes, refreshes and retires the GL objects behind meshes and textures. Upload, Sample and
 * Target share one pattern: Own looks for this renderer's record on the object, a matching
 * revision returns it at once, and otherwise the data is sent again under the same GL names. The
 * record belongs to the mesh or texture through gpuCache, and its destructor only queues the names
 * in the shared GlGarbage. CollectGarbage deletes them later, when the context is current. Failed
 * uploads are remembered too, so they are not tried again until the revision changes.
 */
#include "engine/render/GlResources.h"

#include <array>
#include <cstddef>

#include "engine/core/Log.h"
#include "engine/render/GlShaderLibrary.h"
#include "engine/render/GlState.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// One vertex as it lies in the buffer, with all its attributes side by side. Lists the mesh leaves
// out still take up room here, filled with defaults by FillMesh.
struct GpuVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
  std::array<std::uint8_t, 4> color;
};

// Kept in a second buffer, so meshes without a skeleton do not carry it.
struct GpuBones {
  std::array<std::uint8_t, 4> index;
  Vec4 weight;
};

// GL wants the offset into the bound buffer typed as a pointer.
const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// Why the mesh cannot be drawn, or empty when it can.
std::string MeshFault(const Mesh& mesh) {
  const std::size_t count = mesh.positions.size();
  // An empty normal, uv or colour list is allowed, but a partly filled one is not, since FillMesh
  // reads it once for every position.
  if (!mesh.normals.empty() && mesh.normals.size() != count)
    return "normals do not match positions";
  if (!mesh.uvs.empty() && mesh.uvs.size() != count) return "uvs do not match positions";
  if (!mesh.colors.empty() && mesh.colors.size() != count) return "colours do not match positions";
  if (mesh.skinned() && (mesh.boneIndices.size() != count || mesh.boneWeights.size() != count)) {
    return "bone indices or weights do not match positions";
  }
  for (std::uint32_t index : mesh.indices) {
    // Beyond this the GPU would fetch vertices outside the buffer.
    if (index >= count) return "an index points past the last position";
  }
  for (const auto& bones : mesh.boneIndices) {
    for (std::uint8_t bone : bones) {
      // Valid bone indices run from 0 to kMaxBones - 1.
      if (bone >= kMaxBones) return "a bone index is beyond the 32 bones a mesh may have";
    }
  }
  return {};
}

// Expects a mesh that MeshFault has passed, because it reads the lists without checking their
// lengths.
void FillMesh(const Mesh& mesh, GlMesh& gpu, bool again, GlState& state) {
  const std::size_t count = mesh.positions.size();
  std::vector<GpuVertex> vertices(count);
  for (std::size_t i = 0; i < count; ++i) {
    GpuVertex& v = vertices[i];
    v.position = mesh.positions[i];
    // Missing normals and uvs become zero, and missing colours become opaque white, which leaves a
    // multiplied colour unchanged.
    v.normal = mesh.normals.empty() ? Vec3(0.0f) : mesh.normals[i];
    v.uv = mesh.uvs.empty() ? Vec2(0.0f) : mesh.uvs[i];
    const Color c = mesh.colors.empty() ? Color(255, 255, 255, 255) : mesh.colors[i];
    v.color = {c.r, c.g, c.b, c.a};
  }
  // A mesh changed after its first upload is likely to change again (particles, lines).
  const GLenum usage = again ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
  // Bound first, because the attribute setup and the index buffer binding below are recorded in
  // whichever vertex array is current.
  state.BindVertexArray(gpu.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuVertex)),
               vertices.data(), usage);
  const auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
  glEnableVertexAttribArray(kAttributePosition);
  glVertexAttribPointer(kAttributePosition, 3, GL_FLOAT, GL_FALSE, stride,
                        Offset(offsetof(GpuVertex, position)));
  glEnableVertexAttribArray(kAttributeNormal);
  glVertexAttribPointer(kAttributeNormal, 3, GL_FLOAT, GL_FALSE, stride,
                        Offset(offsetof(GpuVertex, normal)));
  glEnableVertexAttribArray(kAttributeUv);
  glVertexAttribPointer(kAttributeUv, 2, GL_FLOAT, GL_FALSE, stride,
                        Offset(offsetof(GpuVertex, uv)));
  glEnableVertexAttribArray(kAttributeColor);
  glVertexAttribPointer(kAttributeColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        Offset(offsetof(GpuVertex, color)));

  gpu.skinned = mesh.skinned();
  if (gpu.skinned) {
    // Made on the first skinned upload. If the mesh later stops being skinned the buffer stays,
    // ready for reuse, until the record is destroyed.
    if (!gpu.boneBuffer) glGenBuffers(1, &gpu.boneBuffer);
    std::vector<GpuBones> bones(count);
    for (std::size_t i = 0; i < count; ++i) {
      bones[i].index = mesh.boneIndices[i];
      bones[i].weight = mesh.boneWeights[i];
    }
    glBindBuffer(GL_ARRAY_BUFFER, gpu.boneBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bones.size() * sizeof(GpuBones)),
                 bones.data(), usage);
    const auto boneStride = static_cast<GLsizei>(sizeof(GpuBones));
    glEnableVertexAttribArray(kAttributeBones);
    glVertexAttribIPointer(kAttributeBones, 4, GL_UNSIGNED_BYTE, boneStride,
                           Offset(offsetof(GpuBones, index)));
    glEnableVertexAttribArray(kAttributeWeights);
    glVertexAttribPointer(kAttributeWeights, 4, GL_FLOAT, GL_FALSE, boneStride,
                          Offset(offsetof(GpuBones, weight)));
  } else {
    // This vertex array may have been set up for a skinned version of the mesh, and would
    // otherwise go on reading the old bone buffer.
    glDisableVertexAttribArray(kAttributeBones);
    glDisableVertexAttribArray(kAttributeWeights);
  }

  // Only whole triangles are kept: 8 indices become 6, and 2 become 0, which makes Upload return
  // null.
  const std::size_t indexCount = mesh.indices.size() - mesh.indices.size() % 3;
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCount * sizeof(std::uint32_t)),
               mesh.indices.data(), usage);
  gpu.indexCount = static_cast<GLsizei>(indexCount);
}

}  // namespace

// A mesh can die at any moment, even with another context current, so nothing is deleted here. The
// shared garbage record outlives GlResources if need be, and contextAlive then says there is
// nothing left to queue for.
GlMesh::~GlMesh() {
  if (!garbage || !garbage->contextAlive) return;
  garbage->vertexArrays.push_back(vertexArray);
  garbage->buffers.push_back(vertexBuffer);
  garbage->buffers.push_back(indexBuffer);
  if (boneBuffer) garbage->buffers.push_back(boneBuffer);
}

GlTexture::~GlTexture() {
  if (!garbage || !garbage->contextAlive) return;
  garbage->textures.push_back(texture);
  // Only records made by Target have these two; for plain textures they stay 0.
  if (framebuffer) garbage->framebuffers.push_back(framebuffer);
  if (depth) garbage->renderbuffers.push_back(depth);
}

GlResources::GlResources(GlState& state) : state_(state), garbage_(std::make_shared<GlGarbage>()) {
  // The white pixel leaves a colour multiplied by it unchanged, so untextured drawing can use the
  // same shaders.
  glGenTextures(1, &white_);
  state_.BindTexture(white_);
  const std::uint8_t pixel[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  // GL's default minifying filter wants mipmaps; without them the texture would be incomplete and
  // sample as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlResources::~GlResources() {
  // Empties the queue while the context still lives. Records destroyed after the flag below is
  // cleared queue nothing.
  CollectGarbage();
  // Copies still recorded on live meshes and textures go with the context.
  garbage_->contextAlive = false;
  glDeleteTextures(1, &white_);
}

void GlResources::CollectGarbage() {
  GlGarbage& g = *garbage_;
  auto count = [](const std::vector<GLuint>& names) { return static_cast<GLsizei>(names.size()); };
  if (!g.vertexArrays.empty()) glDeleteVertexArrays(count(g.vertexArrays), g.vertexArrays.data());
  if (!g.buffers.empty()) glDeleteBuffers(count(g.buffers), g.buffers.data());
  if (!g.framebuffers.empty()) glDeleteFramebuffers(count(g.framebuffers), g.framebuffers.data());
  if (!g.renderbuffers.empty()) {
    glDeleteRenderbuffers(count(g.renderbuffers), g.renderbuffers.data());
  }
  if (!g.textures.empty()) glDeleteTextures(count(g.textures), g.textures.data());
  // The lists must be emptied, because GL may hand out a freed name again and a second delete
  // would then destroy a living object.
  g.vertexArrays.clear();
  g.buffers.clear();
  g.framebuffers.clear();
  g.renderbuffers.clear();
  g.textures.clear();
}

// The record of this renderer on owner, or none if it has none yet (or one of another renderer,
// or one copied along from another mesh).
template <typename Cache, typename Owner> Cache* GlResources::Own(const Owner& owner) {
  // The cast is unchecked, so each kind of owner must hold only its own kind of record. Comparing
  // garbage tells renderers apart, since each has its own queue; comparing owner catches a copied
  // mesh that still shares the record of its source.
  auto* cache = static_cast<Cache*>(owner.gpuCache.get());
  if (cache && cache->garbage == garbage_ && cache->owner == &owner) return cache;
  return nullptr;
}

// Leaves the texture bound, which Target relies on when it sets the wrap modes next. The stored
// value lets callers skip the GL calls while the filter is unchanged.
void GlResources::ApplyFilter(GlTexture& gpu, TextureFilter filter) {
  state_.BindTexture(gpu.texture);
  const GLint mode = filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mode);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mode);
  gpu.filter = static_cast<int>(filter);
}

const GlMesh* GlResources::Upload(const Mesh& mesh) {
  GlMesh* gpu = Own<GlMesh>(mesh);
  // A mesh that was faulty or had no whole triangle has an indexCount of 0, so it gives null here
  // without being checked again.
  if (gpu && mesh.gpuRevision == mesh.revision()) return gpu->indexCount > 0 ? gpu : nullptr;
  // A record already there means a repeat upload, for which FillMesh asks for dynamic storage.
  const bool again = gpu != nullptr;
  if (!gpu) {
    auto fresh = std::make_shared<GlMesh>();
    fresh->garbage = garbage_;
    fresh->owner = &mesh;
    glGenVertexArrays(1, &fresh->vertexArray);
    glGenBuffers(1, &fresh->vertexBuffer);
    glGenBuffers(1, &fresh->indexBuffer);
    // Taken before the move below, which leaves fresh empty.
    gpu = fresh.get();
    // Mutable by contract: the renderer records its copy on meshes it is handed as const.
    const_cast<Mesh&>(mesh).gpuCache = std::move(fresh);
  }
  Mesh& recorded = const_cast<Mesh&>(mesh);
  // Recorded before the check, so a faulty mesh is looked at once for each revision and not on
  // every draw.
  recorded.gpuRevision = mesh.revision();
  recorded.gpuHandle = gpu->vertexArray;
  if (const std::string fault = MeshFault(mesh); !fault.empty()) {
    if (gpu->reportedRevision != mesh.revision()) {
      LogWarning("Mesh '", mesh.name, "' is not drawn: ", fault, ".");
      gpu->reportedRevision = mesh.revision();
    }
    // Hides the buffers of an earlier good revision, which remain on the GPU.
    gpu->indexCount = 0;
    return nullptr;
  }
  FillMesh(mesh, *gpu, again, state_);
  return gpu->indexCount > 0 ? gpu : nullptr;
}

GLuint GlResources::Sample(const Texture* texture) {
  if (!texture) return white_;
  // Render textures have no pixels to upload; their picture is the one drawn into them, so Target
  // handles them.
  if (const auto* target = dynamic_cast<const RenderTexture*>(texture)) {
    const GlTexture* gpu = Target(*target);
    return gpu ? gpu->texture : white_;
  }
  GlTexture* gpu = Own<GlTexture>(*texture);
  if (gpu && texture->gpuRevision == texture->revision()) {
    if (!gpu->complete) return white_;
    // The filter is compared apart from the revision, so changing it alone does not send the
    // pixels again.
    if (gpu->filter != static_cast<int>(texture->filter())) ApplyFilter(*gpu, texture->filter());
    return gpu->texture;
  }
  if (!gpu) {
    auto fresh = std::make_shared<GlTexture>();
    fresh->garbage = garbage_;
    fresh->owner = texture;
    glGenTextures(1, &fresh->texture);
    gpu = fresh.get();
    texture->gpuCache = std::move(fresh);
  }
  texture->gpuRevision = texture->revision();
  texture->gpuHandle = gpu->texture;
  const Image& image = texture->image();
  // Negative sizes count as 0, since casting them to size_t would give huge numbers. A 4 x 2 image
  // must have exactly 32 bytes.
  const std::size_t expected = static_cast<std::size_t>(image.width > 0 ? image.width : 0) *
                               static_cast<std::size_t>(image.height > 0 ? image.height : 0) * 4;
  // Marked on the record, so later calls with this revision return white without logging again.
  gpu->complete = expected > 0 && image.rgba.size() == expected;
  if (!gpu->complete) {
    LogWarning("Texture '", texture->name(), "' has ", image.rgba.size(), " bytes for ",
               image.width, " x ", image.height, " pixels; drawing it white.");
    return white_;
  }
  state_.BindTexture(gpu->texture);
  // The rows lie end to end in the image, with no padding between them.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.rgba.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  ApplyFilter(*gpu, texture->filter());
  return gpu->texture;
}

// Makes a colour texture, a depth and stencil buffer and a framebuffer joining them. A new
// revision gives the same names new storage, so the framebuffer's name stays valid through a
// resize.
const GlTexture* GlResources::Target(const RenderTexture& target) {
  GlTexture* gpu = Own<GlTexture>(target);
  if (gpu && target.gpuRevision == target.revision()) {
    if (!gpu->complete) return nullptr;
    if (gpu->filter != static_cast<int>(target.filter())) ApplyFilter(*gpu, target.filter());
    return gpu;
  }
  if (!gpu) {
    auto fresh = std::make_shared<GlTexture>();
    fresh->garbage = garbage_;
    fresh->owner = &target;
    glGenTextures(1, &fresh->texture);
    glGenRenderbuffers(1, &fresh->depth);
    glGenFramebuffers(1, &fresh->framebuffer);
    gpu = fresh.get();
    target.gpuCache = std::move(fresh);
  }
  target.gpuRevision = target.revision();
  target.gpuHandle = gpu->texture;
  state_.BindTexture(gpu->texture);
  // Null pixels reserve the storage without filling it, so the contents are undefined until
  // something is drawn or cleared there, and a resize loses the old picture.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target.width(), target.height(), 0, GL_RGBA,
               GL_UNSIGNED_BYTE, nullptr);
  ApplyFilter(*gpu, target.filter());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindRenderbuffer(GL_RENDERBUFFER, gpu->depth);
  // Given new storage together with the colour texture, so both have the same size.
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, target.width(), target.height());
  GLint previous = 0;
  // Sample can lead here in the middle of Draw2D, which has already bound its framebuffer. Without
  // putting the old binding back, the rest of that list would be drawn into this texture.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_FRAMEBUFFER, gpu->framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gpu->texture, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                            gpu->depth);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  // A refused target is remembered like a bad texture: Target gives null and Sample gives white
  // until the revision changes.
  gpu->complete = status == GL_FRAMEBUFFER_COMPLETE;
  if (!gpu->complete) {
    LogError("Render texture '", target.name(), "' (", target.width(), " x ", target.height(),
             ") cannot be drawn into: framebuffer status ", status, ".");
    return nullptr;
  }
  return gpu;
}

}  // namespace engine
