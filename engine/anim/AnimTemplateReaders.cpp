/*
 * Turns the JSON fields of template files into animation components on a node.
 * RegisterAnimTemplateReaders gives TemplateReader one callback per component type; each callback
 * adds its component first, then fills it in from the fields. Faults are reported to the
 * TemplateSite and reading carries on, so a wrong name costs that one setting and not the
 * component.
 */
#include "engine/anim/AnimTemplateReaders.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipLibrary.h"
#include "engine/core/Node.h"
#include "engine/core/TemplateReader.h"

namespace engine {

namespace {

void ReadAnimator(const ClipLibrary& library, Node& node, const nlohmann::json& fields,
                  const TemplateSite& site) {
  site.OnlyKeys(fields, {"type", "controller", "speed", "enabled"});
  Animator& animator = node.AddComponent<Animator>();
  const std::string name = site.Text(fields, "controller");
  // Leaving the controller out is no fault: the component is then added without one. A name that
  // isn't found is reported, and speed and enabled are still applied.
  if (!name.empty()) {
    if (auto controller = library.FindController(name)) {
      animator.SetController(std::move(controller));
    } else {
      site.Error("no animator controller named \"" + name + "\"");
    }
  }
  animator.SetSpeed(site.Float(fields, "speed", 1.0f));
  animator.SetEnabled(site.Bool(fields, "enabled", true));
}

void ReadAnimation(const ClipLibrary& library, Node& node, const nlohmann::json& fields,
                   const TemplateSite& site) {
  site.OnlyKeys(fields, {"type", "clips", "clip", "playAutomatically"});
  Animation& animation = node.AddComponent<Animation>();
  animation.SetPlayAutomatically(site.Bool(fields, "playAutomatically", true));
  if (const auto clips = fields.find("clips"); clips != fields.end()) {
    if (!clips->is_array()) {
      site.Error("\"clips\" should be a list of clip names");
    } else {
      for (const nlohmann::json& entry : *clips) {
        if (!entry.is_string()) {
          site.Error("\"clips\" should be a list of clip names");
          continue;
        }
        const std::string name = entry.get<std::string>();
        if (auto clip = library.FindClip(name)) {
          // Stored under the name used in the list, not the clip's own, so that "clip" below is
          // matched against the same names.
          animation.AddClip(std::move(clip), name);
        } else {
          site.Error("no clip named \"" + name + "\"");
        }
      }
    }
  }
  // Must come after the clips, as GetState finds only what AddClip has stored. With clips Idle and
  // Run, AddClip has already made Idle the default; "clip": "Run" changes that, while an unlisted
  // name is reported and leaves Idle.
  const std::string defaultClip = site.Text(fields, "clip");
  if (!defaultClip.empty()) {
    if (!animation.GetState(defaultClip)) {
      site.Error("\"clip\" should be one of \"clips\": \"" + defaultClip + "\"");
    } else {
      animation.SetDefaultClip(defaultClip);
    }
  }
}

}  // namespace

void RegisterAnimTemplateReaders(const ClipLibrary& library) {
  TemplateReader::RegisterComponent(
      "Animator", [&library](Node& node, const nlohmann::json& fields, const TemplateSite& site) {
        ReadAnimator(library, node, fields, site);
      });
  TemplateReader::RegisterComponent(
      "Animation", [&library](Node& node, const nlohmann::json& fields, const TemplateSite& site) {
        ReadAnimation(library, node, fields, site);
      });
}

}  // namespace engine
