/*
 * Builds nodes from JSON templates and checks the navigation components that result. The readers
 * are registered first, so that Build can handle the component types the templates name. Build
 * returns its complaints as a list, which is empty when it accepts everything.
 */
#include "engine/nav/NavTemplateReaders.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TemplateReader.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSourceTag.h"

namespace {

using engine::NavMeshAgent;
using engine::Node;

TEST(NavTemplateReadersTest, ACatsAgentStartsAsItsTemplateSaysAndBadSettingsAreComplaints) {
  engine::RegisterNavTemplateReaders();
  engine::World world;
  Node& cat = Node::Create("cat");
  EXPECT_TRUE(engine::TemplateReader::Build(
                  cat, nlohmann::json::parse(R"({"components": [{"type": "NavMeshAgent",
                      "enabled": false, "speed": 1.2, "stoppingDistance": 0.05,
                      "autoBraking": false}, {"type": "NavMeshSourceTag"}]})"),
                  "cat.json")
                  .empty());
  const NavMeshAgent* agent = cat.GetComponent<NavMeshAgent>();
  ASSERT_NE(agent, nullptr);
  EXPECT_FALSE(agent->enabled());
  EXPECT_FLOAT_EQ(agent->speed, 1.2f);
  EXPECT_FLOAT_EQ(agent->stoppingDistance, 0.05f);
  EXPECT_FALSE(agent->autoBraking);
  // A setting the template leaves out keeps its default, read from a fresh agent so that no number
  // is repeated here.
  EXPECT_FLOAT_EQ(agent->acceleration, NavMeshAgent().acceleration);
  EXPECT_NE(cat.GetComponent<engine::NavMeshSourceTag>(), nullptr);

  engine::LogCapture log;
  Node& bad = Node::Create("bad");
  const auto errors = engine::TemplateReader::Build(
      bad, nlohmann::json::parse(R"({"components": [{"type": "NavMeshAgent", "speed": -1,
          "radius": 2}]})"),
      "bad.json");
  // One complaint for the negative speed and one for radius. Neither stops the component from
  // being added, and the refused speed leaves the default in place.
  EXPECT_EQ(errors.size(), 2u);
  ASSERT_NE(bad.GetComponent<NavMeshAgent>(), nullptr);
  EXPECT_FLOAT_EQ(bad.GetComponent<NavMeshAgent>()->speed, NavMeshAgent().speed);
  // Without an enabled entry the agent starts switched on.
  EXPECT_TRUE(bad.GetComponent<NavMeshAgent>()->enabled());
}

}  // namespace
