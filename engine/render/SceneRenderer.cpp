/*
 * Draws the world for each camera in three stages: static meshes are merged into batches, the
 * passes a camera sees are gathered and sorted, and the sorted lists are drawn with OpenGL.
 * Batches are shared by all cameras and must be brought up to date before RenderCamera runs, which
 * is why both entry points call UpdateBatches first. The item lists, by contrast, are refilled for
 * each camera. A camera with a working PostEffect draws into a scratch texture, and
 * ApplyPostEffect then carries the picture to the real target.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <map>
#include <tuple>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Lighting.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/PostEffect.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderable.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The range test comes first because shifting a 32-bit value by 32 or more, or by a negative
// count, is undefined. A mask of 5 (binary 101) lets layers 0 and 2 through and stops layer 1.
bool OnLayers(int mask, int layer) {
  return layer >= 0 && layer < 32 && (static_cast<unsigned>(mask) & (1u << layer)) != 0;
}

// Pass 0 is the main material and pass n the extra material n - 1, so pass 2 reads
// extraMaterials()[1]. The pass must not exceed the number of extra materials; the result is null
// where a slot holds none.
const Material* PassMaterial(const Renderable& renderable, std::size_t pass) {
  if (pass == 0) return renderable.material().get();
  return renderable.extraMaterials()[pass - 1].get();
}

// Same numbering as PassMaterial, but gives the owning pointer, which a batch needs to keep its
// material alive.
const std::shared_ptr<Material>& PassMaterialShared(const Renderable& renderable,
                                                    std::size_t pass) {
  return pass == 0 ? renderable.material() : renderable.extraMaterials()[pass - 1];
}

// Whether this pass of the renderable is drawn inside a merged static batch.
bool Merged(const Renderable& renderable, const Mesh& mesh, const Material* material) {
  // Decided for each pass, so an opaque body can be merged while its transparent extra pass is
  // drawn alone. Transparent passes need a depth of their own for sorting, and skinned ones need
  // bone matrices, which a batch can't supply. UpdateBatches and Gather must both ask this same
  // question, or a pass could be drawn from the batch and again by itself.
  return renderable.isStatic() && material && !material->transparent &&
         material->shader != ShaderKind::CutLevel && !mesh.skinned();
}

// Lists that fit together; a mesh that does not is left to the renderer's own check and log.
bool Mergeable(const Mesh& mesh) {
  // An empty normal, uv or colour list is fine because Append fills in defaults; a list of another
  // length is not, as Append reads it by vertex index. With 24 positions, 0 normals pass, 20
  // normals fail, and an index of 24 fails.
  const std::size_t count = mesh.positions.size();
  if ((!mesh.normals.empty() && mesh.normals.size() != count) ||
      (!mesh.uvs.empty() && mesh.uvs.size() != count) ||
      (!mesh.colors.empty() && mesh.colors.size() != count)) {
    return false;
  }
  return std::all_of(mesh.indices.begin(), mesh.indices.end(),
                     [count](std::uint32_t index) { return index < count; });
}

// Expects a part that passed Mergeable. Vertices are baked into world space, so the merged mesh is
// drawn with no pose of its own.
void Append(Mesh& merged, const Mesh& part, const Mat4& model) {
  // Taken before any vertex is added: with 4 vertices already merged, the part's index 2 becomes
  // 6.
  const auto base = static_cast<std::uint32_t>(merged.positions.size());
  // The inverse transpose keeps normals perpendicular to their surface under uneven scale, where
  // the model matrix itself would tilt them.
  const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(model));
  for (std::size_t i = 0; i < part.positions.size(); ++i) {
    merged.positions.push_back(Vec3(model * Vec4(part.positions[i], 1.0f)));
    Vec3 normal = part.normals.empty() ? Vec3(0.0f) : normalMatrix * part.normals[i];
    const float length = glm::length(normal);
    // A zero normal, as given to parts without normals, stays zero rather than being divided by
    // its length of 0.
    merged.normals.push_back(length > 0.0f ? normal / length : normal);
    merged.uvs.push_back(part.uvs.empty() ? Vec2(0.0f) : part.uvs[i]);
    merged.colors.push_back(part.colors.empty() ? Color(255, 255, 255, 255) : part.colors[i]);
  }
  // Leftover indices that make no full triangle are dropped, since they would shift the triangles
  // of each part appended after them: of 7 indices, 6 are kept.
  const std::size_t whole = part.indices.size() - part.indices.size() % 3;
  for (std::size_t i = 0; i < whole; ++i) merged.indices.push_back(base + part.indices[i]);
}

Vec3 Rgb(Color color) { return Vec3(color.ToFloat()); }

}  // namespace

// One merged mesh for one combination of material, layer and pass. Holding the material by
// shared_ptr keeps it alive for the raw pointers in the draw items, and the mesh sits on the heap
// so its address survives growth of batches_.
struct SceneRenderer::Batch {
  std::shared_ptr<Material> material;
  int layer = 0;
  int pass = 0;
  std::unique_ptr<Mesh> mesh;
};

SceneRenderer::SceneRenderer(GlRenderer& renderer) : renderer_(renderer) {}

// Defined here because destroying the batches needs the complete Batch type.
SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::Render(bool overInterface) {
  const Clock::time_point start = Clock::now();
  UpdateBatches();
  renderer_.mutableStats().prepareMilliseconds += MillisecondsSince(start);

  // Sorts a copy, leaving the camera list itself in its own order; the stable sort keeps cameras
  // of equal depth in that order.
  std::vector<Camera*> cameras = Camera::allCameras();
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
  for (Camera* camera : cameras) {
    if (camera->isActiveAndEnabled() && !camera->IsDestroying() &&
        camera->drawnOverInterface() == overInterface)
      RenderCamera(*camera);
  }
}

void SceneRenderer::RenderOne(Camera& camera) {
  UpdateBatches();
  RenderCamera(camera);
}

// Rebuilds only when the fingerprint changes, as merging touches every vertex of the static
// meshes. The node's pose is not part of the fingerprint, which relies on the rule that static
// renderables don't move once placed.
void SceneRenderer::UpdateBatches() {
  // A fingerprint of every merged pass; the merged meshes are kept while it stays the same.
  std::uint64_t signature = 1469598103934665603ull;
  // Multiplying after each xor makes the result depend on order, so the same values met in another
  // sequence give another fingerprint.
  auto mix = [&signature](std::uint64_t value) {
    signature = (signature ^ value) * 1099511628211ull;
  };
  auto address = [](const void* p) {
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p));
  };
  for (const Renderable* renderable : Renderable::All()) {
    if (!renderable->isStatic()) continue;
    const Mesh* mesh = renderable->mesh().get();
    if (!mesh) continue;
    const std::size_t passes = 1 + renderable->extraMaterials().size();
    for (std::size_t pass = 0; pass < passes; ++pass) {
      const Material* material = PassMaterial(*renderable, pass);
      if (!Merged(*renderable, *mesh, material)) continue;
      mix(address(renderable));
      mix(address(mesh));
      // Lets a mesh that keeps its address but has a new revision trigger a rebuild.
      mix(mesh->revision());
      mix(address(material));
      mix(pass);
      mix(static_cast<std::uint64_t>(renderable->node().layer()));
    }
  }
  // batchesBuilt_ forces the first build whatever batchSignature_ holds at that point.
  if (batchesBuilt_ && signature == batchSignature_) return;
  batchesBuilt_ = true;
  batchSignature_ = signature;
  ++renderer_.mutableStats().batchRebuilds;

  batches_.clear();
  // Maps each combination to an index in batches_, not to a pointer, since push_back may move the
  // batches. Layer is in the key because a camera's mask takes or leaves a batch whole: two crates
  // of one material share a batch on layer 0, but make two batches on layers 0 and 3.
  std::map<std::tuple<const Material*, int, std::size_t>, std::size_t> slots;
  for (const Renderable* renderable : Renderable::All()) {
    if (!renderable->isStatic()) continue;
    const Mesh* mesh = renderable->mesh().get();
    if (!mesh || !Mergeable(*mesh)) continue;
    const Mat4 model = renderable->verticesInWorldSpace()
                           ? Mat4(1.0f)
                           : renderable->transform().LocalToWorldMatrix();
    const int layer = renderable->node().layer();
    const std::size_t passes = 1 + renderable->extraMaterials().size();
    for (std::size_t pass = 0; pass < passes; ++pass) {
      const Material* material = PassMaterial(*renderable, pass);
      if (!Merged(*renderable, *mesh, material)) continue;
      const auto key = std::make_tuple(material, layer, pass);
      auto [slot, added] = slots.try_emplace(key, batches_.size());
      if (added) {
        Batch batch;
        batch.material = PassMaterialShared(*renderable, pass);
        batch.layer = layer;
        batch.pass = static_cast<int>(pass);
        batch.mesh = std::make_unique<Mesh>();
        batch.mesh->name = "merged static meshes";
        batches_.push_back(std::move(batch));
      }
      Append(*batches_[slot->second].mesh, *mesh, model);
    }
  }
  // Gather takes a batch's sorting depth from the centre of its bounds, so these must cover all
  // the appended parts.
  for (Batch& batch : batches_) batch.mesh->RecalculateBounds();
}

void SceneRenderer::Gather(Camera& camera, const Mat4& view) {
  items_.clear();
  const int mask = camera.cullingMask();
  // One depth stands for the whole mesh: the view-space z of its bounds' centre.
  auto depthOf = [&view](const Mat4& model, const Mesh& mesh) {
    return (view * (model * Vec4(mesh.bounds().center(), 1.0f))).z;
  };
  for (Renderable* renderable : Renderable::All()) {
    if (!OnLayers(mask, renderable->node().layer())) continue;
    // Must come before mesh() is read, because particles and lines build their mesh for this
    // camera here.
    renderable->PrepareForDraw(camera);
    const Mesh* mesh = renderable->mesh().get();
    if (!mesh) continue;
    const bool worldSpace = renderable->verticesInWorldSpace();
    const std::size_t passes = 1 + renderable->extraMaterials().size();
    bool posed = false;
    Mat4 model(1.0f);
    float depth = 0.0f;
    for (std::size_t pass = 0; pass < passes; ++pass) {
      const Material* material = PassMaterial(*renderable, pass);
      if (!material || Merged(*renderable, *mesh, material)) continue;
      // Pose and depth are worked out at the first pass that needs them and reused by the rest, so
      // a renderable whose passes are all merged costs neither.
      if (!posed) {
        posed = true;
        if (!worldSpace) model = renderable->transform().LocalToWorldMatrix();
        depth = depthOf(model, *mesh);
      }
      Item item;
      item.mesh = mesh;
      item.material = material;
      item.renderable = renderable;
      item.model = model;
      item.depth = depth;
      item.pass = static_cast<int>(pass);
      item.worldSpace = worldSpace;
      items_.push_back(item);
    }
  }
  // Batch items carry no renderable, which the code further on reads as sorting order 0 and
  // identity bones.
  for (const Batch& batch : batches_) {
    if (!OnLayers(mask, batch.layer)) continue;
    Item item;
    item.mesh = batch.mesh.get();
    item.material = batch.material.get();
    item.depth = depthOf(Mat4(1.0f), *batch.mesh);
    item.pass = batch.pass;
    items_.push_back(item);
  }

  // The sorted lists point into items_, so they are filled only after the last push_back; growing
  // items_ later would leave them dangling.
  opaque_.clear();
  transparent_.clear();
  for (Item& item : items_) (item.material->transparent ? transparent_ : opaque_).push_back(&item);
  // Within a queue, all first passes go before all second ones, and smaller depths go first so
  // that surfaces behind them can fail the depth test early.
  std::sort(opaque_.begin(), opaque_.end(), [](const Item* a, const Item* b) {
    return std::tie(a->material->renderQueue, a->pass, a->depth) <
           std::tie(b->material->renderQueue, b->pass, b->depth);
  });
  auto order = [](const Item* item) {
    return item->renderable ? item->renderable->sortingOrder() : 0;
  };
  // Larger depths go first so that nearer surfaces blend over farther ones. Sorting order counts
  // only at exactly equal depth: depths 9, 4, 4 with orders 0, 2, 1 draw as 9, then the 4 of order
  // 1, then the 4 of order 2.
  std::sort(transparent_.begin(), transparent_.end(), [&order](const Item* a, const Item* b) {
    if (a->material->renderQueue != b->material->renderQueue) {
      return a->material->renderQueue < b->material->renderQueue;
    }
    if (a->depth != b->depth) return a->depth > b->depth;
    if (order(a) != order(b)) return order(a) < order(b);
    return a->pass < b->pass;
  });
}

void SceneRenderer::RenderCamera(Camera& camera) {
  // A new serial makes DrawItems send the camera and light uniforms again, once to each program it
  // uses.
  ++cameraSerial_;
  GlResources& resources = renderer_.resources();
  GlState& state = renderer_.state();
  GLuint target = renderer_.mainFramebuffer();
  if (camera.targetTexture()) {
    const GlTexture* gpu = resources.Target(*camera.targetTexture());
    if (!gpu) return;
    target = gpu->framebuffer;
  }
  const Rect pixels = camera.pixelRect();
  const auto x = static_cast<GLint>(std::lround(pixels.x));
  const auto y = static_cast<GLint>(std::lround(pixels.y));
  const auto width = static_cast<GLsizei>(std::lround(pixels.width));
  const auto height = static_cast<GLsizei>(std::lround(pixels.height));
  if (width <= 0 || height <= 0) return;

  PostEffect* effect = camera.GetComponent<PostEffect>();
  const GlTexture* scene = nullptr;
  if (effect && effect->HasWork()) {
    if (!postScene_) {
      postScene_ = std::make_unique<RenderTexture>(width, height, "post effect scene");
      postBlur_ = std::make_unique<RenderTexture>(width, height, "post effect blur");
    }
    postScene_->Resize(width, height);
    postBlur_->Resize(width, height);
    // When this gives null, the camera draws straight into its target and the effect is skipped.
    scene = resources.Target(*postScene_);
  }
  // The scissor test also clips blits, so a rectangle left from earlier drawing would cut the copy
  // below.
  state.SetScissor(false);
  if (scene) {
    // Start from what lies under the camera, so one that clears only depth blurs that too.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scene->framebuffer);
    // Both rectangles have one size, so nothing is scaled: a 400 by 300 view at (100, 50) is read
    // from 100..500 by 50..350 and lands at 0..400 by 0..300.
    glBlitFramebuffer(x, y, x + width, y + height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, scene->framebuffer);
    glViewport(0, 0, width, height);
    glScissor(0, 0, width, height);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(x, y, width, height);
    glScissor(x, y, width, height);
  }
  // glClear ignores the viewport, so the scissor is what keeps the clear inside this camera's
  // rectangle.
  state.SetScissor(true);
  // glClear leaves depth untouched while depth writes are off, which is how a transparent pass
  // leaves them.
  state.SetDepthWrite(true);
  switch (camera.clearFlags()) {
    case CameraClear::Color: {
      const Vec4 c = camera.backgroundColor().ToFloat();
      glClearColor(c.x, c.y, c.z, c.w);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    case CameraClear::DepthOnly:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClear::Nothing:
      if (scene) glClear(GL_DEPTH_BUFFER_BIT);  // the scratch target's depth is stale
      break;
  }

  const Clock::time_point start = Clock::now();
  const Mat4 view = camera.ViewMatrix();
  const Mat4 viewProjection = camera.ProjectionMatrix() * view;
  Gather(camera, view);
  renderer_.mutableStats().prepareMilliseconds += MillisecondsSince(start);

  // Opaque items go first so that their depth hides the transparent ones behind them and their
  // colour is there to blend with.
  DrawItems(opaque_, viewProjection, false);
  DrawItems(transparent_, viewProjection, true);
  state.SetScissor(false);
  if (scene) ApplyPostEffect(*effect, target, x, y, width, height);
}

void SceneRenderer::DrawItems(const std::vector<Item*>& items, const Mat4& viewProjection,
                              bool transparent) {
  GlResources& resources = renderer_.resources();
  GlShaderLibrary& shaders = renderer_.shaders();
  GlState& state = renderer_.state();
  RenderStats& stats = renderer_.mutableStats();
  const Lighting& lighting = Lighting::Current();
  // Normalizing a zero vector would give NaNs, so a light without direction shines straight down.
  const Vec3 lightDirection = glm::length(lighting.direction) > 0.0f
                                  ? glm::normalize(lighting.direction)
                                  : Vec3(0.0f, -1.0f, 0.0f);
  state.SetBlend(transparent);
  state.SetDepthTest(true);
  // Transparent items test depth but don't write it, so one doesn't cut away another drawn after
  // it.
  state.SetDepthWrite(!transparent);
  glActiveTexture(GL_TEXTURE0);

  std::array<Mat4, kMaxBones> bones;
  for (const Item* item : items) {
    const Material& material = *item->material;
    const GlMesh* gpu = resources.Upload(*item->mesh);
    if (!gpu) continue;
    const GlProgram& program = shaders.ForMaterial(material.shader, gpu->skinned);
    if (!program.id) continue;
    state.UseProgram(program.id);
    // Program ids index this list directly: id 7 with 5 entries grows it to 8, the new ones at 0.
    if (programCamera_.size() <= program.id) programCamera_.resize(program.id + 1, 0);
    // Uniform values stay with their program, so those shared by all items are sent only at its
    // first use for this camera.
    if (programCamera_[program.id] != cameraSerial_) {
      programCamera_[program.id] = cameraSerial_;
      glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
      glUniform3fv(program.lightDirection, 1, glm::value_ptr(lightDirection));
      const Vec3 lightColor = Rgb(lighting.color);
      const Vec3 ambient = Rgb(lighting.ambient);
      const Vec3 tint = Rgb(lighting.tint);
      glUniform3fv(program.lightColor, 1, glm::value_ptr(lightColor));
      glUniform3fv(program.ambient, 1, glm::value_ptr(ambient));
      glUniform3fv(program.tint, 1, glm::value_ptr(tint));
    }
    glUniformMatrix4fv(program.model, 1, GL_FALSE, glm::value_ptr(item->model));
    // A location of -1 means the shader has no such uniform; the same test spares the work for the
    // optional ones below.
    if (program.normalMatrix >= 0) {
      const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item->model));
      glUniformMatrix3fv(program.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    }
    const Vec4 color = material.color.ToFloat();
    glUniform4fv(program.color, 1, glm::value_ptr(color));
    if (program.mainTextureST >= 0) {
      glUniform4f(program.mainTextureST, material.mainTextureScale.x, material.mainTextureScale.y,
                  material.mainTextureOffset.x, material.mainTextureOffset.y);
    }
    if (program.width >= 0) glUniform1f(program.width, material.GetFloat("width", 0.02f));
    if (program.level >= 0) glUniform1f(program.level, material.GetFloat("level", 1e30f));
    if (program.colorScale >= 0) {
      const Vec4 scale = material.GetVector(Material::kColorScale, Vec4(1.0f));
      glUniform4fv(program.colorScale, 1, glm::value_ptr(scale));
    }
    if (program.flash >= 0) glUniform1f(program.flash, material.GetFloat(Material::kFlash, 0.0f));
    if (program.alphaCutoff >= 0) {
      // Opaque sprites keep a hard edge; transparent passes skip only what is fully clear.
      const float cutoff =
          transparent ? 1.0f / 255.0f : (material.shader == ShaderKind::Sprite ? 0.5f : 0.0f);
      glUniform1f(program.alphaCutoff, cutoff);
    }
    if (program.bones >= 0) {
      // Starting from identity keeps the previous item's matrices from leaking into bones this one
      // doesn't supply; matrices beyond kMaxBones are ignored.
      bones.fill(Mat4(1.0f));
      if (item->renderable) {
        const std::span<const Mat4> given = item->renderable->boneMatrices();
        std::copy_n(given.begin(), std::min<std::size_t>(given.size(), kMaxBones), bones.begin());
      }
      glUniformMatrix4fv(program.bones, kMaxBones, GL_FALSE, glm::value_ptr(bones[0]));
    }
    state.BindTexture(resources.Sample(material.mainTexture.get()));

    if (material.shader == ShaderKind::Outline) {
      // Culling front faces leaves only the back faces of an outline mesh to be drawn.
      state.SetCull(GL_FRONT);
    } else if (material.shader == ShaderKind::Sprite || item->worldSpace) {
      state.SetCull(GL_NONE);  // quads and ribbons may face either way
    } else {
      state.SetCull(GL_BACK);
    }
    // A mirrored pose turns the winding inside out.
    state.SetFrontFace(glm::determinant(glm::mat3(item->model)) < 0.0f ? GL_CW : GL_CCW);
    state.BindVertexArray(gpu->vertexArray);
    glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    stats.triangles += gpu->indexCount / 3;
  }
}

// Blurs inside the scratch textures, then draws the result to the target through the contrast
// shader. x and y place the camera's rectangle in the target; the scratch textures start at 0, 0.
void SceneRenderer::ApplyPostEffect(const PostEffect& effect, std::uint32_t target, int x, int y,
                                    int width, int height) {
  GlResources& resources = renderer_.resources();
  GlShaderLibrary& shaders = renderer_.shaders();
  GlState& state = renderer_.state();
  state.SetBlend(false);
  // The full-screen draws must not be rejected by depth left from the scene; DrawItems turns the
  // test on again for the next camera.
  state.SetDepthTest(false);
  state.SetDepthWrite(false);
  state.SetCull(GL_NONE);
  state.SetScissor(false);
  glActiveTexture(GL_TEXTURE0);
  const GlTexture* scene = resources.Target(*postScene_);
  const GlTexture* blurred = resources.Target(*postBlur_);
  if (!scene) return;

  const GlProgram& blur = shaders.Blur();
  // The blur is split into a horizontal pass from scene to blurred and a vertical one back, as a
  // texture can't be safely read while it is drawn into. The result ends in scene, so the contrast
  // pass reads the same texture with or without blur.
  if (effect.blur() > 0.0f && blur.id && blurred) {
    state.UseProgram(blur.id);
    glUniform1f(blur.sigma, effect.blur());
    glViewport(0, 0, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, blurred->framebuffer);
    // The step is one texel in texture coordinates: 0.0025 for a width of 400.
    glUniform2f(blur.step, 1.0f / static_cast<float>(width), 0.0f);
    state.BindTexture(scene->texture);
    renderer_.DrawFullScreen();
    glBindFramebuffer(GL_FRAMEBUFFER, scene->framebuffer);
    glUniform2f(blur.step, 0.0f, 1.0f / static_cast<float>(height));
    state.BindTexture(blurred->texture);
    renderer_.DrawFullScreen();
  }
  const GlProgram& contrast = shaders.Contrast();
  if (!contrast.id) return;
  // This draw is also what brings the picture from the scratch texture to the target, so it is
  // needed even when only blur is wanted.
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(x, y, width, height);
  state.UseProgram(contrast.id);
  glUniform1f(contrast.contrast, effect.contrast());
  state.BindTexture(scene->texture);
  renderer_.DrawFullScreen();
}

}  // namespace engine
