#pragma once
// What the off-screen pixel tests share: a small GL renderer (the test is skipped, with the reason,
// where none can be made), a world, meshes built by hand and pixel look-ups with a tolerance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/app/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Lighting.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace render_test {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

// A box centred on the origin, four vertices a face with its outward normal, wound
// counter-clockwise seen from outside.
inline std::shared_ptr<engine::Mesh> Box(const Vec3& half, Color color = Color(255, 255, 255)) {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = "test box";
  const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vec3& n : normals) {
    const Vec3 v = std::abs(n.y) > 0.5f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    const Vec3 u = glm::cross(n, v);
    const auto base = static_cast<std::uint32_t>(mesh->positions.size());
    const Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const Vec2& c : corners) {
      mesh->positions.push_back((n + u * c.x + v * c.y) * half);
      mesh->normals.push_back(n);
      mesh->uvs.push_back((c + 1.0f) * 0.5f);
      mesh->colors.push_back(color);
    }
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh->indices.push_back(base + i);
  }
  mesh->RecalculateBounds();
  return mesh;
}

inline std::shared_ptr<engine::Material> MakeMaterial(engine::ShaderKind kind, Color color) {
  return std::make_shared<engine::Material>(kind, color);
}

inline Color PixelAt(const engine::Image& image, int x, int y) {
  const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                          static_cast<std::size_t>(x)) *
                         4;
  return Color(image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]);
}

inline ::testing::AssertionResult Near(Color actual, Color expected, int tolerance = 3) {
  auto off = [tolerance](int a, int b) { return std::abs(a - b) > tolerance; };
  if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
      off(actual.a, expected.a)) {
    return ::testing::AssertionFailure()
           << "pixel (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", "
           << int(actual.a) << ") is not within " << tolerance << " of (" << int(expected.r) << ", "
           << int(expected.g) << ", " << int(expected.b) << ", " << int(expected.a) << ")";
  }
  return ::testing::AssertionSuccess();
}

class GlScene : public ::testing::Test {
 protected:
  static constexpr int kSize = 64;

  void SetUp() override {
    savedWidth_ = engine::Screen::Width();
    savedHeight_ = engine::Screen::Height();
    savedLighting_ = engine::Lighting::Current();
    std::string error;
    renderer = engine::GlRenderer::OpenOffscreen(kSize, kSize, error);
    if (!renderer) GTEST_SKIP() << "no off-screen GL context here: " << error;
  }
  void TearDown() override {
    engine::Lighting::Current() = savedLighting_;
    engine::Screen::SetSize(savedWidth_, savedHeight_);
  }

  // Orthographic, at z = -10 looking along +Z: world x and y from -1 to 1 fill the 64 x 64 frame.
  engine::Camera& MakeCamera(Color background = Color(0, 0, 0), const char* name = "camera") {
    engine::Node& node = engine::Node::Create(name);
    node.transform().SetPosition({0, 0, -10});
    auto& camera = node.AddComponent<engine::Camera>();
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(1.0f);
    camera.SetBackgroundColor(background);
    return camera;
  }

  engine::MeshRenderer& Place(std::shared_ptr<engine::Mesh> mesh,
                              std::shared_ptr<engine::Material> material, const Vec3& position,
                              int layer = 0) {
    engine::Node& node = engine::Node::Create("thing");
    node.SetLayer(layer);
    node.transform().SetPosition(position);
    auto& renderable = node.AddComponent<engine::MeshRenderer>();
    renderable.SetMesh(std::move(mesh));
    renderable.SetMaterial(std::move(material));
    return renderable;
  }

  // Lit shaders then show their colour unchanged.
  static void FlatLight() {
    engine::Lighting::Current().ambient = Color(255, 255, 255);
    engine::Lighting::Current().color = Color(0, 0, 0);
  }

  // One frame of the world over a grey clear.
  engine::Image Frame() {
    renderer->BeginFrame(Color(128, 128, 128));
    renderer->RenderWorld();
    renderer->EndFrame();
    return renderer->ReadFrame();
  }

  // Pixel of world point (x, y) seen through MakeCamera's camera.
  static Color At(const engine::Image& image, float x, float y) {
    const int px = std::clamp(static_cast<int>((x + 1.0f) * 0.5f * kSize), 0, kSize - 1);
    const int py = std::clamp(static_cast<int>((y + 1.0f) * 0.5f * kSize), 0, kSize - 1);
    return PixelAt(image, px, py);
  }

  engine::World world;
  std::unique_ptr<engine::GlRenderer> renderer;

 private:
  int savedWidth_ = 0;
  int savedHeight_ = 0;
  engine::Lighting savedLighting_;
};

}  // namespace render_test
