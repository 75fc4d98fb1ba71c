#pragma once
// The small motion and effect components of template files (see engine/core/TemplateReader.h).
// Every field is optional and defaults as the component does:
//
// "LiquidMotion"           {"tiltLimit", "returnSpeed", "spinSpeed"}  degrees, degrees per second
// "Momentum"               {}
// "MoveTargetPos"          {"targetPos" [x, y, z], "onEnableMove", "speed", "hideAtOrigin",
//                           "smooth", "delay"}
// "MoveTargetPos_Update"   {"targetPos" [x, y, z], "speed"}
// "SetOutLine"             {"renderer" the name of the part with the skinned model}
// "SetParticleSeed"        {}
// "ShadowFollow"           {}  its target is set by code
// "DelayAnimation"         {"delay", "keepVisible"}
// "Ef_ani_loop_simple"     {"columns", "rows", "fps", "loop", "hideAtEnd", "instanceMaterial",
//                           "unscaledTime", "paused"}
// "FollowTargetLateUpdate" {"offset" [x, y, z], "speed"}  its target is set by code
// "FurnitureArea"          {"minX", "maxX", "minY", "maxY"}
// "GuideMark"              {"delay"}
// "RandomMotion"           {}
// "SwanUIMotion"           {"lastClip"}
// "AnimationSpeed"         {"clipSpeeds" [speed per clip, in the Animation's clip order]}
// "JarEffect"              {}
// "ParticleTracking"       {}  its target is set by code
//
// It also registers the animator state hook "TestB".
namespace game {

void RegisterMotionTemplateReaders();

}  // namespace game
