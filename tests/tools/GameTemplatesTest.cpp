// Every object template the game ships loads without a complaint and shows up when drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/TemplateReader.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTemplateReaders.h"
#include "engine/render/Renderable.h"
#include "engine/render/SpriteAtlas.h"
#include "game/shell/GameSounds.h"
#include "game/shell/GameTemplateReaders.h"
#include "game/stage/CatClips.h"

namespace {

using engine::Color;
using engine::Node;
using engine::Vec3;

// Side of the square frame in pixels; the threshold for "draws something" is worked out from it.
constexpr int kSize = 96;
// The renderer's clear, the camera's background and the pixel count share this colour, so a pixel
// nothing was drawn on compares as equal.
const Color kClear{20, 24, 40};

// The world-space box around every mesh and particle the tree draws; a unit box at the root when
// it draws neither.
engine::Bounds WorldBounds(const Node& root) {
  engine::Bounds box;
  bool any = false;
  // The first point replaces the box instead of growing it, so the box's starting values never
  // count towards the result.
  const auto take = [&](const Vec3& world) {
    box.min = any ? glm::min(box.min, world) : world;
    box.max = any ? glm::max(box.max, world) : world;
    any = true;
  };
  // Particles are stored either in world space or in the space of the effect's node; the second
  // kind needs the node's matrix first.
  for (const auto* effect : root.GetComponentsInChildren<engine::ParticleSystem>()) {
    const engine::Mat4 toWorld = effect->node().transform().LocalToWorldMatrix();
    for (const engine::Particle& particle : effect->particles()) {
      take(effect->verticesInWorldSpace() ? particle.position
                                          : Vec3(toWorld * engine::Vec4(particle.position, 1.0f)));
    }
  }
  for (const auto* renderable : root.GetComponentsInChildren<engine::Renderable>()) {
    if (!renderable->mesh() || renderable->mesh()->positions.empty()) continue;
    const engine::Mat4 toWorld = renderable->node().transform().LocalToWorldMatrix();
    const engine::Bounds local = renderable->mesh()->bounds();
    // The three bits of `corner` pick min or max for x, y and z: corner 5 (binary 101) is max x,
    // min y, max z. All eight are transformed because a rotation can make a different corner the
    // outermost one.
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 p((corner & 1) ? local.max.x : local.min.x,
                   (corner & 2) ? local.max.y : local.min.y,
                   (corner & 4) ? local.max.z : local.min.z);
      take(Vec3(toWorld * engine::Vec4(p, 1.0f)));
    }
  }
  if (!any) {
    const Vec3 at = root.transform().position();
    box.min = at - Vec3(1.0f);
    box.max = at + Vec3(1.0f);
  }
  return box;
}

// An orthographic camera in front of the box, seeing all of it from a three-quarter view.
Node& FrameFromAbove(const engine::Bounds& box) {
  const Vec3 centre = (box.min + box.max) * 0.5f;
  // Half the diagonal is the radius of a sphere around the box, so the view fits from any
  // direction. The floor of 0.1 keeps the camera's size and distance above zero when the box is a
  // single point.
  const float radius = std::max(glm::length(box.max - box.min) * 0.5f, 0.1f);
  Node& node = Node::Create("template camera");
  node.transform().SetPosition(centre + glm::normalize(Vec3(0.6f, 0.7f, -1.0f)) * radius * 4.0f);
  node.transform().LookAt(centre);
  auto& camera = node.AddComponent<engine::Camera>();
  camera.SetOrthographic(true);
  camera.SetOrthographicSize(radius * 1.1f);
  camera.SetNearClipPlane(0.01f);
  // The camera stands 4 radii from the centre, so the box lies between 3 and 5 radii away, inside
  // the far plane at 10. At the smallest radius, 0.1, the nearest point is 0.3 away, beyond the
  // near plane.
  camera.SetFarClipPlane(radius * 10.0f);
  camera.SetBackgroundColor(kClear);
  return node;
}

// Counts pixels whose red, green and blue differences from the background add up to more than 12;
// alpha is ignored. Against (20, 24, 40), a pixel (24, 28, 44) is off by 12 and not counted, while
// (25, 28, 44) is.
int PixelsUnlike(const engine::Image& image, Color background) {
  int count = 0;
  for (std::size_t at = 0; at + 3 < image.rgba.size(); at += 4) {
    const int off = std::abs(image.rgba[at] - background.r) +
                    std::abs(image.rgba[at + 1] - background.g) +
                    std::abs(image.rgba[at + 2] - background.b);
    if (off > 12) ++count;
  }
  return count;
}

TEST(GameTemplatesTest, EveryTemplateLoadsCleanlyAndDrawsSomething) {
  std::string error;
  auto renderer = engine::GlRenderer::OpenOffscreen(kSize, kSize, error);
  // A machine that cannot open a context skips the test instead of failing it.
  if (!renderer) GTEST_SKIP() << "no off-screen GL context here: " << error;

  engine::AtlasLibrary::Instance().Load(CATTOWN_ATLAS_DIR, {"common", "furniture", "equipment"});
  // A model's sound must be one the game synthesises.
  if (game::GameSounds::Bank().size() == 0)
    game::GameSounds::Load(CATTOWN_ASSETS "/sounds/recipes.json");
  game::RegisterGameTemplateReaders();
  // Animated props name their clips.
  game::CatClips::Load(CATTOWN_ASSETS "/clips");

  engine::World world;
  const std::vector<std::string> paths =
      engine::TemplateReader::RegisterFolder(world.resources(), CATTOWN_ASSETS "/templates");
  // An empty folder would otherwise pass without one template being tried.
  ASSERT_FALSE(paths.empty());
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    // A new capture for each path, so a complaint is charged to the template that caused it.
    engine::LogCapture log;
    Node* made = world.resources().Instantiate(path);
    // ASSERT rather than EXPECT, since the node is dereferenced from here on.
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{});
    // A rig of cameras and lights has nothing of its own to draw.
    if (made->GetComponentsInChildren<engine::Renderable>(true).empty()) {
      world.Destroy(*made);
      world.Step(1.0f / 60.0f);
      continue;
    }
    // Effects that wait to be played are shown playing, a moment in.
    for (auto* effect : made->GetComponentsInChildren<engine::ParticleSystem>()) effect->Play();
    for (int frame = 0; frame < 10; ++frame) world.Step(1.0f / 30.0f);
    // The box is measured after ten steps, a third of a second, so that it takes in the particles
    // as they are by then.
    Node& camera = FrameFromAbove(WorldBounds(*made));
    world.Step(1.0f / 60.0f);

    renderer->BeginFrame(kClear);
    renderer->RenderWorld();
    renderer->EndFrame();
    const engine::Image frame = renderer->ReadFrame();
    // 96 * 96 / 50 is 184 in whole numbers, so at least 185 pixels, about 2% of the frame, must
    // differ.
    EXPECT_GT(PixelsUnlike(frame, kClear), kSize * kSize / 50) << "draws something";

    // RenderWorld is given no node to draw, so a template or camera left behind could show up in
    // the next template's frame and let an empty one pass.
    world.Destroy(*made);
    world.Destroy(camera);
    world.Step(1.0f / 60.0f);
  }
  engine::SetTemplateSpriteLookup(nullptr);
}

}  // namespace
