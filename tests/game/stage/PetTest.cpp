// Pets following their cats, on the stage and on the showcase, stepped at 1/60 s with scripted
// draws.
#include "game/stage/Pet.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Node.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/shell/Layers.h"
#include "tests/game/shell/ShellFixture.h"
#include "tests/support/Must.h"

namespace game::testing {
namespace {

using engine::Node;
using engine::Vec3;

constexpr float kStep = 1.0f / 60.0f;

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class PetTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    owner_ = &Node::Create("cat");
    tail_ = &Node::Create("Tail", &Node::Create("Armature", owner_));
    tail_->transform().SetLocalPosition(Vec3(0.0f, 0.3f, -0.2f));
  }

  // A pet model: root, its model, and the visual under that.
  Pet& MakePet(bool sprite) {
    Node& root = Node::Create("pet");
    Node& model = Node::Create("Model", &root);
    Node& visual = Node::Create("Visual", &model);
    if (sprite) visual.AddComponent<engine::SpriteRenderer>();
    return root.AddComponent<Pet>();
  }
  static Vec3 At(const Pet& pet) { return pet.node().transform().position(); }

  Node* owner_ = nullptr;
  Node* tail_ = nullptr;
};

TEST_F(PetTest, AStagePetOnAStringHangsAboveTheTailAndIsDraggedWhenTheCatWalksOff) {
  Pet& pet = MakePet(false);
  pet.SetTarget(*owner_, Pet::kStringPet, false);
  EXPECT_EQ(pet.followTarget(), tail_);
  ExpectNear(pet.offset(), Vec3(0.0f, 0.4f, 0.0f));
  ExpectNear(At(pet), Vec3(0.0f, 0.7f, -0.2f));
  Node& string = Must(pet.stringNode());
  auto& line = Must(string.GetComponent<engine::LineRenderer>());
  EXPECT_FLOAT_EQ(line.startWidth(), 0.01f);

  Frames(180);
  EXPECT_EQ(random_->IntsLeft() + random_->FloatsLeft(), 0u);
  // A string pet never drifts.
  ExpectNear(pet.offset(), Vec3(0.0f, 0.4f, 0.0f));
  ExpectNear(At(pet), Vec3(0.0f, 0.7f, -0.2f));

  // The cat walks 3 away: the pet is pulled toward the point 0.5 short of the tail.
  owner_->transform().SetPosition(Vec3(3.0f, 0.0f, 0.0f));
  const Vec3 from = At(pet);
  const Vec3 tail(3.0f, 0.3f, -0.2f);
  const Vec3 shortOf = tail - 0.5f * glm::normalize(tail - from);
  Frames(1);
  ExpectNear(At(pet), from + (shortOf - from) * (10.0f * kStep));
  // It leans back, pulled far (the x angle goes down toward -170).
  const Vec3 up = pet.node().transform().up();
  EXPECT_LT(up.z, -0.01f);
  const auto knots = line.positions();
  ASSERT_EQ(knots.size(), 2u);
  ExpectNear(knots[0], Must(pet.node().GetChild(0)).transform().position());
  ExpectNear(knots[1], tail);

  Frames(360);
  EXPECT_NEAR(glm::length(tail + Vec3(0.0f, 0.4f, 0.0f) - At(pet)), 0.0f, 0.05f)
      << "close again, it floats back above the tail";

  // The string comes and goes with the pet.
  pet.node().SetActive(false);
  EXPECT_FALSE(string.activeSelf());
  pet.node().SetActive(true);
  EXPECT_TRUE(string.activeSelf());
  engine::Handle<Node> kept = &string;
  engine::Destroy(pet.node());
  Frames(1);
  EXPECT_FALSE(kept);
}

TEST_F(PetTest, AFreeStagePetHoversAroundItsCatAtAPointItChangesEveryTwoSeconds) {
  random_->PushFloats({0.3f, -0.4f, 0.5f, -0.5f, 0.0f, 0.6f});
  Pet& pet = MakePet(false);
  pet.SetTarget(*owner_, Pet::kFreePet, false);
  EXPECT_EQ(pet.followTarget(), owner_);
  EXPECT_EQ(pet.stringNode(), nullptr);
  // 0.3 from the cat across, 0.5 above.
  ExpectNear(pet.offset(), Vec3(0.18f, 0.5f, -0.24f));
  ExpectNear(At(pet), Vec3(0.18f, 0.5f, -0.24f));
  Frames(119);
  ExpectNear(pet.offset(), Vec3(0.18f, 0.5f, -0.24f));
  Frames(2);
  ExpectNear(pet.offset(), Vec3(-0.3f, 0.6f, 0.0f));
  const Vec3 from = At(pet);
  Frames(1);
  ExpectNear(At(pet), from + (Vec3(-0.3f, 0.6f, 0.0f) - from) * (3.0f * kStep));
  // A mesh pet turns toward where it flies.
  EXPECT_LT(pet.node().transform().forward().x, 0.0f);
}

TEST_F(PetTest, ASpritePetFacesTheWayItsDiagonalGrows) {
  random_->PushFloats({0.5f, 0.5f, 0.5f});
  Pet& pet = MakePet(true);
  ASSERT_TRUE(pet.spritePet());
  pet.SetTarget(*owner_, Pet::kFreePet, false);
  pet.node().transform().SetPosition(Vec3(-5.0f, 0.5f, -5.0f));
  Frames(3);
  EXPECT_EQ(pet.facing(), 1);
  EXPECT_NEAR(std::abs(glm::dot(pet.node().transform().localRotation(), engine::QuatIdentity())),
              1.0f, 1e-6f);
  owner_->transform().SetPosition(Vec3(-10.0f, 0.0f, -10.0f));
  Frames(2);
  EXPECT_EQ(pet.facing(), -1);
  EXPECT_NEAR(pet.node().transform().forward().z, -1.0f, 1e-4f) << "turned round";
  // Standing still counts as not growing.
  owner_->transform().SetPosition(At(pet) - pet.offset());
  pet.node().transform().SetPosition(At(pet));
  Frames(1);
  EXPECT_EQ(pet.facing(), -1);
}

TEST_F(PetTest, AShowcasePetIsSmallOnTheInterfaceAndJumpsWhenFarFromItsGoal) {
  random_->PushFloats({0.1f, 0.25f, -0.2f, 0.3f});
  Pet& pet = MakePet(false);
  pet.SetTarget(*owner_, Pet::kFreePet, true);
  ExpectNear(pet.node().transform().localScale(), Vec3(0.4f));
  EXPECT_EQ(pet.node().layer(), Layers::kGui);
  EXPECT_EQ(Must(pet.node().GetChild(0)).layer(), Layers::kGui);
  ExpectNear(pet.offset(), Vec3(0.1f, 0.25f, -0.2f));

  // Half a unit away it flies; three away it jumps.
  owner_->transform().SetPosition(Vec3(0.5f, 0.0f, 0.0f));
  const Vec3 from = At(pet);
  Frames(1);
  ExpectNear(At(pet), from + (Vec3(0.6f, 0.25f, -0.2f) - from) * (3.0f * kStep));
  owner_->transform().SetPosition(Vec3(3.0f, 0.0f, 0.0f));
  Frames(1);
  ExpectNear(At(pet), Vec3(3.1f, 0.25f, -0.2f));

  // On a string, the showcase pet hangs lower on a thinner string on the interface.
  Pet& hung = MakePet(false);
  hung.SetTarget(*owner_, Pet::kStringPet, true);
  ExpectNear(hung.offset(), Vec3(0.0f, 0.2f, 0.0f));
  Node& string = Must(hung.stringNode());
  EXPECT_EQ(string.layer(), Layers::kGui);
  EXPECT_FLOAT_EQ(Must(string.GetComponent<engine::LineRenderer>()).startWidth(), 0.003f);
  owner_->transform().SetPosition(Vec3(-3.0f, 0.0f, 0.0f));
  Frames(1);
  ExpectNear(At(hung), Vec3(-3.0f, 0.5f, -0.2f));
}

}  // namespace
}  // namespace game::testing
