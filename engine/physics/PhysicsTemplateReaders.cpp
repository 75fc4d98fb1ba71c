/*
 * Reads a box collider's fields from template JSON onto a node and registers that reader under its
 * type name.
 */
#include "engine/physics/PhysicsTemplateReaders.h"

#include <nlohmann/json.hpp>

#include "engine/core/Node.h"
#include "engine/core/TemplateReader.h"
#include "engine/physics/BoxCollider.h"

namespace engine {
namespace {

void ReadBoxCollider(Node& node, const nlohmann::json& fields, const TemplateSite& site) {
  site.OnlyKeys(fields, {"type", "center", "size"});
  BoxCollider& collider = node.AddComponent<BoxCollider>();
  collider.SetCenter(site.Vector3(fields, "center", collider.center()));
  const Vec3 size = site.Vector3(fields, "size", collider.size());
  // One bad side refuses the whole size: [2, 0, 2] is reported and the collider stays at 1 on each
  // side, while its centre is still applied.
  if (size.x > 0.0f && size.y > 0.0f && size.z > 0.0f) {
    collider.SetSize(size);
  } else {
    site.Error("\"size\" should have every side above 0");
  }
}

}  // namespace

void RegisterPhysicsTemplateReaders() {
  TemplateReader::RegisterComponent("BoxCollider", ReadBoxCollider);
}

}  // namespace engine
