/*
 * Moves a pet along with its owner, either hovering nearby or tied by a drawn string. SetTarget
 * chooses the mode, the node to follow and the showcase look. From then on offset_ links the
 * parts: a drift routine rewrites it every two seconds for hovering pets, string pets keep a fixed
 * one, and Update steers towards target plus offset_. The string is a node of its own, so the
 * enable, disable and destroy hooks pass the pet's state on to it.
 */
#include "game/stage/Pet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/shell/Layers.h"
#include "game/stage/AnimHash.h"
#include "game/stage/CatAppearance.h"
#include "game/stage/InterfaceShaders.h"
#include "services/random/Random.h"

namespace game {
namespace {

constexpr float kDriftSeconds = 2.0f;
// A string pet closer than this (squared) to the tail floats to its place; farther, it is pulled.
constexpr float kSlack = 0.5f;
const engine::Color kStringColor(120, 84, 60);

// The clamp makes a long frame land on the goal instead of overshooting: a step of 10 * dt with dt
// = 0.2 would otherwise go twice the distance.
engine::Vec3 Toward(const engine::Vec3& from, const engine::Vec3& to, float t) {
  return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

void SetLayerInTree(engine::Node& node, int layer) {
  node.ForEachInTree([layer](engine::Node& each) { each.SetLayer(layer); });
}

}  // namespace

void Pet::Awake() {
  // SetTarget, ShowcaseDrift and Hover all branch on this flag, so it has to be set before they
  // run.
  spritePet_ = node().GetComponentInChildren<engine::SpriteRenderer>(true) != nullptr;
  if (spritePet_ && node().activeInHierarchy()) StartRoutine(SpriteRoutine());
}

Pet& Pet::Attach(engine::Node& pet, engine::Node& owner, int attachCode, bool showcase) {
  Pet* found = pet.GetComponent<Pet>();
  Pet& attached = found ? *found : pet.AddComponent<Pet>();
  attached.SetTarget(owner, attachCode, showcase);
  return attached;
}

// The first child of the first child, or null when either level is missing.
engine::Node* Pet::Visual() const {
  engine::Node* model = node().ChildCount() > 0 ? node().GetChild(0) : nullptr;
  return model && model->ChildCount() > 0 ? model->GetChild(0) : nullptr;
}

void Pet::SetTarget(engine::Node& owner, int attachCode, bool showcase) {
  showcase_ = showcase;
  followTarget_ = &owner;
  owner_ = &owner;
  if (showcase) {
    engine::Transform& own = transform();
    if (spritePet_) {
      own.SetLocalScale(engine::Vec3(0.4f, 0.33f, 0.4f));
      for (auto* sprite : node().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        InterfaceShaders::Apply(*sprite, InterfaceShaders::Kind::SpritePet);
      }
    } else {
      own.SetLocalScale(engine::Vec3(0.4f));
      for (auto* mesh : node().GetComponentsInChildren<engine::MeshRenderer>(true)) {
        // Parts that were already transparent stay so and get the late queue; the rest keep their
        // material settings.
        InterfaceShaders::Apply(*mesh, mesh->material() && mesh->material()->transparent
                                           ? InterfaceShaders::Kind::Transparent
                                           : InterfaceShaders::Kind::BodyAndEquip);
      }
    }
    SetLayerInTree(node(), Layers::kGui);
  }
  if (attachCode == kStringPet) {
    // Without a tail the string is tied to the owner node itself.
    if (engine::Node* tail = CatAppearance::GetTail(owner)) followTarget_ = tail;
    engine::Node& string = MakeString();
    auto* line = string.GetComponent<engine::LineRenderer>();
    if (showcase) {
      line->SetWidth(0.003f);
      offset_ = engine::Vec3(0.0f, 0.2f, 0.0f);
      // SetLayerInTree did not reach the string, and one made earlier still has the layer it was
      // created with.
      string.SetLayer(Layers::kGui);
    } else {
      line->SetWidth(0.01f);
      offset_ = engine::Vec3(0.0f, 0.4f, 0.0f);
    }
  } else if (node().activeInHierarchy()) {
    // An inactive pet gets no drift routine and keeps the offset_ it has.
    StartRoutine(showcase ? ShowcaseDrift() : StageDrift());
  }
  // Starts the pet at its place, so it does not glide in from wherever it was.
  transform().SetPosition(followTarget_->transform().position() + offset_);
}

// Makes the string on first use and returns the same one later; it starts with the pet's layer and
// active state.
engine::Node& Pet::MakeString() {
  if (engine::Node* made = string_.Get()) return *made;
  engine::Node& string = engine::Node::Create(node().Name() + " string");
  auto& line = string.AddComponent<engine::LineRenderer>();
  line.SetMaterial(std::make_shared<engine::Material>(engine::ShaderKind::Unlit, kStringColor));
  line.SetColor(kStringColor);
  string.SetLayer(node().layer());
  string.SetActive(node().activeInHierarchy());
  string_ = &string;
  return string;
}

engine::Routine Pet::StageDrift() {
  services::Random& random = services::Random::Current();
  for (;;) {
    const float a = random.Range(-0.5f, 0.5f);
    const float b = random.Range(-0.5f, 0.5f);
    const engine::Vec3 flat(a, 0.0f, b);
    const float length = glm::length(flat);
    // Scales the random direction to a horizontal distance of 0.3: (0.3, 0.4) has length 0.5 and
    // becomes (0.18, 0.24). A zero draw would divide by zero, hence the test.
    offset_ = length > 0.0f ? flat * (0.3f / length) : engine::Vec3(0.0f);
    offset_.y = random.Range(0.4f, 0.6f);
    co_await engine::Wait::Seconds(kDriftSeconds);
  }
}

engine::Routine Pet::ShowcaseDrift() {
  services::Random& random = services::Random::Current();
  if (spritePet_) {
    if (engine::Node* visual = Visual()) {
      if (auto* sprite = visual->GetComponent<engine::SpriteRenderer>()) {
        sprite->SetSortingOrder(kInterfaceSortingOrder);
      }
      visual->transform().SetLocalEulerAngles(engine::Vec3(0.0f, 180.0f, 0.0f));
    }
  }
  for (;;) {
    const float r = random.Range(-0.2f, 0.2f);
    const float q = random.Range(0.2f, 0.3f);
    // Depth stays fixed at -0.2; only sideways and height vary.
    offset_ = engine::Vec3(r, q, -0.2f);
    co_await engine::Wait::Seconds(kDriftSeconds);
  }
}

engine::Routine Pet::SpriteRoutine() {
  engine::Node* visual = Visual();
  if (!visual || !visual->GetComponent<engine::Animator>()) co_return;
  // 2 s twice as often as the others.
  static constexpr std::array<double, 5> kWaits = {1.0, 2.0, 3.0, 6.0, 2.0};
  for (;;) {
    co_await engine::Wait::Seconds(
        kWaits[static_cast<std::size_t>(services::Random::Current().GetRandom(5))]);
    // Looked up again after each wait, as the visual or its animator may be gone by then; the
    // routine then ends.
    engine::Node* now = Visual();
    engine::Animator* animator = now ? now->GetComponent<engine::Animator>() : nullptr;
    if (!animator) co_return;
    animator->SetTrigger(AnimHash::Get().PetPlay);
  }
}

void Pet::Update() {
  engine::Node* target = followTarget_.Get();
  if (!target) return;
  const float dt = engine::Time::deltaTime();
  const engine::Vec3 at = transform().position();
  const engine::Vec3 targetAt = target->transform().position();
  const engine::Vec3 between = targetAt - at;
  // Squared distance to the target itself, not to the goal; the thresholds in both follow methods
  // refer to this.
  const float d2 = glm::dot(between, between);
  const engine::Vec3 goal = targetAt + offset_;
  if (engine::Node* string = string_.Get()) {
    FollowOnString(*string, dt, d2, goal);
  } else {
    Hover(dt, d2, goal);
  }
}

// Relies on Update having checked followTarget_. Within the slack the pet floats slowly to its
// goal; beyond it a stage pet is dragged and a showcase pet jumps there.
void Pet::FollowOnString(engine::Node& string, float dt, float d2, const engine::Vec3& goal) {
  engine::Transform& own = transform();
  const engine::Vec3 targetAt = followTarget_->transform().position();
  if (d2 <= kSlack) {
    own.SetPosition(Toward(own.position(), goal, dt));
  } else if (!showcase_) {
    const engine::Vec3 pull = glm::normalize(targetAt - own.position());
    // Heads for the point 0.5 short of the target on the pet's side. From 2 units away with dt =
    // 0.02 it covers a fifth of the 1.5 units, 0.3. Squared, 0.5 is 0.25, inside the slack, so
    // dragging gives way to floating.
    own.SetPosition(Toward(own.position(), targetAt - 0.5f * pull, 10.0f * dt));
  } else {
    own.SetPosition(goal);
  }
  if (auto* line = string.GetComponent<engine::LineRenderer>()) {
    engine::Node* knot = node().ChildCount() > 0 ? node().GetChild(0) : &node();
    line->SetPositions({knot->transform().position(), targetAt});
  }
  if (engine::Node* owner = owner_.Get()) {
    // Pulled far, the pet leans back.
    engine::Vec3 euler = owner->transform().eulerAngles();
    // No lean up to d2 of a third, 50 degrees at 0.5 and the full 170 from 0.9 on. At rest on the
    // stage d2 is about 0.16, so the pet just takes the owner's rotation.
    euler.x -= std::clamp(300.0f * d2 - 100.0f, 0.0f, 170.0f);
    own.SetRotation(
        glm::slerp(own.rotation(), engine::QuatFromEuler(euler), std::clamp(dt, 0.0f, 1.0f)));
  }
}

void Pet::Hover(float dt, float d2, const engine::Vec3& goal) {
  engine::Transform& own = transform();
  const engine::Vec3 at = own.position();
  if (spritePet_) {
    const float diagonal = at.x + at.z;
    // A sprite only flips between two sides: a growing x + z, say 3.0 to 3.1, faces it one way, a
    // falling or unchanged sum the other. The rotation is written only when the side changes.
    const int facing = diagonal > lastDiagonal_ ? 1 : -1;
    if (facing != facing_) {
      facing_ = facing;
      own.SetLocalRotation(facing > 0 ? engine::QuatIdentity()
                                      : engine::QuatFromEuler(engine::Vec3(0.0f, 180.0f, 0.0f)));
    }
    lastDiagonal_ = diagonal;
  } else if (glm::length(goal - at) > 1e-6f) {
    // The length test above keeps normalize from getting a zero vector once the pet has reached
    // its goal.
    const engine::Quat look = glm::quatLookAtLH(glm::normalize(goal - at), engine::Vec3(0, 1, 0));
    own.SetRotation(glm::slerp(own.rotation(), look, std::clamp(5.0f * dt, 0.0f, 1.0f)));
  }
  // The drift offsets reach a d2 of at most 0.17, so drifting alone does not cause this jump; the
  // target has to move away.
  if (showcase_ && d2 > 1.0f) {
    own.SetPosition(goal);
    return;
  }
  // Covers a share of the remaining distance, 6% at dt = 0.02, so the pet slows as it nears the
  // goal.
  own.SetPosition(Toward(own.position(), goal, 3.0f * dt));
}

void Pet::OnEnable() {
  if (engine::Node* string = string_.Get()) string->SetActive(true);
}

void Pet::OnDisable() {
  if (engine::Node* string = string_.Get()) string->SetActive(false);
}

void Pet::OnDestroy() {
  // The string may already be gone, and at shutdown there may be no current world to destroy it
  // in.
  if (engine::Node* string = string_.Get(); string && engine::World::HasCurrent()) {
    engine::World::Current().Destroy(*string);
  }
}

}  // namespace game
