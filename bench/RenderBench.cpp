// A frame of a full town drawn off screen at 540 x 960: 2,000 meshes (60 of them skinned cats),
// 3 materials and 300 quads of interface on top; the 1,940 unskinned meshes are static, as a
// town's buildings and props are. Beside it the floor: the same triangles already merged into one
// mesh, drawn with one call (and the same 2D list).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

namespace {

using engine::Color;
using engine::Mat4;
using engine::Mesh;
using engine::Node;
using engine::Vec2;
using engine::Vec3;

// With 45 things to a row and 60 cats first, the town comes to 647 spheres of 120 triangles, 1,293
// boxes of 12 and 60 cats of 96, which is 98,916 world triangles in every layout.
constexpr int kMeshes = 2000;
constexpr int kSkinned = 60;
constexpr int kQuads = 300;
constexpr int kBones = 8;

// Appends one face of a box as four vertices and two triangles. The normal must be a unit vector
// along an axis: n, u and v then each fill one component, so scaling by half gives a corner. For n
// = (1, 0, 0), half = 0.25 and corner (-1, -1), u is (0, 0, 1) and the position is (0.25, -0.25,
// -0.25).
void AddQuadFace(Mesh& mesh, const Vec3& n, const Vec3& half, Color color) {
  // v must not be parallel to n, or the cross product is zero and the face collapses to a line, so
  // the top and bottom faces take z instead of y.
  const Vec3 v = std::abs(n.y) > 0.5f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  const Vec3 u = glm::cross(n, v);
  // Taken before the corners are pushed, so the indices count from this face's first vertex.
  const auto base = static_cast<std::uint32_t>(mesh.positions.size());
  for (const Vec2 c : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)}) {
    mesh.positions.push_back((n + u * c.x + v * c.y) * half);
    mesh.normals.push_back(n);
    mesh.uvs.push_back((c + 1.0f) * 0.5f);
    mesh.colors.push_back(color);
  }
  // The cross product of the first triangle's edges points along -n, as it does in Sphere. Change
  // the order in both or in neither, or the two shapes will face opposite ways.
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + i);
}

// The faces share no vertices, because each corner needs a different normal on each of its three
// faces: 24 vertices and 36 indices.
std::shared_ptr<Mesh> Box(const Vec3& half, Color color) {
  auto mesh = std::make_shared<Mesh>();
  for (const Vec3& n : {Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 1, 0), Vec3(0, -1, 0), Vec3(0, 0, 1),
                        Vec3(0, 0, -1)}) {
    AddQuadFace(*mesh, n, half, color);
  }
  mesh->RecalculateBounds();
  return mesh;
}

// A latitude-longitude sphere, wound counter-clockwise seen from outside.
std::shared_ptr<Mesh> Sphere(float radius, int slices, int stacks, Color color) {
  auto mesh = std::make_shared<Mesh>();
  for (int stack = 0; stack <= stacks; ++stack) {
    const float polar =
        std::numbers::pi_v<float> * static_cast<float>(stack) / static_cast<float>(stacks);
    // The last slice repeats the position of the first so that the texture coordinate can reach 1
    // there instead of jumping back to 0. 10 slices and 6 stacks therefore give 11 x 7 = 77
    // vertices.
    for (int slice = 0; slice <= slices; ++slice) {
      const float around =
          2.0f * std::numbers::pi_v<float> * static_cast<float>(slice) / static_cast<float>(slices);
      const Vec3 n(std::sin(polar) * std::cos(around), std::cos(polar),
                   std::sin(polar) * std::sin(around));
      mesh->positions.push_back(n * radius);
      mesh->normals.push_back(n);
      mesh->uvs.emplace_back(static_cast<float>(slice) / static_cast<float>(slices),
                             static_cast<float>(stack) / static_cast<float>(stacks));
      mesh->colors.push_back(color);
    }
  }
  const auto row = static_cast<std::uint32_t>(slices + 1);
  for (std::uint32_t stack = 0; stack < static_cast<std::uint32_t>(stacks); ++stack) {
    for (std::uint32_t slice = 0; slice < static_cast<std::uint32_t>(slices); ++slice) {
      // a lies on this ring and b straight below it on the next. With 10 slices a row is 11 long,
      // so stack 1, slice 2 gives a = 13 and b = 24.
      const std::uint32_t a = stack * row + slice;
      const std::uint32_t b = a + row;
      for (std::uint32_t i : {a, b, a + 1, a + 1, b, b + 1}) mesh->indices.push_back(i);
    }
  }
  mesh->RecalculateBounds();
  return mesh;
}

// A cat: a stack of boxes, each on its own bone.
std::shared_ptr<Mesh> SkinnedCat(Color color) {
  auto mesh = std::make_shared<Mesh>();
  for (int bone = 0; bone < kBones; ++bone) {
    Mesh part = *Box(Vec3(0.15f, 0.06f, 0.1f), color);
    const auto base = static_cast<std::uint32_t>(mesh->positions.size());
    for (std::size_t i = 0; i < part.positions.size(); ++i) {
      // The step of 0.12 is twice the half height of 0.06, so neighbouring boxes just touch.
      mesh->positions.push_back(part.positions[i] + Vec3(0, 0.12f * static_cast<float>(bone), 0));
      mesh->normals.push_back(part.normals[i]);
      mesh->uvs.push_back(part.uvs[i]);
      mesh->colors.push_back(part.colors[i]);
      const auto index = static_cast<std::uint8_t>(bone);
      // All the weight is on the first slot. The other three repeat the same bone, so they still
      // name a valid matrix.
      mesh->boneIndices.push_back({index, index, index, index});
      mesh->boneWeights.emplace_back(1.0f, 0.0f, 0.0f, 0.0f);
    }
    for (std::uint32_t i : part.indices) mesh->indices.push_back(base + i);
  }
  mesh->RecalculateBounds();
  return mesh;
}

// Holds one matrix for each bone of SkinnedCat. Pose overwrites them in place and never resizes
// the vector, so a span handed out earlier stays valid.
class AnimatedCat : public engine::MeshRenderer {
 public:
  std::span<const Mat4> boneMatrices() const override { return bones; }
  // Each bone swings up to 0.2 radians about z, one radian of phase after the bone before it. The
  // matrices are independent, with no parent chain and no translation.
  void Pose(float time) {
    for (int bone = 0; bone < kBones; ++bone) {
      bones[static_cast<std::size_t>(bone)] =
          glm::rotate(Mat4(1.0f), 0.2f * std::sin(time + static_cast<float>(bone)), Vec3(0, 0, 1));
    }
  }
  std::vector<Mat4> bones = std::vector<Mat4>(kBones, Mat4(1.0f));
};

engine::Image Checker() {
  engine::Image image;
  image.width = image.height = 16;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      // Squares of 4 pixels: (0, 0) is 180 and (4, 0) is 255.
      const std::uint8_t v = ((x / 4 + y / 4) % 2) ? 255 : 180;
      image.rgba.insert(image.rgba.end(), {v, v, v, 255});
    }
  }
  return image;
}

// The interface over the town: 300 quads from one atlas-like texture, in one clip.
engine::DrawList2D Interface(const engine::Texture& texture) {
  engine::DrawList2D list;
  for (int i = 0; i < kQuads; ++i) {
    // 20 quads to a row, 15 rows: quad 45 is at x = 135, y = 60. The last column ends at 537,
    // inside the 540 wide target.
    const float x = static_cast<float>((i % 20) * 27);
    const float y = static_cast<float>((i / 20) * 30);
    list.AddRect(&texture, {x, y, 24, 24}, {0, 0, 1, 1}, Color(255, 255, 255, 220));
  }
  return list;
}

// Town marks the unskinned meshes static, TownNothingStatic has the same scene without the mark,
// and Floor draws one merged mesh.
enum class Layout { Town, TownNothingStatic, Floor };

struct Town {
  explicit Town(Layout layout) {
    const bool merged = layout == Layout::Floor;
    renderer = engine::GlRenderer::OpenOffscreen(540, 960, error);
    // On failure renderer stays null and error holds the reason. Nothing else is built, so Frame
    // must not be called.
    if (!renderer) return;
    Node& eye = Node::Create("camera");
    eye.SetTag(engine::Camera::kMainCameraTag);
    eye.transform().SetPosition({0, 30, -32});
    eye.transform().LookAt({0, 0, 0});
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.SetFieldOfView(50);
    camera.SetBackgroundColor(Color(120, 170, 110));

    materials = {
        std::make_shared<engine::Material>(engine::ShaderKind::Lit, Color(230, 200, 160)),
        std::make_shared<engine::Material>(engine::ShaderKind::Lit, Color(160, 120, 90)),
        std::make_shared<engine::Material>(engine::ShaderKind::Unlit, Color(255, 255, 255))};
    texture = std::make_unique<engine::Texture>(Checker(), "interface");
    interface = Interface(*texture);

    const auto box = Box(Vec3(0.25f), Color(255, 255, 255));
    const auto ball = Sphere(0.25f, 10, 6, Color(255, 255, 255));
    const auto cat = SkinnedCat(Color(250, 180, 90));
    auto whole = std::make_shared<Mesh>();  // the floor's one mesh
    for (int i = 0; i < kMeshes; ++i) {
      // The second division is on integers and gives the row: i = 100 is column 10, row 2, at x =
      // -12, z = -20.
      const Vec3 at(static_cast<float>(i % 45) - 22.0f, 0.0f, static_cast<float>(i / 45) - 22.0f);
      if (i < kSkinned) {
        Node& node = Node::Create("cat");
        node.transform().SetPosition(at);
        auto& renderer3d = node.AddComponent<AnimatedCat>();
        renderer3d.SetMesh(cat);
        renderer3d.SetMaterial(materials[0]);
        cats.push_back(&renderer3d);
        if (merged) AppendPosed(*whole, *cat, glm::translate(Mat4(1.0f), at));
        continue;
      }
      const auto& shape = i % 3 == 0 ? ball : box;
      const Mat4 pose = glm::translate(Mat4(1.0f), at);
      if (merged) {
        AppendPosed(*whole, *shape, pose);
        continue;
      }
      Node& node = Node::Create("thing");
      node.transform().SetPosition(at);
      auto& thing = node.AddComponent<engine::MeshRenderer>();
      thing.SetMesh(shape);
      // The shape and the material both follow i % 3, so the spheres all get the first material
      // and the boxes share the other two.
      thing.SetMaterial(materials[static_cast<std::size_t>(i) % materials.size()]);
      thing.SetStatic(layout == Layout::Town);
    }
    if (merged) {
      // The cats are already in the merged mesh in their unposed shape, so their nodes are
      // switched off to avoid drawing them twice. They stay in the list, so Frame still poses them
      // in this layout too.
      for (AnimatedCat* c : cats) c->node().SetActive(false);
      whole->RecalculateBounds();
      Node& node = Node::Create("everything");
      auto& all = node.AddComponent<engine::MeshRenderer>();
      all.SetMesh(whole);
      all.SetMaterial(materials[0]);
      all.SetStatic(true);
    }
    // Done here so that this one-time work falls outside the timed loop.
    Frame(0.0f);  // builds the merged meshes and uploads everything
  }

  // Normals are copied unturned, which is right only while pose is a pure translation, as it is
  // for both callers. The merged mesh reaches 92,371 vertices, more than 16-bit indices could
  // address.
  static void AppendPosed(Mesh& into, const Mesh& part, const Mat4& pose) {
    const auto base = static_cast<std::uint32_t>(into.positions.size());
    for (std::size_t i = 0; i < part.positions.size(); ++i) {
      into.positions.push_back(Vec3(pose * engine::Vec4(part.positions[i], 1.0f)));
      into.normals.push_back(part.normals[i]);
      into.uvs.push_back(part.uvs[i]);
      into.colors.push_back(part.colors[i]);
    }
    for (std::uint32_t i : part.indices) into.indices.push_back(base + i);
  }

  // Poses come before the world is drawn, and the interface after it so that it lands on top.
  void Frame(float time) {
    for (AnimatedCat* c : cats) c->Pose(time);
    renderer->BeginFrame(Color(0, 0, 0));
    renderer->RenderWorld();
    renderer->Draw2D(interface);
    renderer->EndFrame();
  }

  // Members are destroyed in reverse order: the interface list goes before its texture, the
  // texture before the renderer, and the world last.
  engine::World world;
  std::unique_ptr<engine::GlRenderer> renderer;
  std::string error;
  std::vector<std::shared_ptr<engine::Material>> materials;
  std::unique_ptr<engine::Texture> texture;
  engine::DrawList2D interface;
  // Not owned: the components belong to their nodes in the world.
  std::vector<AnimatedCat*> cats;
};

void RunFrames(benchmark::State& state, Layout layout) {
  Town town(layout);
  if (!town.renderer) {
    state.SkipWithError(town.error.c_str());
    return;
  }
  double prepare = 0.0;
  double drawCalls = 0.0;
  double triangles = 0.0;
  float time = 0.0f;
  for (auto _ : state) {
    // A fixed step keeps the sequence of poses the same however fast the frames run.
    town.Frame(time += 1.0f / 60.0f);
    const engine::RenderStats& stats = town.renderer->stats();
    prepare += stats.prepareMilliseconds;
    drawCalls += stats.drawCalls;
    triangles += static_cast<double>(stats.triangles);
  }
  // The counters are sums over all frames, so dividing by the iterations gives averages for one
  // frame.
  const auto frames = static_cast<double>(state.iterations());
  state.counters["prepare_ms"] = prepare / frames;
  state.counters["draw_calls"] = drawCalls / frames;
  state.counters["triangles"] = triangles / frames;
}

void BM_TownFrame(benchmark::State& state) { RunFrames(state, Layout::Town); }
// Measured by wall clock, since time spent waiting on the graphics driver does not count as the
// thread's CPU time.
BENCHMARK(BM_TownFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The yardstick: the same world triangles in one prepared mesh, one draw, plus the 2D list.
void BM_TownFrame_OneDrawFloor(benchmark::State& state) { RunFrames(state, Layout::Floor); }
BENCHMARK(BM_TownFrame_OneDrawFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

// For comparison: nothing marked static, so nothing is merged (one draw per mesh).
void BM_TownFrame_NothingStatic(benchmark::State& state) {
  // Only the static mark differs from BM_TownFrame, so the gap between the two is what the mark
  // brings.
  RunFrames(state, Layout::TownNothingStatic);
}
BENCHMARK(BM_TownFrame_NothingStatic)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
