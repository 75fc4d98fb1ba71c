// A workplace model's points, taken from each copy's own parts, and the rest hooks that move the
// props of the sofa, the cat tower, the armchair and the bean bag.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/TemplateReader.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/stage/CatDouble.h"
#include "game/stage/CatUnit.h"
#include "game/stage/StageTemplateReaders.h"
#include "game/stage/WorkPlaceInfo.h"
#include "game/stage/motion/AnimationSpeed.h"
#include "tests/game/shell/ShellFixture.h"
#include "tests/support/Must.h"

namespace game::testing {
namespace {

using engine::Node;
using engine::Vec3;

class RecordingDouble : public engine::Component, public CatDouble {
 public:
  void SetTargetUnit(CatUnit& cat) override { dressedAs = &cat; }
  void SetSpecialMotion(bool special) override { specials.push_back(special); }
  CatUnit* dressedAs = nullptr;
  std::vector<bool> specials;
};

// An armchair-like model: the body point first, a seat, a tool on a table, a double and a prop
// whose second child wears a texture.
const char* kModel = R"({
  "name": "chair",
  "components": [{"type": "WorkPlaceInfo", "tool": "Tool", "seat": "Seat",
                  "actionObject": "Double", "prop": "Prop"}],
  "children": [
    {"name": "BodyPoint", "position": [0, 0, -0.4]},
    {"name": "Seat", "position": [0, 0.3, 0]},
    {"name": "table", "position": [0.5, 0.4, 0], "children": [
      {"name": "Tool", "position": [0.1, 0.05, 0], "rotation": [0, 30, 0]}]},
    {"name": "Double", "position": [1, 0, 0], "active": false},
    {"name": "Prop", "children": [{"name": "ball"}, {"name": "cover"}]}
  ]})";

class WorkPlaceInfoTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    RegisterStageTemplateReaders();
  }

  // The model built from its description, then copied as a workplace is.
  WorkPlaceInfo& MakeCopy(Vec3 at = Vec3(0.0f)) {
    Node& original = Node::Create("original");
    complaints = engine::TemplateReader::Build(original, nlohmann::json::parse(kModel), "chair");
    original.SetActive(false);
    // The prop's two clips: one while a cat rests, one when it leaves.
    Node& prop = Must(original.Find("Prop"));
    auto& clips = prop.AddComponent<engine::Animation>();
    clips.SetPlayAutomatically(false);
    for (const char* name : {"resting", "leaving"}) {
      auto clip = std::make_shared<engine::AnimationClip>();
      clip->name = name;
      clip->length = 1.0f;
      clip->wrapMode = engine::WrapMode::Loop;
      clips.AddClip(std::move(clip));
    }
    prop.AddComponent<AnimationSpeed>().clipSpeeds = {1.0f, 0.5f};
    Node& copy = Node::Instantiate(original);
    copy.SetActive(true);
    copy.transform().SetPosition(at);
    auto& mesh = Must(copy.Find("Prop/cover")).AddComponent<engine::MeshRenderer>();
    mesh.SetMaterial(std::make_shared<engine::Material>());
    return *copy.GetComponent<WorkPlaceInfo>();
  }

  CatUnit& MakeCat() {
    Node& root = Node::Create("cat");
    root.transform().SetPosition(Vec3(0.0f, 0.3f, 0.0f));
    cat.root = &root;
    return cat;
  }

  std::vector<std::string> complaints;
  CatUnit cat;
};

TEST_F(WorkPlaceInfoTest, EachCopyTakesItsOwnPointsWhenItIsCreated) {
  WorkPlaceInfo& info = MakeCopy();
  EXPECT_EQ(complaints, std::vector<std::string>{});
  Node& root = info.node();
  EXPECT_EQ(info.bodyPoint(), root.GetChild(0));
  EXPECT_EQ(info.seat(), root.Find("Seat"));
  EXPECT_EQ(info.tool(), root.Find("table/Tool"));
  EXPECT_EQ(info.toolParent(), root.Find("table"));
  EXPECT_EQ(info.actionObject(), root.Find("Double"));
  EXPECT_EQ(info.prop(), root.Find("Prop"));
  EXPECT_NEAR(glm::length(info.toolPos() - Vec3(0.1f, 0.05f, 0.0f)), 0.0f, 1e-6f);
  // Where the tool was at creation, not where a cat has taken it since.
  Must(info.tool()).transform().SetLocalPosition(Vec3(5.0f));
  EXPECT_NEAR(glm::length(info.toolPos() - Vec3(0.1f, 0.05f, 0.0f)), 0.0f, 1e-6f);
  EXPECT_NEAR(std::abs(glm::dot(info.toolRot(), engine::QuatFromEuler(Vec3(0.0f, 30.0f, 0.0f)))),
              1.0f, 1e-6f);
}

TEST_F(WorkPlaceInfoTest, AModelNamingAPartItLacksIsAComplaint) {
  Node& root = Node::Create("bad");
  const auto found = engine::TemplateReader::Build(
      root,
      nlohmann::json::parse(R"({"components": [{"type": "WorkPlaceInfo", "seat": "Chair"}]})"),
      "bad");
  ASSERT_EQ(found.size(), 2u);
  EXPECT_NE(found[0].find("child 0"), std::string::npos) << found[0];
  EXPECT_NE(found[1].find("\"Chair\""), std::string::npos) << found[1];
}

TEST_F(WorkPlaceInfoTest, AFinishWithNothingToWaitForEndsInTheSameFrame) {
  // A cushion has no hooks; the sofa and the bean bag put their props back at once.
  for (int index : {2, 15, 26}) {
    SCOPED_TRACE(index);
    WorkPlaceInfo& info = MakeCopy();
    info.SetWorkAction(index);
    EXPECT_EQ(info.HasHooks(), index != 2);
    EXPECT_FALSE(info.hookRunning());
    info.WorkStart(MakeCat());
    EXPECT_TRUE(info.hookRunning());
    random_->PushInts({0, 0});
    info.StartRoutine(info.WorkFinish(cat));
    EXPECT_FALSE(info.hookRunning());
  }
}

// The weight of each of the prop's clips, in their order; 0 for one not playing.
std::vector<float> Weights(WorkPlaceInfo& info) {
  auto* clips = Must(info.prop()).GetComponent<engine::Animation>();
  std::vector<float> weights;
  for (std::size_t i = 0; i < Must(clips).clipCount(); ++i) {
    const engine::AnimationState* state = clips->GetStateAt(i);
    weights.push_back(state->enabled() ? state->weight() : 0.0f);
  }
  return weights;
}

TEST_F(WorkPlaceInfoTest, TheRestPropsFadeToTheirRestClipAndBackToTheirEndClip) {
  // The sofa and the cat tower fade over a tenth of a second, on the prop's own copy.
  for (int index : {15, 20}) {
    SCOPED_TRACE(index);
    WorkPlaceInfo& info = MakeCopy();
    info.SetWorkAction(index);
    ASSERT_NE(info.propAnim(), nullptr);
    EXPECT_TRUE(Must(info.propAnim()).node().IsChildOf(info.node()));
    EXPECT_EQ(Must(info.propAnim()).clipNames(), (std::vector<std::string>{"resting", "leaving"}));
    EXPECT_EQ(Weights(info), (std::vector<float>{0.0f, 0.0f}));
    info.WorkStart(MakeCat());
    Frames(3);
    const std::vector<float> halfway = Weights(info);
    EXPECT_GT(halfway[0], 0.2f);
    EXPECT_LT(halfway[0], 0.8f);
    Frames(4);
    EXPECT_EQ(Weights(info), (std::vector<float>{1.0f, 0.0f}));
    info.StartRoutine(info.WorkFinish(cat));
    EXPECT_FALSE(info.hookRunning());
    Frames(3);
    const std::vector<float> crossing = Weights(info);
    EXPECT_GT(crossing[0], 0.0f);
    EXPECT_GT(crossing[1], 0.0f);
    Frames(4);
    EXPECT_EQ(Weights(info), (std::vector<float>{0.0f, 1.0f}));
    // Played at the speed authored for it.
    EXPECT_FLOAT_EQ(Must(Must(info.prop()).GetComponent<engine::Animation>()->GetStateAt(1)).speed,
                    0.5f);
  }
}

TEST_F(WorkPlaceInfoTest, TheArmchairsPropSwitchesClipsAtOnce) {
  WorkPlaceInfo& info = MakeCopy();
  world().resources().Register("stage/cat", [](Node& model) { Node::Create("Body", &model); });
  info.SetWorkAction(24);
  info.WorkStart(MakeCat());
  EXPECT_EQ(Weights(info), (std::vector<float>{1.0f, 0.0f}));
  info.StartRoutine(info.WorkFinish(cat));
  EXPECT_EQ(Weights(info), (std::vector<float>{0.0f, 1.0f}));
  // A clip past the prop's list stops it.
  info.PropPlay(2, 0.0f);
  EXPECT_EQ(Weights(info), (std::vector<float>{0.0f, 0.0f}));
}

TEST_F(WorkPlaceInfoTest, TheBeanBagHidesItsPropAfterSixSecondsAndShowsAQuarterAgain) {
  WorkPlaceInfo& info = MakeCopy();
  info.SetWorkAction(26);
  info.WorkStart(MakeCat());
  Frames(354);  // 5.9 s
  EXPECT_TRUE(Must(info.prop()).activeSelf());
  Frames(12);
  EXPECT_FALSE(Must(info.prop()).activeSelf());
  random_->PushInts({1, 0});
  info.StartRoutine(info.WorkFinish(cat));
  EXPECT_TRUE(Must(info.prop()).activeSelf());
  EXPECT_FALSE(info.hookRunning());
  const auto* cover = Must(Must(info.prop()).GetChild(1)).GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(Must(cover).material()->GetVector(WorkPlaceInfo::kTextureOffset),
            engine::Vec4(0.5f, 0.0f, 0.0f, 0.0f));
}

TEST_F(WorkPlaceInfoTest, TheArmchairsCatHidesWhileItsDoubleWalksOffAndBack) {
  WorkPlaceInfo& info = MakeCopy(Vec3(3.0f, 0.0f, 0.0f));
  auto& look = Must(info.actionObject()).AddComponent<RecordingDouble>();
  world().resources().Register("stage/cat", [](Node& model) { Node::Create("Body", &model); });
  info.SetWorkAction(24);
  // The double's look is a copy of the cat model.
  EXPECT_EQ(Must(info.actionObject()).ChildCount(), 1u);
  Node* spot = info.toolParent();
  ASSERT_NE(spot, nullptr);
  EXPECT_EQ(Must(spot).parent(), &info.node());
  EXPECT_NEAR(glm::length(Must(spot).transform().position() - Vec3(4.0f, 0.0f, 0.0f)), 0.0f, 1e-5f);

  CatUnit& resting = MakeCat();
  Must(resting.root).transform().SetPosition(Must(info.seat()).transform().position());
  info.WorkStart(resting);
  EXPECT_NEAR(Must(resting.root).transform().position().y, 0.3f - 4.0f, 1e-5f);
  Frames(29);
  EXPECT_FALSE(Must(info.actionObject()).activeSelf());
  Frames(2);  // half a second: the double stands at the seat, on the ground
  Node* walker = info.actionObject();
  EXPECT_TRUE(Must(walker).activeSelf());
  EXPECT_NEAR(glm::length(Must(walker).transform().position() - Vec3(3.0f, 0.0f, 0.0f)), 0.0f,
              0.04f);
  Frames(2);
  EXPECT_EQ(look.dressedAs, &resting);
  // One unit at two units a second.
  Frames(40);
  EXPECT_NEAR(glm::length(Must(walker).transform().position() - Vec3(4.0f, 0.0f, 0.0f)), 0.0f,
              1e-5f);
  EXPECT_EQ(look.specials, std::vector<bool>{false});
  EXPECT_TRUE(info.hookRunning());

  engine::RoutineHandle finish = info.StartRoutine(info.WorkFinish(resting));
  Frames(20);
  EXPECT_TRUE(info.hookRunning());
  EXPECT_LT(Must(resting.root).transform().position().y, -3.0f);
  Frames(40);  // back at the seat, gone from sight
  EXPECT_FALSE(Must(walker).activeSelf());
  EXPECT_TRUE(info.hookRunning());
  Frames(32);
  EXPECT_FALSE(info.hookRunning());
  EXPECT_NEAR(glm::length(Must(resting.root).transform().position() -
                          Must(info.seat()).transform().position()),
              0.0f, 1e-5f);
  (void)finish;
}

}  // namespace
}  // namespace game::testing
