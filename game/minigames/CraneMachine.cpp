/*
 * Builds a claw machine twice, as visible nodes and as bodies in its own 2D physics world, and
 * keeps the two in step. The line node is the input: Step drives the kinematic head towards it,
 * the two hinged arms follow, and after the world advances SyncModels copies the poses of arms and
 * balls back to their models. Nodes are reached through handles and may be gone while their bodies
 * remain, so the methods check both sides.
 */
#include "game/minigames/CraneMachine.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/AssetManager.h"
#include "game/minigames/FishingPond.h"

namespace game {

using engine::Color;
using engine::MeshBuilder;
using engine::Node;
using engine::Vec2;
using engine::Vec3;
namespace p2 = engine::physics2d;

namespace {

// The glass box: balls lie on the floor between the walls.
constexpr float kFloorTop = -2.6f;
// Half the inner width. Visible and physical walls differ in thickness, but both inner faces lie
// at this distance: 3.0 - 0.25 and 3.25 - 0.5 are both 2.75.
constexpr float kWallInside = 2.75f;
constexpr float kHingeX = 0.35f;
// Arms swing from hanging straight (0) inward to close and outward to open.
constexpr float kClosed = 0.28f;
constexpr float kOpen = 0.75f;
// Carried by floor, walls and arms; balls carry the machine's layer_ instead.
constexpr int kBodyLayer = 0;

const engine::MeshStyle kFlat{Color(255, 255, 255, 255), true};

// Each call makes its own mesh and material, so parts share neither.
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

// kind is a row index into the ball table. A negative or too large one ends in the grey, as does a
// name with none of the words; the first word found wins.
Color BallColor(int kind) {
  const auto& rows = AssetManager::Instance().Get<Entity_Ball>().list;
  const std::string name = kind >= 0 && static_cast<std::size_t>(kind) < rows.size()
                               ? rows[static_cast<std::size_t>(kind)].resName.Get()
                               : std::string();
  if (name.find("gold") != std::string::npos) return {246, 196, 72, 255};
  if (name.find("energy") != std::string::npos) return {102, 176, 232, 255};
  if (name.find("gem") != std::string::npos) return {236, 112, 164, 255};
  return {190, 190, 200, 255};
}

}  // namespace

CraneMachine::CraneMachine(int layer)
    : layer_(layer), world_(std::make_unique<p2::World>(Vec2(0.0f, -10.0f))) {
  Node& root = Node::Create("ClawMachine");
  // Only the root moves to kPlaceX. Bodies live in the root's local space, so the head body at (0,
  // 4) matches the line's local (0, 4) wherever the machine stands.
  root.transform().SetPosition({kPlaceX, 0.0f, 0.0f});
  root_ = &root;
  // line() and ballRoot() go by child index, so Line and BallRoot keep their order and come before
  // the cabinet's parts.
  Node& line = Part("Line", root, {0.0f, 4.0f, 0.0f});
  Node& claw = Part("Claw", line, {0.0f, 0.0f, 0.0f});
  Part("BallRoot", root, {0.0f, 0.0f, 0.0f});
  BuildClaw(claw);
  BuildCabinet(root);
  // Comes after both builds to reach all their nodes; balls made later set their layer themselves.
  FishingPond::SetLayerInTree(root, layer_);
}

CraneMachine::~CraneMachine() {
  // The engine world may already be gone at shutdown, and the root may have been destroyed with
  // its scene; either way there is no node left to destroy here.
  if (engine::World::HasCurrent()) {
    if (Node* root = root_.Get()) engine::Destroy(*root);
  }
}

Node* CraneMachine::line() const {
  Node* root = root_.Get();
  return root ? root->GetChild(kLine) : nullptr;
}
Node* CraneMachine::claw() const {
  Node* holder = line();
  return holder && holder->ChildCount() > 0 ? holder->GetChild(0) : nullptr;
}
Node* CraneMachine::ballRoot() const {
  Node* root = root_.Get();
  return root ? root->GetChild(kBallRoot) : nullptr;
}
Node* CraneMachine::idle() const {
  Node* root = root_.Get();
  return root ? root->FindChild(kIdleName) : nullptr;
}

void CraneMachine::BuildCabinet(Node& root) {
  const Color frame(214, 112, 104, 255);
  const Color trim(250, 236, 214, 255);
  // Behind everything: the back panel, a soft cream with a paler glass. It reaches up to the
  // roof: the view sees nothing behind the machine, where the town would show through.
  Shape(Part("Back", root, {0.0f, 0.8f, 0.8f}), MeshBuilder::Box({6.4f, 8.4f, 0.2f}, kFlat),
        Color(255, 244, 226, 255));
  Shape(Part("Glass", root, {0.0f, 0.8f, 0.65f}), MeshBuilder::Box({5.5f, 6.4f, 0.05f}, kFlat),
        Color(214, 236, 240, 255));
  Shape(Part("Floor", root, {0.0f, kFloorTop - 0.5f, 0.0f}),
        MeshBuilder::Box({6.4f, 1.0f, 1.4f}, kFlat), frame);
  Shape(Part("Base", root, {0.0f, kFloorTop - 1.7f, 0.0f}),
        MeshBuilder::Box({6.8f, 1.4f, 1.6f}, kFlat), trim);
  // The base's front face is at z -0.8, so this thin plate at -0.81 stands just proud of it
  // instead of being buried.
  Shape(Part("Slot", root, {1.8f, kFloorTop - 1.6f, -0.81f}),
        MeshBuilder::Box({1.4f, 0.7f, 0.05f}, kFlat), Color(120, 76, 76, 255));
  for (int side = -1; side <= 1; side += 2) {
    const float x = static_cast<float>(side) * (kWallInside + 0.25f);
    Shape(Part(side < 0 ? "WallLeft" : "WallRight", root, {x, 0.9f, 0.0f}),
          MeshBuilder::Box({0.5f, 7.9f, 1.4f}, kFlat), frame);
  }
  Shape(Part("Roof", root, {0.0f, 4.95f, 0.0f}), MeshBuilder::Box({6.4f, 0.3f, 1.4f}, kFlat), trim);
  // The marquee on top blinks its lights now and then.
  Node& marquee = Part(kIdleName, root, {0.0f, 5.35f, -0.2f});
  Shape(Part("Board", marquee, {0.0f, 0.0f, 0.0f}),
        MeshBuilder::RoundedBox({4.6f, 0.7f, 0.3f}, 0.12f, 3), Color(255, 206, 96, 255));
  for (int i = 0; i < 7; ++i) {
    // Seven lights from -1.95 to 1.95, centred on the board and half sunk into its front.
    Shape(Part("Light", marquee, {-1.95f + 0.65f * static_cast<float>(i), 0.0f, -0.17f}),
          MeshBuilder::Sphere(0.12f, 10, 8), Color(255, 250, 236, 255), false);
  }

  // The physics of the box.
  p2::Body& ground = world_->CreateBody({p2::BodyType::Static, {0.0f, 0.0f}});
  // One unit tall and centred half a unit below kFloorTop, so its top meets the visible floor. Its
  // 8 units of width run on beneath both walls and leave no gap at the corners.
  ground.AddShape({p2::ShapeDef::Kind::Box,
                   {8.0f, 1.0f},
                   {0.0f, kFloorTop - 0.5f},
                   0.0f,
                   1.0f,
                   0.6f,
                   0.0f,
                   kBodyLayer});
  for (int side = -1; side <= 1; side += 2) {
    const float x = static_cast<float>(side) * (kWallInside + 0.5f);
    // Thirty units tall around y 10, so the walls reach from -5 to 25, far above the roof, and
    // hold in a ball lifted or thrown high.
    ground.AddShape(
        {p2::ShapeDef::Kind::Box, {1.0f, 30.0f}, {x, 10.0f}, 0.0f, 1.0f, 0.2f, 0.0f, kBodyLayer});
  }
}

void CraneMachine::BuildClaw(Node& claw) {
  const Color metal(196, 200, 212, 255);
  const Color dark(120, 126, 142, 255);
  // The line's rope up out of view, and the claw's head.
  Shape(Part("Rope", claw, {0.0f, 6.0f, 0.0f}), MeshBuilder::Cylinder(0.05f, 12.0f, 8), dark);
  Shape(Part("Head", claw, {0.0f, 0.1f, 0.0f}),
        MeshBuilder::RoundedBox({1.0f, 0.45f, 0.6f}, 0.1f, 3), metal);
  // Kinematic, so neither gravity nor the weight of arms and balls moves it; it goes only where
  // Step or SnapClaw sends it.
  head_ = &world_->CreateBody({p2::BodyType::Kinematic, {0.0f, 4.0f}});
  for (int i = 0; i < 2; ++i) {
    // Arm 0 on the right opens turning up (positive), arm 1 mirrors it.
    const float side = i == 0 ? 1.0f : -1.0f;
    Node& arm = Node::Create(i == 0 ? "ArmRight" : "ArmLeft", &claw);
    arm.transform().SetLocalPosition({side * kHingeX, 0.0f, 0.0f});
    // Hung half its length below the arm's origin, which is the hinge, so turning the arm node
    // swings the bar about the hinge. The body's shapes use the same sizes and offsets as the
    // models; change both together.
    Shape(Part("Bar", arm, {0.0f, -kArmLength * 0.5f, 0.0f}),
          MeshBuilder::Box({0.14f, kArmLength, 0.3f}, kFlat), metal);
    Shape(Part("Foot", arm, {-side * 0.16f, -kArmLength + 0.02f, 0.0f}),
          MeshBuilder::Box({0.4f, 0.12f, 0.3f}, kFlat), dark);
    armNodes_[i] = &arm;
    // The arm reaches the middle closed, 0.4 with its foot inward.
    p2::Body& body =
        world_->CreateBody({p2::BodyType::Dynamic, {side * kHingeX, 4.0f}, 0.0f, 0.5f, 2.0f});
    body.AddShape({p2::ShapeDef::Kind::Box,
                   {0.14f, kArmLength},
                   {0.0f, -kArmLength * 0.5f},
                   0.0f,
                   5.0f,
                   0.9f,
                   0.0f,
                   kBodyLayer});
    body.AddShape({p2::ShapeDef::Kind::Box,
                   {0.4f, 0.12f},
                   {-side * 0.16f, -kArmLength + 0.02f},
                   0.0f,
                   5.0f,
                   0.9f,
                   0.0f,
                   kBodyLayer});
    arms_[i] = &body;
    // The arms mirror each other, so their limits swap and change sign: right -0.28 to 0.75, left
    // -0.75 to 0.28.
    const float lower = i == 0 ? -kClosed : -kOpen;
    const float upper = i == 0 ? kOpen : kClosed;
    hinges_[i] = &world_->CreateHinge(*head_, body, {side * kHingeX, 4.0f},
                                      {false, 0.0f, kMotorTorque, true, lower, upper});
  }
}

CraneMachine::Ball CraneMachine::MakeBall(int kind, Vec2 at) {
  Node* parent = ballRoot();
  Ball ball;
  // Without a ball root the returned ball has neither node nor body and is not kept in laid_.
  if (!parent) return ball;
  Node& node = Node::Create("Ball", parent);
  const Color color = BallColor(kind);
  Shape(Part("Shell", node, {0.0f, 0.0f, 0.0f}), MeshBuilder::Sphere(kBallRadius, 16, 12), color);
  Shape(Part("Band", node, {0.0f, 0.0f, 0.0f}),
        MeshBuilder::Cylinder(kBallRadius + 0.01f, 0.08f, 16), Color(255, 250, 240, 255));
  // Child 1 is the band, made second. The turn points the cylinder's axis along z, so the band
  // rings the ball as seen from the front.
  node.GetChild(1)->transform().SetLocalRotation(engine::QuatFromEuler({90.0f, 0.0f, 0.0f}));
  Shape(Part("Shine", node, {-0.15f, 0.17f, -0.36f}), MeshBuilder::Sphere(0.08f, 8, 6),
        Color(255, 255, 255, 255), false);
  FishingPond::SetLayerInTree(node, layer_);
  node.transform().SetLocalPosition({at.x, at.y, 0.0f});
  p2::Body& body = world_->CreateBody({p2::BodyType::Dynamic, at, 0.0f, 0.1f, 0.3f});
  body.AddShape({p2::ShapeDef::Kind::Circle,
                 {kBallRadius * 2.0f, kBallRadius * 2.0f},
                 {},
                 0.0f,
                 1.0f,
                 0.8f,
                 0.1f,
                 layer_});
  ball.node = &node;
  ball.body = &body;
  // laid_ holds a copy, which SyncModels uses to move the model; the caller's copy is matched to
  // it by the body pointer.
  laid_.push_back(ball);
  return ball;
}

void CraneMachine::ThrowBall(Ball& ball, Vec2 at) {
  if (ball.body) {
    ball.body->SetTransform(at, 0.0f);
    // Clears the motion left from before, so the ball starts from rest at the new place.
    ball.body->SetLinearVelocity({0.0f, 0.0f});
    ball.body->SetAngularVelocity(0.0f);
    ball.body->SetEnabled(true);
  }
  if (Node* node = ball.node.Get()) {
    node->transform().SetLocalPosition({at.x, at.y, 0.0f});
    node->SetActive(true);
  }
}

void CraneMachine::DestroyBall(Ball& ball) {
  // Must come before the body is destroyed and its pointer cleared: the pointer is the key, and an
  // entry left behind would make SyncModels read a dead body.
  std::erase_if(laid_, [&](const Ball& held) { return held.body == ball.body; });
  if (ball.body) world_->DestroyBody(*ball.body);
  ball.body = nullptr;
  if (Node* node = ball.node.Get()) engine::Destroy(*node);
  ball.node = nullptr;
}

void CraneMachine::SnapClaw() {
  Node* holder = line();
  if (!holder || !head_) return;
  const Vec3 at = holder->transform().localPosition();
  // Head and arms jump together, arms at 0.35 to either side, so the hinges are not stretched. The
  // arms keep their angles: an open claw arrives open.
  head_->SetTransform({at.x, at.y}, 0.0f);
  head_->SetLinearVelocity({0.0f, 0.0f});
  for (int i = 0; i < 2; ++i) {
    const float side = i == 0 ? 1.0f : -1.0f;
    arms_[i]->SetTransform({at.x + side * kHingeX, at.y}, arms_[i]->angle());
    arms_[i]->SetLinearVelocity({0.0f, 0.0f});
  }
  SyncModels();
}

void CraneMachine::Step(float dt) {
  Node* holder = line();
  // Written as a negated test so that a NaN is turned away along with zero and negative times,
  // before the division by dt.
  if (!holder || !head_ || !(dt > 0.0f)) return;
  // The head is driven to where the line is now, over this frame.
  const Vec3 target = holder->transform().localPosition();
  const Vec2 from = head_->position();
  // The speed that closes the gap within this frame: 0.1 units in 0.02 seconds gives 5 units a
  // second. Moving by velocity lets the arms and balls react to the motion.
  Vec2 velocity = (Vec2(target.x, target.y) - from) / dt;
  // A line put far away (parked, coming in) is followed at once rather than flung.
  if (glm::length(Vec2(target.x, target.y) - from) > 2.0f) {
    SnapClaw();
    // The velocity was worked out from the old gap; kept after the snap, it would carry the head
    // past the line.
    velocity = {0.0f, 0.0f};
  }
  head_->SetLinearVelocity(velocity);
  world_->Advance(dt);
  // Comes after the advance, so the models show this frame's poses.
  SyncModels();
}

void CraneMachine::SyncModels() {
  const Vec2 head = head_ ? head_->position() : Vec2(0.0f);
  for (int i = 0; i < 2; ++i) {
    Node* arm = armNodes_[i].Get();
    if (!arm || !arms_[i]) continue;
    // The arm models hang in the claw's space.
    const Vec2 at = arms_[i]->position() - head;
    arm->transform().SetLocalPosition({at.x, at.y, 0.0f});
    arm->transform().SetLocalRotation(
        engine::QuatFromEuler({0.0f, 0.0f, glm::degrees(arms_[i]->angle())}));
  }
  for (Ball& ball : laid_) {
    Node* node = ball.node.Get();
    if (!node || !ball.body) continue;
    const Vec2 at = ball.body->position();
    // Balls hang under the unmoving ball root, so their body positions serve as local ones without
    // subtracting the head.
    node->transform().SetLocalPosition({at.x, at.y, 0.0f});
    node->transform().SetLocalRotation(
        engine::QuatFromEuler({0.0f, 0.0f, glm::degrees(ball.body->angle())}));
  }
}

}  // namespace game
