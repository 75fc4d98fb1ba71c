/*
 * Turns the JSON fields of navigation components into components on a node. Each reader names the
 * keys it accepts, adds the component and fills it in, and the registration function ties the
 * readers to their type names.
 */
#include "engine/nav/NavTemplateReaders.h"

#include <nlohmann/json.hpp>

#include "engine/core/Node.h"
#include "engine/core/TemplateReader.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSourceTag.h"

namespace engine {
namespace {

// A negative setting would walk backwards or never stop braking.
float NonNegative(const TemplateSite& site, const nlohmann::json& fields, std::string_view key,
                  float fallback) {
  const float value = site.Float(fields, key, fallback);
  // Written so that NaN fails the test as well and ends in the error. For a speed of -2 the error
  // is reported and the fallback is used.
  if (value >= 0.0f) return value;
  site.Error("\"" + std::string(key) + "\" should be 0 or more");
  return fallback;
}

void ReadAgent(Node& node, const nlohmann::json& fields, const TemplateSite& site) {
  site.OnlyKeys(fields, {"type", "enabled", "speed", "angularSpeed", "acceleration",
                         "stoppingDistance", "autoBraking"});
  NavMeshAgent& agent = node.AddComponent<NavMeshAgent>();
  // The component's own default goes in as the fallback, so a missing or refused setting leaves
  // the value as it was.
  agent.speed = NonNegative(site, fields, "speed", agent.speed);
  agent.angularSpeed = NonNegative(site, fields, "angularSpeed", agent.angularSpeed);
  agent.acceleration = NonNegative(site, fields, "acceleration", agent.acceleration);
  agent.stoppingDistance = NonNegative(site, fields, "stoppingDistance", agent.stoppingDistance);
  agent.autoBraking = site.Bool(fields, "autoBraking", agent.autoBraking);
  // Applied after the settings; a template that says nothing gets an enabled agent.
  agent.SetEnabled(site.Bool(fields, "enabled", true));
}

void ReadSourceTag(Node& node, const nlohmann::json& fields, const TemplateSite& site) {
  site.OnlyKeys(fields, {"type"});
  // The tag has no settings to fill in.
  node.AddComponent<NavMeshSourceTag>();
}

}  // namespace

void RegisterNavTemplateReaders() {
  TemplateReader::RegisterComponent("NavMeshAgent", ReadAgent);
  TemplateReader::RegisterComponent("NavMeshSourceTag", ReadSourceTag);
}

}  // namespace engine
