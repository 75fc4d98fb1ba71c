/*
 * Checks scene loading and resource templates through a World. Scenes and templates are both
 * registered as builder functions: a scene's builder fills the new scene when a load is carried
 * out within Step, while a template's builder runs once and copies are made from its result.
 * Marker carries a value to follow through copying and a flag that reports its destruction.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

using engine::Node;
using engine::World;

class Marker : public engine::Component {
 public:
  Marker() = default;
  Marker(const Marker&) = default;
  int value = 0;
  // Points at a flag of the test, which must outlive the component. Copying a Marker copies the
  // pointer, so a copy would report to the same flag.
  bool* destroyed = nullptr;

 protected:
  void OnDestroy() override {
    if (destroyed) *destroyed = true;
  }
};

TEST(SceneManager, LoadReplacesTheSceneAtTheEndOfTheFrameAndKeepsMarkedNodes) {
  World world;
  auto& scenes = world.scenes();
  // The number is the build index, a second key beside the name: LoadScene(1) further down loads
  // "stage".
  scenes.Register("start", 0, [](engine::Scene&) { Node::Create("loading"); });
  scenes.Register("stage", 1, [](engine::Scene&) { Node::Create("town"); });
  std::vector<std::string> loaded;
  scenes.AddLoadedListener([&](engine::Scene& s) { loaded.push_back(s.name()); });

  ASSERT_TRUE(scenes.LoadScene("start"));
  world.Step(0.1);
  ASSERT_EQ(scenes.ActiveScene().buildIndex(), 0);
  ASSERT_NE(scenes.ActiveScene().FindRoot("loading"), nullptr);

  // Both nodes are made in the running scene, but only this one is marked. It moves to the kept
  // scene as the same object, as the address check shows, while the unmarked one is destroyed with
  // the old scene.
  Node& manager = Node::Create("manager");
  engine::DontDestroyOnLoad(manager);
  bool destroyed = false;
  Node& temporary = Node::Create("temporary");
  temporary.AddComponent<Marker>().destroyed = &destroyed;
  engine::Handle<Node> temporaryHandle = &temporary;

  ASSERT_TRUE(scenes.LoadScene(1));
  EXPECT_EQ(scenes.ActiveScene().name(), "start") << "the load waits for the end of the frame";
  world.Step(0.1);
  EXPECT_EQ(scenes.ActiveScene().name(), "stage");
  EXPECT_NE(scenes.ActiveScene().FindRoot("town"), nullptr);
  EXPECT_TRUE(destroyed);
  EXPECT_FALSE(temporaryHandle);
  EXPECT_EQ(scenes.KeptScene().FindRoot("manager"), &manager);
  EXPECT_EQ(loaded, (std::vector<std::string>{"start", "stage"}));
}

TEST(SceneManager, UnknownSceneIsRefusedWithALogLine) {
  World world;
  engine::LogCapture log;
  EXPECT_FALSE(world.scenes().LoadScene("nowhere"));
  EXPECT_FALSE(world.scenes().LoadScene(7));
  EXPECT_TRUE(log.Contains("nowhere"));
}

// Load gives the template itself, the same pointer each time and inactive, whereas Instantiate
// gives an active copy. The node is named after the last part of the path, so "ui/Badge" becomes
// "Badge". The value 7 reaches the copy through Marker's copy constructor.
TEST(Resources, TemplatesAreMadeOnceKeptAndCopied) {
  World world;
  int builds = 0;
  world.resources().Register("ui/Badge", [&](Node& root) {
    ++builds;
    root.transform().SetLocalPosition({3, 4, 0});
    root.AddComponent<Marker>().value = 7;
    Node::Create("icon", &root);
  });
  Node* templ = world.resources().Load("ui/Badge");
  ASSERT_NE(templ, nullptr);
  EXPECT_EQ(templ->Name(), "Badge");
  EXPECT_FALSE(templ->activeInHierarchy()) << "a template never runs";
  EXPECT_EQ(world.resources().Load("ui/Badge"), templ);

  Node& parent = Node::Create("parent");
  Node* copy = world.resources().Instantiate("ui/Badge", &parent);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->parent(), &parent);
  EXPECT_TRUE(copy->activeInHierarchy());
  EXPECT_EQ(copy->GetComponent<Marker>()->value, 7);
  EXPECT_NE(copy->Find("icon"), nullptr);
  EXPECT_EQ(copy->transform().localPosition(), engine::Vec3(3, 4, 0));
  EXPECT_EQ(builds, 1);
}

// Both calls return null for a path nobody registered, so callers have to check the result.
TEST(Resources, UnknownPathIsLoggedAndGivesNone) {
  World world;
  engine::LogCapture log;
  EXPECT_EQ(world.resources().Load("ui/Missing"), nullptr);
  EXPECT_EQ(world.resources().Instantiate("ui/Missing"), nullptr);
  EXPECT_TRUE(log.Contains("ui/Missing"));
}

}  // namespace
