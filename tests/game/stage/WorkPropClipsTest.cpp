// The shipped workplaces whose work events (or a finished dish) play their action object, and the
// rest places whose props move, carry clips there: each clip moves its object a little, and the
// clips that end bring it back to where the model put it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/TemplateReader.h"
#include "engine/core/World.h"
#include "game/data/AssetManager.h"
#include "game/shell/GameTemplateReaders.h"
#include "game/stage/CatClips.h"
#include "game/stage/StageArtNames.h"
#include "game/stage/WorkPlaceInfo.h"
#include "game/stage/motion/AnimationSpeed.h"

namespace game::testing {
namespace {

using engine::Node;
using engine::Vec3;

constexpr float kFrame = 1.0f / 60.0f;
// Moved less than this, a part reads as still at the town's distance.
constexpr float kVisible = 0.004f;
// Moved further than this, a part leaves its model.
constexpr float kTooFar = 0.15f;

// Workplaces whose action object is played: the honey pot on every dip (21); the second work
// event of the roller (9), the fryer (17) and the squeezer (19); a finished dish at the cook
// stations that have one (0, 7).
constexpr int kActionObjectPlayers[] = {0, 7, 9, 17, 19, 21};
// The rest places whose props are faded or played through clip 0 and clip 1.
constexpr int kPropMovers[] = {15, 20, 24};

struct Pose {
  Vec3 position, scale;
  engine::Quat rotation;
};

std::vector<Pose> PoseOf(Node& root) {
  std::vector<Pose> poses;
  root.ForEachInTree([&](Node& node) {
    const engine::Transform& t = node.transform();
    poses.push_back({t.localPosition(), t.localScale(), t.localRotation()});
  });
  return poses;
}

// How far a pose is from the rest pose: the largest change of a position, of a scale, and the
// largest turn in degrees.
struct Motion {
  float move = 0.0f;
  float grow = 0.0f;
  float turn = 0.0f;
  bool visible() const { return move > kVisible || grow > 0.02f || turn > 2.0f; }
};

Motion Between(const std::vector<Pose>& a, const std::vector<Pose>& b) {
  Motion most;
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    most.move = std::max(most.move, glm::length(a[i].position - b[i].position));
    most.grow = std::max(most.grow, glm::length(a[i].scale - b[i].scale));
    const float cosine = std::min(1.0f, std::abs(glm::dot(a[i].rotation, b[i].rotation)));
    most.turn = std::max(most.turn, glm::degrees(2.0f * std::acos(cosine)));
  }
  return most;
}

// Runs the playing clips for the given seconds; the furthest the object got from rest.
Motion PlayFor(engine::Animation& clips, Node& object, const std::vector<Pose>& rest,
               float seconds) {
  Motion furthest;
  for (float t = 0.0f; t < seconds; t += kFrame) {
    clips.Advance(kFrame);
    const Motion now = Between(PoseOf(object), rest);
    furthest.move = std::max(furthest.move, now.move);
    furthest.grow = std::max(furthest.grow, now.grow);
    furthest.turn = std::max(furthest.turn, now.turn);
  }
  return furthest;
}

// The curves of the object's clips whose part the object lacks.
std::vector<std::string> MissingParts(engine::Animation& clips) {
  std::vector<std::string> missing;
  for (std::size_t i = 0; i < clips.clipCount(); ++i) {
    for (const engine::AnimationCurve& curve : clips.GetStateAt(i)->clip().curves) {
      if (!curve.path.empty() && !clips.node().Find(curve.path)) missing.push_back(curve.path);
    }
  }
  return missing;
}

bool AtRest(Node& object, const std::vector<Pose>& rest) {
  const Motion left = Between(PoseOf(object), rest);
  return left.move < 1e-3f && left.grow < 1e-3f && left.turn < 0.2f;
}

class WorkPropClipsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterGameTemplateReaders();
    CatClips::Load(CATTOWN_ASSETS "/clips");
  }

  void SetUp() override {
    engine::TemplateReader::RegisterFolder(world.resources(), CATTOWN_ASSETS "/templates");
    AssetManager sheets;
    ASSERT_EQ(sheets.LoadAll(CATTOWN_ASSETS "/sheets"), std::vector<std::string>{});
    for (const Entity_Work::Param& row : sheets.Get<Entity_Work>().list)
      shipped.push_back(row.index);
  }

  // The shipped model of that workplace, loaded as the stage loads it.
  WorkPlaceInfo* Load(int index) {
    EXPECT_NE(std::find(shipped.begin(), shipped.end(), index), shipped.end())
        << "no sheet row " << index;
    engine::LogCapture log;
    Node* made = world.resources().Instantiate(stage_art::WorkTemplatePath(index));
    EXPECT_EQ(log.Lines(), std::vector<std::string>{});
    return made ? made->GetComponent<WorkPlaceInfo>() : nullptr;
  }

  engine::World world;
  std::vector<int> shipped;
};

TEST_F(WorkPropClipsTest, EveryPlayedActionObjectMovesAndComesBackToRest) {
  for (int index : kActionObjectPlayers) {
    SCOPED_TRACE(index);
    WorkPlaceInfo* info = Load(index);
    ASSERT_NE(info, nullptr);
    Node* object = info->actionObject();
    ASSERT_NE(object, nullptr) << "no action object";
    auto* clips = object->GetComponent<engine::Animation>();
    ASSERT_NE(clips, nullptr) << "no clip on " << object->Name();
    ASSERT_GE(clips->clipCount(), 1u);
    auto* speeds = object->GetComponent<AnimationSpeed>();
    ASSERT_NE(speeds, nullptr);
    EXPECT_EQ(speeds->clipNames().size(), clips->clipCount());
    EXPECT_FALSE(clips->isPlaying()) << "still until the work plays it";
    EXPECT_EQ(MissingParts(*clips), std::vector<std::string>{});

    const std::vector<Pose> rest = PoseOf(*object);
    const float length = clips->GetStateAt(0)->length();
    // Replayed as the handlers do, twice: the second time starts from the top again.
    for (int time = 0; time < 2; ++time) {
      clips->Stop();
      clips->Play();
      const Motion furthest = PlayFor(*clips, *object, rest, length + 0.1f);
      EXPECT_TRUE(furthest.visible());
      EXPECT_LT(furthest.move, kTooFar);
      EXPECT_FALSE(clips->isPlaying());
      EXPECT_TRUE(AtRest(*object, rest));
    }
    world.Destroy(info->node());
  }
}

TEST_F(WorkPropClipsTest, EveryRestPropMovesWhileACatRestsAndSettlesWhenItLeaves) {
  for (int index : kPropMovers) {
    SCOPED_TRACE(index);
    WorkPlaceInfo* info = Load(index);
    ASSERT_NE(info, nullptr);
    AnimationSpeed* player = info->propAnim();
    ASSERT_NE(player, nullptr) << "no prop clips";
    ASSERT_EQ(player->clipNames().size(), 2u);
    Node& prop = player->node();
    auto* clips = prop.GetComponent<engine::Animation>();
    ASSERT_NE(clips, nullptr);
    EXPECT_FALSE(clips->isPlaying());
    EXPECT_EQ(MissingParts(*clips), std::vector<std::string>{});

    const std::vector<Pose> rest = PoseOf(prop);
    player->AnimCrossFade(0, WorkPlaceInfo::kPropFade);
    const Motion resting = PlayFor(*clips, prop, rest, 2.0f);
    EXPECT_TRUE(resting.visible());
    EXPECT_LT(resting.move, kTooFar);
    player->AnimCrossFade(1, WorkPlaceInfo::kPropFade);
    const Motion leaving = PlayFor(*clips, prop, rest, clips->GetStateAt(1)->length() + 0.2f);
    EXPECT_TRUE(leaving.visible());
    EXPECT_LT(leaving.move, kTooFar);
    EXPECT_TRUE(AtRest(prop, rest)) << "settled back";
    world.Destroy(info->node());
  }
}

}  // namespace
}  // namespace game::testing
