#pragma once
// The stage's own components of template files (see engine/core/TemplateReader.h).
//
// "WorkPlaceInfo" {"tool", "seat", "actionObject", "prop"}: names of parts of the workplace
// model, each optional; the model's child 0 is where the cat stands. A name that is not in the
// model is a complaint.
namespace game {

void RegisterStageTemplateReaders();

}  // namespace game
