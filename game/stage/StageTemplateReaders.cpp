/*
 * Turns the JSON fields of three component types into components on the node being read. Each
 * reader first rejects unknown keys and copies the fields into a new component, then leaves the
 * checks that look for named parts to AfterBuild, since those need the node's children. Wrong
 * input is reported through the template site, and the reader carries on.
 */
#include "game/stage/StageTemplateReaders.h"

#include <nlohmann/json.hpp>

#include "engine/core/Node.h"
#include "engine/core/TemplateReader.h"
#include "game/stage/Behicle_Air.h"
#include "game/stage/Behicle_Ride.h"
#include "game/stage/WorkPlaceInfo.h"

namespace game {
namespace {

void ReadWorkPlaceInfo(engine::Node& node, const nlohmann::json& fields,
                       const engine::TemplateSite& site) {
  site.OnlyKeys(fields, {"type", "tool", "seat", "actionObject", "prop"});
  WorkPlaceInfo& info = node.AddComponent<WorkPlaceInfo>();
  info.toolName = site.Text(fields, "tool");
  info.seatName = site.Text(fields, "seat");
  info.actionObjectName = site.Text(fields, "actionObject");
  info.propName = site.Text(fields, "prop");
  // The check holds the component by reference, so the component must still exist when it runs.
  site.AfterBuild([site, &info](engine::Node& /*root*/) {
    engine::Node& at = info.node();
    if (at.ChildCount() == 0) site.Error("a workplace needs a child 0 where its cat stands");
    for (const std::string* name :
         {&info.toolName, &info.seatName, &info.actionObjectName, &info.propName}) {
      // An empty name means the part was not asked for and passes.
      if (!name->empty() && at.FindInTree(*name) == nullptr) {
        site.Error("the model has no part named \"" + *name + "\"");
      }
    }
  });
}

// Both vehicles read alike: the part with their effect and the indices of their two clips.
template <typename Vehicle> void ReadVehicle(engine::Node& node, const nlohmann::json& fields,
                                             const engine::TemplateSite& site) {
  site.OnlyKeys(fields, {"type", "effect", "idleClip", "moveClip"});
  Vehicle& vehicle = node.AddComponent<Vehicle>();
  vehicle.effectName = site.Text(fields, "effect");
  // The vehicle's own default is the fallback, so a template that leaves the index out keeps it.
  vehicle.idleClip = site.Int(fields, "idleClip", vehicle.idleClip);
  vehicle.moveClip = site.Int(fields, "moveClip", vehicle.moveClip);
  if (vehicle.idleClip < 0 || vehicle.moveClip < 0) site.Error("clip indices start at 0");
  site.AfterBuild([site, &vehicle](engine::Node& /*root*/) {
    if (vehicle.effectName.empty()) return;
    // Behicle_Air's search serves both vehicle types, so a change to it alters the check for
    // ridden ones too.
    if (!Behicle_Air::FindEffect(vehicle.node(), vehicle.effectName)) {
      site.Error("no part named \"" + vehicle.effectName + "\" with a ParticleSystem below it");
    }
  });
}

}  // namespace

void RegisterStageTemplateReaders() {
  engine::TemplateReader::RegisterComponent("WorkPlaceInfo", ReadWorkPlaceInfo);
  engine::TemplateReader::RegisterComponent("Behicle_Air", ReadVehicle<Behicle_Air>);
  engine::TemplateReader::RegisterComponent("Behicle_Ride", ReadVehicle<Behicle_Ride>);
}

}  // namespace game
