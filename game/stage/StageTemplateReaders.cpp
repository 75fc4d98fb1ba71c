#include "game/stage/StageTemplateReaders.h"

#include <nlohmann/json.hpp>

#include "engine/core/Node.h"
#include "engine/core/TemplateReader.h"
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
  site.AfterBuild([site, &info](engine::Node& /*root*/) {
    engine::Node& at = info.node();
    if (at.ChildCount() == 0) site.Error("a workplace needs a child 0 where its cat stands");
    for (const std::string* name :
         {&info.toolName, &info.seatName, &info.actionObjectName, &info.propName}) {
      if (!name->empty() && at.FindInTree(*name) == nullptr) {
        site.Error("the model has no part named \"" + *name + "\"");
      }
    }
  });
}

}  // namespace

void RegisterStageTemplateReaders() {
  engine::TemplateReader::RegisterComponent("WorkPlaceInfo", ReadWorkPlaceInfo);
}

}  // namespace game
