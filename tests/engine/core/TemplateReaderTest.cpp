/*
 * Checks that JSON descriptions become node trees, and that faults in them are collected as
 * messages while the rest is still built. The reader knows a component type only by the function
 * registered under its name; the fixture registers one for Glow, which reads its fields through
 * the site object. Build fills a node it is given and returns the faults, while RegisterFolder
 * ties files to resource paths so that Instantiate can build from them.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/TemplateReader.h"
#include "engine/core/World.h"

namespace {

using engine::Node;
using engine::TemplateReader;
using engine::Vec3;
using nlohmann::json;

class Glow : public engine::Component {
 public:
  Glow() = default;
  Glow(const Glow&) = default;
  // Zero here, while the reading function falls back to 1, so a test can tell a fallback from a
  // field that was never set.
  float strength = 0.0f;
  engine::Vec4 color{0.0f};
};

class TemplateReaderTest : public ::testing::Test {
 protected:
  // Registration goes through a static function and is repeated before each test, so registering
  // the same name again has to be accepted.
  void SetUp() override {
    TemplateReader::RegisterComponent(
        "Glow", [](Node& node, const json& fields, const engine::TemplateSite& site) {
          // The fields are the component's whole object, so "type" must be listed although it is
          // not read here; otherwise each Glow would be reported for an unexpected key.
          site.OnlyKeys(fields, {"type", "strength", "color"});
          Glow& glow = node.AddComponent<Glow>();
          glow.strength = site.Float(fields, "strength", 1.0f);
          glow.color = site.ColorRgba(fields, "color", engine::Vec4(1.0f));
        });
  }
  engine::World world;
};

// The node starts as "root" and takes the name "lamp" from the description. A point becomes a
// child node at the given local position, which is why Find reaches "door". A scale may be one
// number for all axes, as with 0.5, or three.
TEST_F(TemplateReaderTest, BuildsNamedNodesWithTransformsComponentsAndPoints) {
  const json description = json::parse(R"({
    "name": "lamp", "layer": 3, "tag": "Prop",
    "components": [{"type": "Glow", "strength": 2.5, "color": "#ff800080"}],
    "points": {"door": [0, 0, 1.5]},
    "children": [
      {"name": "shade", "position": [0, 2, 0], "rotation": [0, 90, 0], "scale": 0.5},
      {"name": "hidden", "active": false, "scale": [1, 2, 3]}
    ]
  })");
  Node& root = Node::Create("root");
  EXPECT_TRUE(TemplateReader::Build(root, description, "lamp.json").empty());

  EXPECT_EQ(root.Name(), "lamp");
  EXPECT_EQ(root.layer(), 3);
  EXPECT_EQ(root.tag(), "Prop");
  const Glow* glow = root.GetComponent<Glow>();
  ASSERT_NE(glow, nullptr);
  EXPECT_FLOAT_EQ(glow->strength, 2.5f);
  // The color text holds two hex digits per channel in the order red, green, blue, alpha: ff is
  // 255 and gives 1, and 80 is 128 and gives about 0.502.
  EXPECT_NEAR(glow->color.x, 1.0f, 1e-6f);
  EXPECT_NEAR(glow->color.y, 128.0f / 255.0f, 1e-6f);
  EXPECT_NEAR(glow->color.w, 128.0f / 255.0f, 1e-6f);

  ASSERT_NE(root.Find("door"), nullptr);
  EXPECT_EQ(root.Find("door")->transform().localPosition(), Vec3(0, 0, 1.5f));
  const Node* shade = root.Find("shade");
  ASSERT_NE(shade, nullptr);
  EXPECT_EQ(shade->transform().localPosition(), Vec3(0, 2, 0));
  EXPECT_NEAR(shade->transform().localEulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(shade->transform().localScale(), Vec3(0.5f));
  const Node* hidden = root.Find("hidden");
  ASSERT_NE(hidden, nullptr);
  EXPECT_FALSE(hidden->activeSelf());
  EXPECT_EQ(hidden->transform().localScale(), Vec3(1, 2, 3));
}

TEST_F(TemplateReaderTest, ReportsEveryFaultWithFileNodeAndWhatWasExpectedAndBuildsTheRest) {
  const json description = json::parse(R"({
    "position": [1, 2],
    "colour": "red",
    "layer": 40,
    "components": [{"type": "Sparkle"}, {"strength": 1}, {"type": "Glow", "strength": "lots"}],
    "children": [{"name": "arm", "points": {"tip": "far"}}, 7]
  })");
  Node& root = Node::Create("crate");
  engine::LogCapture log;
  const std::vector<std::string> errors = TemplateReader::Build(root, description, "crate.json");

  // The comparison covers the order as well. Unexpected keys come first, so "colour" is reported
  // before "position" although it stands after it in the text; then come the node's own fields,
  // its components and its children. The description has no name, so the node stays "crate", and
  // the child that is a bare 7 is reported as "Node".
  const std::vector<std::string> expected = {
      "crate.json: crate: unexpected key \"colour\"",
      "crate.json: crate: \"position\" should be [x, y, z]",
      "crate.json: crate: \"layer\" should be 0 to 31",
      "crate.json: crate: unknown component type \"Sparkle\"",
      "crate.json: crate: a component needs a \"type\" text",
      "crate.json: crate: \"strength\" should be a number",
      "crate.json: crate/arm: point \"tip\" should be [x, y, z]",
      "crate.json: crate/Node: a node should be an object",
  };
  EXPECT_EQ(errors, expected);
  EXPECT_TRUE(log.Contains("crate.json: crate: unknown component type \"Sparkle\""));
  ASSERT_NE(root.GetComponent<Glow>(), nullptr) << "the good component is still built";
  // The text "lots" is no number, so the fallback of 1 is used and the component is kept.
  EXPECT_FLOAT_EQ(root.GetComponent<Glow>()->strength, 1.0f);
  EXPECT_NE(root.Find("arm"), nullptr);
}

TEST_F(TemplateReaderTest, RegistersAFolderByRelativePathAndReportsUnreadableFiles) {
  const auto folder =
      std::filesystem::path(::testing::TempDir()) / ("templates-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "props");
  // Each stream is a temporary that closes at the end of its statement, so the files are fully
  // written before the folder is read.
  std::ofstream(folder / "props" / "lamp.json") << R"({"children": [{"name": "bulb"}]})";
  std::ofstream(folder / "broken.json") << "{ not json";
  std::ofstream(folder / "notes.txt") << "ignored";

  const std::vector<std::string> paths = TemplateReader::RegisterFolder(world.resources(), folder);
  EXPECT_EQ(paths, (std::vector<std::string>{"broken", "props/lamp"}));

  Node* lamp = world.resources().Instantiate("props/lamp");
  ASSERT_NE(lamp, nullptr);
  EXPECT_EQ(lamp->Name(), "lamp");
  EXPECT_NE(lamp->Find("bulb"), nullptr);

  engine::LogCapture log;
  EXPECT_NE(world.resources().Instantiate("broken"), nullptr) << "a bad file still gives a node";
  EXPECT_TRUE(log.Contains("broken.json: not valid JSON"));
  std::filesystem::remove_all(folder);
}

}  // namespace
