// The weather's and the visitors' templates load cleanly and have what their code looks up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/TemplateReader.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderable.h"
#include "game/shell/GameSounds.h"
#include "game/shell/GameTemplateReaders.h"
#include "game/shell/Layers.h"
#include "game/stage/Balloon.h"
#include "game/stage/Bird.h"
#include "game/stage/CatClips.h"
#include "game/stage/StageArtNames.h"
#include "game/stage/Visitors.h"
#include "game/stage/Weather.h"

namespace game {
namespace {

using engine::Node;

// Instantiates the shipped templates one by one in a fresh world and checks the components,
// children and node names that the weather, visitor and bird code depends on. SetUp fills the
// sound, reader and clip registries before any template is made, and every template then goes
// through Load, which also fails the test on any logged line. No frame is stepped, so the checks
// see the templates as they are right after loading.
class AmbienceTemplatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameSounds::Load(CATTOWN_ASSETS "/sounds/recipes.json");
    RegisterGameTemplateReaders();
    // The kitchens' moving parts name their clips.
    CatClips::Load(CATTOWN_ASSETS "/clips");
    // Comes after the sounds, readers and clips, so that whatever a template names is already
    // registered when a test instantiates it.
    engine::TemplateReader::RegisterFolder(world.resources(), CATTOWN_ASSETS "/templates");
  }
  // The sounds are loaded through a static call, so they would otherwise outlast this test's
  // world.
  void TearDown() override { GameSounds::Reset(); }

  // Makes a new copy on every call. Comparing the captured lines with an empty list prints the
  // offending messages together with the path.
  Node& Load(std::string_view path) {
    engine::LogCapture log;
    Node* made = world.resources().Instantiate(path);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{}) << path;
    if (!made) {
      ADD_FAILURE() << "no template " << path;
      // The caller gets a plain empty node after the failure is recorded, so the test can go on
      // without a null reference and fail on the parts it misses.
      return Node::Create("missing");
    }
    return *made;
  }

  engine::World world;
};

TEST_F(AmbienceTemplatesTest, EffectsWaitToBePlayedAndTheRainBringsItsSound) {
  for (const std::string_view path :
       {Weather::kRainTemplate, Weather::kNightTemplate, Weather::kWindTemplate,
        Weather::kLeafTemplate, Weather::kRainFootStepTemplate}) {
    SCOPED_TRACE(std::string(path));
    const Node& effect = Load(path);
    const auto* particles = effect.GetComponent<engine::ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    EXPECT_FALSE(particles->settings().playOnAwake);
    EXPECT_FALSE(particles->isPlaying());
  }
  // This is a second copy of the rain, separate from the one checked in the loop above.
  const auto* sound = Load(Weather::kRainTemplate).GetComponent<engine::AudioSource>();
  ASSERT_NE(sound, nullptr);
  EXPECT_NE(sound->clip(), nullptr) << "the rain's synthesised loop";
  EXPECT_TRUE(sound->loop());
}

TEST_F(AmbienceTemplatesTest, VisitorsHaveTheirModelsAndParts) {
  for (const std::string_view path : {Visitors::kFrogTemplate, Weather::kUmbrellaTemplate,
                                      Visitors::kMouseTemplate, Bird::kTemplate}) {
    SCOPED_TRACE(std::string(path));
    const Node& model = Load(path);
    EXPECT_FALSE(model.GetComponentsInChildren<engine::Renderable>(true).empty());
  }
  // The weather tilts a child of the umbrella, so a model made of a single node would not do.
  EXPECT_GT(Load(Weather::kUmbrellaTemplate).ChildCount(), 0u) << "the canopy the weather tilts";

  Node& balloon = Load(Visitors::kBalloonTemplate);
  EXPECT_EQ(balloon.layer(), Layers::kObject) << "taps reach it";
  EXPECT_NE(balloon.GetComponent<engine::BoxCollider>(), nullptr);
  // These two are fatal because the next check goes through the first child to its own first
  // child, and either step would fail on a node without children.
  ASSERT_GT(balloon.ChildCount(), 0u);
  ASSERT_GT(balloon.GetChild(0)->ChildCount(), 0u);
  EXPECT_FALSE(
      balloon.GetChild(0)->GetChild(0)->GetComponentsInChildren<engine::Renderable>(true).empty());
  EXPECT_NE(balloon.FindInTree(Balloon::kBasketName), nullptr);
  // Looked up by name anywhere below the balloon, so the effect may move within the template but
  // may not be renamed.
  const Node* tap = balloon.FindInTree(Balloon::kTapEffectName);
  ASSERT_NE(tap, nullptr);
  EXPECT_NE(tap->GetComponent<engine::ParticleSystem>(), nullptr);

  for (const std::string_view path : {Visitors::kMouseTemplate, Bird::kTemplate}) {
    const auto* agent = Load(path).GetComponent<engine::NavMeshAgent>();
    ASSERT_NE(agent, nullptr) << path;
    // The agent must exist but start switched off.
    EXPECT_FALSE(agent->enabled()) << path << " walks only when it has to";
  }
  EXPECT_NE(Load(Bird::kTemplate).FindInTree(Bird::kWalkEffectName), nullptr);
}

TEST_F(AmbienceTemplatesTest, KitchensAndFlagsCarryTheBirdsPerches) {
  // A sample of three kitchen rows, not the whole list.
  for (const int kitchen : {0, 7, 17}) {
    // Kitchens must carry the first perch name and the flags below the second, so the order of
    // kPerchNames matters: swapping its entries breaks both loops.
    EXPECT_NE(Load(stage_art::WorkTemplatePath(kitchen)).FindChild(Bird::kPerchNames[0]), nullptr)
        << kitchen;
  }
  for (const std::string_view flag : stage_art::kFlagTemplates) {
    EXPECT_NE(Load(flag).FindChild(Bird::kPerchNames[1]), nullptr) << flag;
  }
}

}  // namespace
}  // namespace game
