// Templates author the motion components' fields, and a wrong field is named with its place.
#include "game/stage/motion/MotionTemplateReaders.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Log.h"
#include "engine/core/TemplateReader.h"
#include "game/stage/motion/AnimationSpeed.h"
#include "game/stage/motion/Ef_ani_loop_simple.h"
#include "game/stage/motion/FurnitureArea.h"
#include "game/stage/motion/GuideMark.h"
#include "game/stage/motion/LiquidMotion.h"
#include "game/stage/motion/MoveTargetPos.h"
#include "game/stage/motion/SwanUIMotion.h"
#include "tests/game/stage/motion/MotionFixture.h"

namespace game::testing {
namespace {

using engine::TemplateReader;
using nlohmann::json;

// Covers registration, then a template that sets some fields and leaves others out, so both the
// reading of values and the defaults are checked.
TEST_F(MotionTest, TemplatesAuthorTheMotionFieldsAndEveryTypeIsKnown) {
  // Each test registers for itself so that it can run alone; when both run in one process this
  // happens twice, and registering must tolerate that.
  RegisterMotionTemplateReaders();
  for (const char* type :
       {"LiquidMotion", "Momentum", "MoveTargetPos", "MoveTargetPos_Update", "SetOutLine",
        "SetParticleSeed", "ShadowFollow", "DelayAnimation", "Ef_ani_loop_simple",
        "FollowTargetLateUpdate", "FurnitureArea", "GuideMark", "RandomMotion", "SwanUIMotion",
        "AnimationSpeed", "JarEffect", "ParticleTracking"}) {
    EXPECT_TRUE(TemplateReader::HasComponent(type)) << type;
  }
  // A state machine behaviour rather than a component, so it is looked up in a different factory.
  EXPECT_NE(engine::StateMachineBehaviour::Create("TestB"), nullptr);

  const json description = json::parse(R"({
    "name": "button",
    "components": [
      {"type": "MoveTargetPos", "targetPos": [0, 120, 0], "delay": 0.5, "smooth": true,
       "hideAtOrigin": true, "speed": 4},
      {"type": "Ef_ani_loop_simple", "columns": 2, "rows": 8, "loop": true, "hideAtEnd": false},
      {"type": "AnimationSpeed", "clipSpeeds": [0.5, 2]},
      {"type": "FurnitureArea", "maxX": 0.3},
      {"type": "LiquidMotion", "tiltLimit": 10},
      {"type": "SwanUIMotion", "lastClip": 0},
      {"type": "GuideMark", "delay": 1.5}
    ],
    "children": [{"name": "mark"}]
  })");
  // Kept dormant so that no component runs and alters a field before it is compared.
  engine::Node& root = Dormant("root");
  // Build returns its complaints as a list, and an empty one means every key was accepted. It is
  // asserted because the checks below read through component pointers. The "mark" child is in the
  // template because a guide mark without child 0 is itself a complaint.
  ASSERT_EQ(TemplateReader::Build(root, description, "button.json"), std::vector<std::string>{});
  const auto* move = root.GetComponent<MoveTargetPos>();
  ASSERT_NE(move, nullptr);
  EXPECT_EQ(move->targetPos, engine::Vec3(0, 120, 0));
  EXPECT_FLOAT_EQ(move->delay, 0.5f);
  EXPECT_TRUE(move->smooth && move->hideAtOrigin && !move->onEnableMove);
  EXPECT_EQ(move->speed, 4);
  const auto* book = root.GetComponent<Ef_ani_loop_simple>();
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->columns, 2);
  EXPECT_EQ(book->rows, 8);
  // Not in the template, so this is the default. The same goes for onEnableMove, minX and
  // spinSpeed.
  EXPECT_EQ(book->fps, 20);
  EXPECT_TRUE(book->loop && !book->hideAtEnd);
  EXPECT_EQ(root.GetComponent<AnimationSpeed>()->clipSpeeds, (std::vector<float>{0.5f, 2.0f}));
  EXPECT_FLOAT_EQ(root.GetComponent<FurnitureArea>()->maxX, 0.3f);
  EXPECT_FLOAT_EQ(root.GetComponent<FurnitureArea>()->minX, -0.1f);
  EXPECT_EQ(root.GetComponent<LiquidMotion>()->tiltLimit, 10);
  EXPECT_EQ(root.GetComponent<LiquidMotion>()->spinSpeed, 450);
  EXPECT_EQ(root.GetComponent<SwanUIMotion>()->lastClip, 0);
  EXPECT_FLOAT_EQ(root.GetComponent<GuideMark>()->delay, 1.5f);
}

// One template holds five mistakes, and all five must be reported: a bad field does not stop the
// reading of later components.
TEST_F(MotionTest, AWrongMotionFieldIsNamedWithItsFileAndNode) {
  RegisterMotionTemplateReaders();
  const json description = json::parse(R"({
    "name": "bad",
    "components": [
      {"type": "AnimationSpeed", "clipSpeeds": "fast"},
      {"type": "Ef_ani_loop_simple", "columns": 0},
      {"type": "SetOutLine", "renderer": "body"},
      {"type": "GuideMark"},
      {"type": "MoveTargetPos", "speeed": 3}
    ]
  })");
  engine::Node& root = Dormant("root");
  engine::LogCapture log;
  // The order is part of the check. The misspelt key belongs to the last component yet comes
  // third, because the missing part and the missing child are reported after the components' own
  // fields. The node is named "bad" as in the template, although it was created as "root".
  const std::vector<std::string> expected = {
      "bad.json: bad: \"clipSpeeds\" should be a list of numbers",
      "bad.json: bad: \"columns\" and \"rows\" should be 1 or more",
      "bad.json: bad: unexpected key \"speeed\"",
      "bad.json: bad: \"renderer\": the object has no part named \"body\"",
      "bad.json: bad: a guide mark needs its mark as child 0",
  };
  EXPECT_EQ(TemplateReader::Build(root, description, "bad.json"), expected);
}

}  // namespace
}  // namespace game::testing
