/*
 * Connects the motion components to the template reader, so that JSON templates can create and
 * configure them. Components with authored fields have a reader function each; the others share
 * RegisterPlain. A reader lists the keys it accepts, adds the component to the node and fills its
 * fields, and some then report values out of range. Checks that depend on other parts of the
 * object are put off until it is built. RegisterMotionTemplateReaders ties it all to the type
 * names and has to run before templates using those names are read.
 */
#include "game/stage/motion/MotionTemplateReaders.h"

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Node.h"
#include "engine/core/TemplateReader.h"
#include "game/stage/ShadowFollow.h"
#include "game/stage/motion/AnimationSpeed.h"
#include "game/stage/motion/DelayAnimation.h"
#include "game/stage/motion/Ef_ani_loop_simple.h"
#include "game/stage/motion/FollowTargetLateUpdate.h"
#include "game/stage/motion/FurnitureArea.h"
#include "game/stage/motion/GuideMark.h"
#include "game/stage/motion/JarEffect.h"
#include "game/stage/motion/LiquidMotion.h"
#include "game/stage/motion/Momentum.h"
#include "game/stage/motion/MoveTargetPos.h"
#include "game/stage/motion/MoveTargetPos_Update.h"
#include "game/stage/motion/ParticleTracking.h"
#include "game/stage/motion/RandomMotion.h"
#include "game/stage/motion/SetOutLine.h"
#include "game/stage/motion/SetParticleSeed.h"
#include "game/stage/motion/SwanUIMotion.h"
#include "game/stage/motion/TestB.h"

namespace game {
namespace {

using engine::Node;
using engine::TemplateSite;
using nlohmann::json;

// A component with no authored fields.
template <typename T> void RegisterPlain(const char* type) {
  // T is fixed by the instantiation, so the callback captures nothing and the type text serves
  // only as the registration key.
  engine::TemplateReader::RegisterComponent(
      type, [](Node& node, const json& fields, const TemplateSite& site) {
        site.OnlyKeys(fields, {"type"});
        node.AddComponent<T>();
      });
}

void ReadLiquidMotion(Node& node, const json& fields, const TemplateSite& site) {
  // A new authored field needs its key in this list as well as a line that reads it.
  site.OnlyKeys(fields, {"type", "tiltLimit", "returnSpeed", "spinSpeed"});
  auto& c = node.AddComponent<LiquidMotion>();
  // The component's current value is the fallback, which keeps the defaults in one place: without
  // this key the limit stays at 25.
  c.tiltLimit = site.Int(fields, "tiltLimit", c.tiltLimit);
  c.returnSpeed = site.Int(fields, "returnSpeed", c.returnSpeed);
  c.spinSpeed = site.Int(fields, "spinSpeed", c.spinSpeed);
}

void ReadMoveTargetPos(Node& node, const json& fields, const TemplateSite& site) {
  site.OnlyKeys(fields,
                {"type", "targetPos", "onEnableMove", "speed", "hideAtOrigin", "smooth", "delay"});
  auto& c = node.AddComponent<MoveTargetPos>();
  c.targetPos = site.Vector3(fields, "targetPos", c.targetPos);
  c.onEnableMove = site.Bool(fields, "onEnableMove", c.onEnableMove);
  c.speed = site.Int(fields, "speed", c.speed);
  c.hideAtOrigin = site.Bool(fields, "hideAtOrigin", c.hideAtOrigin);
  c.smooth = site.Bool(fields, "smooth", c.smooth);
  c.delay = site.Float(fields, "delay", c.delay);
  if (c.delay < 0.0f) site.Error("\"delay\" should be 0 or more seconds");
}

void ReadMoveTargetPosUpdate(Node& node, const json& fields, const TemplateSite& site) {
  site.OnlyKeys(fields, {"type", "targetPos", "speed"});
  auto& c = node.AddComponent<MoveTargetPos_Update>();
  // The target is reached through accessors here, and the getter supplies the fallback.
  c.SetTargetPos(site.Vector3(fields, "targetPos", c.GetTargetPos()));
  c.speed = site.Int(fields, "speed", c.speed);
}

void ReadSetOutLine(Node& node, const json& fields, const TemplateSite& site) {
  site.OnlyKeys(fields, {"type", "renderer"});
  auto& c = node.AddComponent<SetOutLine>();
  c.rendererName = site.Text(fields, "renderer");
  // A component without a named renderer is accepted, and there is nothing to look up later.
  if (c.rendererName.empty()) return;
  // The named part may be built after this component, so the search waits for the finished object.
  // The site is copied because the parameter may be gone by then; the component is held by
  // reference and must stay at its address until the callback has run.
  site.AfterBuild([site, &c](Node& /*root*/) {
    if (!c.node().FindInTree(c.rendererName)) {
      site.Error("\"renderer\": the object has no part named \"" + c.rendererName + "\"");
    }
  });
}

void ReadDelayAnimation(Node& node, const json& fields, const TemplateSite& site) {
  site.OnlyKeys(fields, {"type", "delay", "keepVisible"});
  auto& c = node.AddComponent<DelayAnimation>();
  c.delay = site.Float(fields, "delay", c.delay);
  c.keepVisible = site.Bool(fields, "keepVisible", c.keepVisible);
}

void ReadFlipbook(Node& node, const json& fields, const TemplateSite& site) {
  site.OnlyKeys(fields, {"type", "columns", "rows", "fps", "loop", "hideAtEnd", "instanceMaterial",
                         "unscaledTime", "paused"});
  auto& c = node.AddComponent<Ef_ani_loop_simple>();
  c.columns = site.Int(fields, "columns", c.columns);
  c.rows = site.Int(fields, "rows", c.rows);
  c.fps = site.Int(fields, "fps", c.fps);
  c.loop = site.Bool(fields, "loop", c.loop);
  c.hideAtEnd = site.Bool(fields, "hideAtEnd", c.hideAtEnd);
  c.instanceMaterial = site.Bool(fields, "instanceMaterial", c.instanceMaterial);
  c.unscaledTime = site.Bool(fields, "unscaledTime", c.unscaledTime);
  // Pausing is playback state rather than a public field, so it goes through Pause(). A paused
  // flipbook still shows its first tile, because Update stops only the clock.
  if (site.Bool(fields, "paused", false)) c.Pause();
  // Start divides by both numbers and Update divides by the columns, hence the lower bound of 1.
  if (c.columns < 1 || c.rows < 1) site.Error("\"columns\" and \"rows\" should be 1 or more");
  // Zero is allowed: the frame number then stays 0 and the first tile is held.
  if (c.fps < 0) site.Error("\"fps\" should be 0 or more");
}

void ReadFollowTargetLateUpdate(Node& node, const json& fields, const TemplateSite& site) {
  site.OnlyKeys(fields, {"type", "offset", "speed"});
  auto& c = node.AddComponent<FollowTargetLateUpdate>();
  c.SetOffset(site.Vector3(fields, "offset", c.offset()));
  c.SetSpeed(site.Int(fields, "speed", c.speed()));
}

void ReadFurnitureArea(Node& node, const json& fields, const TemplateSite& site) {
  site.OnlyKeys(fields, {"type", "minX", "maxX", "minY", "maxY"});
  auto& c = node.AddComponent<FurnitureArea>();
  c.minX = site.Float(fields, "minX", c.minX);
  c.maxX = site.Float(fields, "maxX", c.maxX);
  c.minY = site.Float(fields, "minY", c.minY);
  c.maxY = site.Float(fields, "maxY", c.maxY);
  // Equal bounds pass, since IsInside includes its edges and a line can still hold points. With
  // minX 0.1 and maxX -0.1 no point could meet both conditions.
  if (c.minX > c.maxX || c.minY > c.maxY) site.Error("the area's minimum lies past its maximum");
}

void ReadGuideMark(Node& node, const json& fields, const TemplateSite& site) {
  site.OnlyKeys(fields, {"type", "delay"});
  auto& c = node.AddComponent<GuideMark>();
  c.delay = site.Float(fields, "delay", c.delay);
  // The children are counted once the object is complete. Only the mark is required; GuideMark
  // does without the puff at child 1.
  site.AfterBuild([site, &c](Node& /*root*/) {
    if (c.node().ChildCount() == 0) site.Error("a guide mark needs its mark as child 0");
  });
}

void ReadSwanUIMotion(Node& node, const json& fields, const TemplateSite& site) {
  site.OnlyKeys(fields, {"type", "lastClip"});
  auto& c = node.AddComponent<SwanUIMotion>();
  c.lastClip = site.Int(fields, "lastClip", c.lastClip);
  if (c.lastClip < 0 || c.lastClip > 5) site.Error("\"lastClip\" should be 0 to 5");
}

void ReadAnimationSpeed(Node& node, const json& fields, const TemplateSite& site) {
  site.OnlyKeys(fields, {"type", "clipSpeeds"});
  auto& c = node.AddComponent<AnimationSpeed>();
  const auto speeds = fields.find("clipSpeeds");
  // Leaving the list out is allowed: AnimationSpeed then changes no clip's speed, but it also
  // names no clips, so its play calls stop the animation.
  if (speeds == fields.end()) return;
  if (!speeds->is_array()) {
    site.Error("\"clipSpeeds\" should be a list of numbers");
    return;
  }
  for (const json& speed : *speeds) {
    if (!speed.is_number()) {
      site.Error("\"clipSpeeds\" should be a list of numbers");
      // Speeds are matched to clips by position, so a bad entry still takes its place at normal
      // speed: [2, "x", 3] gives 2, 1, 3 and the last speed stays with the third clip.
      c.clipSpeeds.push_back(1.0f);
      continue;
    }
    c.clipSpeeds.push_back(speed.get<float>());
  }
}

}  // namespace

// The names given here are the ones templates use, so renaming one means changing the templates
// too.
void RegisterMotionTemplateReaders() {
  using engine::TemplateReader;
  TemplateReader::RegisterComponent("LiquidMotion", ReadLiquidMotion);
  RegisterPlain<Momentum>("Momentum");
  TemplateReader::RegisterComponent("MoveTargetPos", ReadMoveTargetPos);
  TemplateReader::RegisterComponent("MoveTargetPos_Update", ReadMoveTargetPosUpdate);
  TemplateReader::RegisterComponent("SetOutLine", ReadSetOutLine);
  RegisterPlain<SetParticleSeed>("SetParticleSeed");
  RegisterPlain<ShadowFollow>("ShadowFollow");
  TemplateReader::RegisterComponent("DelayAnimation", ReadDelayAnimation);
  TemplateReader::RegisterComponent("Ef_ani_loop_simple", ReadFlipbook);
  TemplateReader::RegisterComponent("FollowTargetLateUpdate", ReadFollowTargetLateUpdate);
  TemplateReader::RegisterComponent("FurnitureArea", ReadFurnitureArea);
  TemplateReader::RegisterComponent("GuideMark", ReadGuideMark);
  RegisterPlain<RandomMotion>("RandomMotion");
  TemplateReader::RegisterComponent("SwanUIMotion", ReadSwanUIMotion);
  TemplateReader::RegisterComponent("AnimationSpeed", ReadAnimationSpeed);
  RegisterPlain<JarEffect>("JarEffect");
  RegisterPlain<ParticleTracking>("ParticleTracking");
  // TestB is registered as a state machine behaviour, not a component: it has no JSON reader, and
  // the factory makes a new instance on each call.
  engine::StateMachineBehaviour::Register(TestB::kName, [] { return std::make_unique<TestB>(); });
}

}  // namespace game
