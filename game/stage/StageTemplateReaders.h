#pragma once
// The stage's own components of template files (see engine/core/TemplateReader.h).
//
// "WorkPlaceInfo" {"tool", "seat", "actionObject", "prop"}: names of parts of the workplace
// model, each optional; the model's child 0 is where the cat stands. A name that is not in the
// model is a complaint.
//
// "Behicle_Air", "Behicle_Ride" {"effect", "idleClip", "moveClip"}: on a flying or ridden
// accessory; "effect" names the part whose particle system runs while the cat moves, and the clip
// indices pick the object's own Animation clips for standing and moving (0 and 1 by default).
namespace game {

void RegisterStageTemplateReaders();

}  // namespace game
