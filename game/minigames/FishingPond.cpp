#include "game/minigames/FishingPond.h"

#include <cmath>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace game {

using engine::Color;
using engine::MeshBuilder;
using engine::Node;
using engine::Vec3;

namespace {

const engine::MeshStyle kFlat{Color(255, 255, 255, 255), true};
constexpr float kFloorRadius = 3.6f;

void Shape(Node& node, engine::Mesh mesh, Color color, bool lit = true) {
  auto material = std::make_shared<engine::Material>(
      lit ? engine::ShaderKind::Lit : engine::ShaderKind::Unlit, color);
  node.AddComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(std::move(mesh)),
                                          std::move(material));
}

Node& Part(const char* name, Node& parent, Vec3 at) {
  Node& node = Node::Create(name, &parent);
  node.transform().SetLocalPosition(at);
  return node;
}

Node& Splash(const char* name, Node& parent, Color color, int count, float speed) {
  Node& node = Part(name, parent, {0.0f, 0.0f, 0.0f});
  auto& particles = node.AddComponent<engine::ParticleSystem>();
  engine::ParticleSettings& s = particles.settings();
  s.duration = 1.0f;
  s.looping = false;
  s.playOnAwake = false;
  s.startLifetime = {0.35f, 0.6f};
  s.startSpeed = {speed * 0.6f, speed};
  s.startSize = {0.03f, 0.06f};
  s.startColor = color;
  s.coneAngle = 40.0f;
  s.gravity = {0.0f, -3.0f, 0.0f};
  s.rateOverTime = 0.0f;
  s.bursts = {{0.0f, count}};
  s.maxParticles = count;
  return node;
}

}  // namespace

void FishingPond::SetLayerInTree(Node& node, int layer) {
  node.SetLayer(layer);
  for (std::size_t i = 0; i < node.ChildCount(); ++i) SetLayerInTree(*node.GetChild(i), layer);
}

Node& FishingPond::MakePond(int layer) {
  Node& pond = Node::Create("FishingPond");
  // 0: the bobber, red over white, floating at the water line.
  Node& bobber = Part("Bobber", pond, {0.0f, 0.0f, 0.0f});
  Node& float_ = Part("Float", bobber, {0.0f, 0.0f, 0.0f});
  Shape(Part("Top", float_, {0.0f, 0.02f, 0.0f}), MeshBuilder::Sphere(0.035f, 12, 8),
        Color(226, 84, 74, 255));
  Shape(Part("Bottom", float_, {0.0f, -0.005f, 0.0f}), MeshBuilder::Sphere(0.03f, 12, 8),
        Color(250, 246, 236, 255));
  Shape(Part("Stick", float_, {0.0f, 0.06f, 0.0f}), MeshBuilder::Cylinder(0.006f, 0.05f, 6),
        Color(226, 84, 74, 255));
  // 1, 2: the cast splash and the nibble ripple.
  Splash("CastSplash", pond, Color(220, 240, 255, 230), 14, 0.9f);
  Splash("Ripple", pond, Color(200, 232, 250, 200), 6, 0.35f);
  // 3: the water in its bank; the pool's floor shows through as a deeper blue.
  Node& water = Part("Water", pond, {0.0f, 0.0f, 0.0f});
  // The bank and the stone rim are rings of short pieces, so the pool stays open.
  constexpr int kPieces = 28;
  for (int i = 0; i < kPieces; ++i) {
    const float degrees = 360.0f * static_cast<float>(i) / kPieces;
    const float a = glm::radians(degrees);
    Node& bank = Part("Bank", water, {3.3f * std::sin(a), -0.08f, 3.3f * std::cos(a)});
    bank.transform().SetLocalRotation(engine::QuatFromEuler({0.0f, degrees, 0.0f}));
    Shape(bank, MeshBuilder::Box({0.85f, 0.12f, 2.0f}, kFlat), Color(132, 186, 96, 255));
    Node& rim = Part("Rim", water, {2.38f * std::sin(a), -0.04f, 2.38f * std::cos(a)});
    rim.transform().SetLocalRotation(engine::QuatFromEuler({0.0f, degrees, 0.0f}));
    Shape(rim, MeshBuilder::Box({0.6f, 0.1f, 0.22f}, kFlat), Color(214, 196, 150, 255));
  }
  // The floor and the water reach in under the bank: the view looks far across the pool, and
  // a pool with an edge in sight would show the town through its bottom.
  Shape(Part("Floor", water, {0.0f, -0.7f, 0.0f}), MeshBuilder::Cylinder(kFloorRadius, 0.05f, 40),
        Color(52, 108, 140, 255));
  Shape(Part("Weed", water, {0.9f, -0.66f, -0.5f}), MeshBuilder::Cone(0.05f, 0.16f, 6, kFlat),
        Color(70, 140, 96, 255));
  Shape(Part("Weed", water, {-0.7f, -0.66f, 0.9f}), MeshBuilder::Cone(0.04f, 0.12f, 6, kFlat),
        Color(70, 140, 96, 255));
  Shape(Part("Pebble", water, {-0.3f, -0.67f, -0.8f}), MeshBuilder::Sphere(0.04f, 8, 6, kFlat),
        Color(140, 150, 150, 255));
  auto surface =
      std::make_shared<engine::Material>(engine::ShaderKind::Unlit, Color(120, 196, 226, 120));
  surface->transparent = true;
  // Just under the bank's top, which hides it where the bank stands.
  Node& top = Part("Surface", water, {0.0f, -0.03f, 0.0f});
  top.AddComponent<engine::MeshRenderer>(
      std::make_shared<engine::Mesh>(MeshBuilder::Cylinder(kFloorRadius, 0.01f, 40)), surface);
  for (int i = 0; i < 5; ++i) {
    const float angle = 1.3f * static_cast<float>(i) + 0.4f;
    Shape(Part("Stone", water, {2.6f * std::cos(angle), 0.0f, 2.6f * std::sin(angle)}),
          MeshBuilder::Sphere(0.18f + 0.04f * static_cast<float>(i % 3), 8, 6, kFlat),
          Color(168, 160, 150, 255));
  }
  // 4: the splash of a catch.
  Splash("CatchSplash", pond, Color(235, 248, 255, 240), 24, 1.4f);
  // 5: the catch on show: a wriggling holder, the line's end at the top, the fish picture.
  Node& display = Part("CatchDisplay", pond, {0.0f, 0.42f, 0.0f});
  Node& wriggle = Part("Wriggle", display, {0.0f, 0.0f, 0.0f});
  Part("LineEnd", wriggle, {0.0f, 0.28f, 0.0f});
  Node& picture = Part("Fish", wriggle, {0.0f, 0.0f, 0.0f});
  // Faces the extra camera, which looks from (-1, 0.8, 1).
  picture.transform().SetLocalRotation(engine::QuatFromEuler({-30.0f, 135.0f, 0.0f}));
  auto fishMaterial =
      std::make_shared<engine::Material>(engine::ShaderKind::Sprite, Color(255, 255, 255, 255));
  fishMaterial->transparent = true;
  picture.AddComponent<engine::MeshRenderer>(
      std::make_shared<engine::Mesh>(MeshBuilder::Quad({0.9f, 0.9f})), fishMaterial);
  display.SetActive(false);
  // 6: the line from the rod tip through the bobber.
  Node& lineNode = Part("Line", pond, {0.0f, 0.0f, 0.0f});
  auto& line = lineNode.AddComponent<engine::LineRenderer>();
  line.SetUseWorldSpace(true);
  line.SetWidth(0.008f);
  line.SetColor(Color(250, 250, 250, 230));
  const Vec3 tip{kRodTip[0], kRodTip[1], kRodTip[2]};
  line.SetPositions({tip, tip, tip});
  // 7: the splash of fish scared off.
  Splash("ScatterSplash", pond, Color(220, 240, 255, 230), 18, 1.1f);
  SetLayerInTree(pond, layer);
  return pond;
}

Node& FishingPond::MakeFish(Node& pond, int layer) {
  Node& fish = Node::Create("PondFish", &pond);
  Part("Mouth", fish, {0.0f, 0.0f, 0.11f});
  const Color back(58, 78, 96, 255);
  Shape(Part("Body", fish, {0.0f, 0.0f, 0.0f}), MeshBuilder::Sphere(0.1f, 12, 8, kFlat), back);
  fish.GetChild(1)->transform().SetLocalScale({0.55f, 0.45f, 1.1f});
  Node& tail = Part("Tail", fish, {0.0f, 0.0f, -0.13f});
  tail.transform().SetLocalRotation(engine::QuatFromEuler({-90.0f, 0.0f, 0.0f}));
  Shape(tail, MeshBuilder::Cone(0.05f, 0.08f, 6, kFlat), back);
  SetLayerInTree(fish, layer);
  return fish;
}

}  // namespace game
