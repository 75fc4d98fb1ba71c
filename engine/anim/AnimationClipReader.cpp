/*
 * Builds an AnimationClip from parsed JSON, collecting faults as text instead of stopping at the
 * first. Read handles the clip's own fields and passes each curve and event to ReadCurve or
 * ReadEvent, which return false when the item can't be used; only that item is then left out.
 * Finish runs after everything is gathered, since it sorts the events and may derive the length
 * from the last key or event.
 */
#include "engine/anim/AnimationClipReader.h"

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/core/TemplateReader.h"

namespace engine {

namespace {

using nlohmann::json;

// Ties a property name in the file to its curve type and to the count of numbers that follow the
// time in each key.
struct PropertyKind {
  const char* name;
  CurveProperty property;
  std::size_t values;
};

// rotation and quaternion give the same curve type but differ in key width, so code that must tell
// them apart has to compare the name, not curve.property.
constexpr PropertyKind kProperties[] = {
    {"position", CurveProperty::Position, 3},   {"rotation", CurveProperty::Rotation, 3},
    {"quaternion", CurveProperty::Rotation, 4}, {"scale", CurveProperty::Scale, 3},
    {"active", CurveProperty::Active, 1},       {"float", CurveProperty::Float, 1},
};

bool ReadCurve(const json& fields, const TemplateSite& site, AnimationCurve& curve) {
  if (!fields.is_object()) {
    site.Error("a curve should be an object");
    return false;
  }
  site.OnlyKeys(fields, {"path", "property", "name", "interpolation", "keys"});
  curve.path = site.Text(fields, "path");
  const std::string property = site.Text(fields, "property");
  const PropertyKind* kind = nullptr;
  for (const PropertyKind& k : kProperties) {
    if (property == k.name) kind = &k;
  }
  if (!kind) {
    site.Error(
        "\"property\" should be one of position, rotation, quaternion, scale, active, float");
    return false;
  }
  curve.property = kind->property;
  if (curve.property == CurveProperty::Float) {
    curve.floatName = site.Text(fields, "name");
    if (curve.floatName.empty()) {
      site.Error("a float curve needs a \"name\"");
      return false;
    }
  }
  const std::string interpolation = site.Text(fields, "interpolation", "linear");
  if (interpolation == "step") {
    curve.interpolation = Interpolation::Step;
  } else if (interpolation != "linear") {
    // Unlike the faults around it, this one doesn't reject the curve, which stays linear.
    site.Error("\"interpolation\" should be linear or step");
  }
  // contains comes first because operator[] on a const json object must not be given a missing
  // key.
  const json* keys = fields.contains("keys") ? &fields["keys"] : nullptr;
  if (!keys || !keys->is_array() || keys->empty()) {
    site.Error("\"keys\" should be a list of [time, values...]");
    return false;
  }
  // The time plus the values: 4 numbers for a position key, 5 for a quaternion, 2 for active or
  // float. One bad key rejects the whole curve.
  const std::size_t width = kind->values + 1;
  std::size_t i = 0;
  for (const json& key : *keys) {
    float v[5] = {0, 0, 0, 0, 0};
    bool ok = key.is_array() && key.size() == width;
    for (std::size_t j = 0; ok && j < width; ++j) {
      ok = key[j].is_number();
      if (ok) v[j] = key[j].get<float>();
    }
    if (!ok) {
      site.Error("key " + std::to_string(i) + " should be " + std::to_string(width) + " numbers");
      return false;
    }
    // Only going backwards is refused. Two keys at the same time are allowed and make the value
    // jump there.
    if (!curve.times.empty() && v[0] < curve.times.back()) {
      site.Error("key " + std::to_string(i) + " comes before the key ahead of it");
      return false;
    }
    Vec4 value(v[1], v[2], v[3], v[4]);
    if (property == "rotation") {
      const Quat q = QuatFromEuler(Vec3(v[1], v[2], v[3]));
      value = Vec4(q.x, q.y, q.z, q.w);
    } else if (property == "quaternion") {
      // The file has w last, while the Quat constructor takes it first.
      const Quat q = glm::normalize(Quat(v[4], v[1], v[2], v[3]));
      // Tests the numbers as read and not q, because glm::normalize turns a zero quaternion into
      // the identity, which would pass.
      if (!(glm::length(Vec4(v[1], v[2], v[3], v[4])) > 0.0f)) {
        site.Error("key " + std::to_string(i) + " is not a rotation (all zero)");
        return false;
      }
      value = Vec4(q.x, q.y, q.z, q.w);
    } else if (kind->values == 1) {
      value = Vec4(v[1]);
    }
    curve.times.push_back(v[0]);
    curve.values.push_back(value);
    ++i;
  }
  return true;
}

bool ReadEvent(const json& fields, const TemplateSite& site, AnimationEvent& event) {
  if (!fields.is_object()) {
    site.Error("an event should be an object");
    return false;
  }
  site.OnlyKeys(fields, {"time", "function", "int", "float", "string"});
  // The default of -1 lets a missing time fail the same test as a negative one.
  event.time = site.Float(fields, "time", -1.0f);
  event.functionName = site.Text(fields, "function");
  if (event.time < 0.0f) {
    site.Error("an event needs a \"time\" of 0 or more");
    return false;
  }
  if (event.functionName.empty()) {
    site.Error("an event needs a \"function\"");
    return false;
  }
  event.intParameter = site.Int(fields, "int", 0);
  event.floatParameter = site.Float(fields, "float", 0.0f);
  event.stringParameter = site.Text(fields, "string");
  return true;
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClipReader::Read(const json& description,
                                                         const std::string& file,
                                                         const std::string& name,
                                                         std::vector<std::string>& errors) {
  if (!description.is_object()) {
    errors.push_back(file + ": a clip should be an object");
    return nullptr;
  }
  const TemplateSite site(file, "clip", errors);
  site.OnlyKeys(description, {"name", "length", "wrap", "curves", "events"});
  auto clip = std::make_shared<AnimationClip>();
  clip->name = site.Text(description, "name", name);
  const std::string wrap = site.Text(description, "wrap", "loop");
  if (wrap == "clamp") {
    clip->wrapMode = WrapMode::Clamp;
  } else if (wrap != "loop") {
    site.Error("\"wrap\" should be loop or clamp");
  }
  const bool lengthGiven = description.contains("length");
  clip->length = site.Float(description, "length", 0.0f);
  // A negative length becomes 0, and 0 counts as not given in the call to Finish below. A clip
  // with "length": 0 and its last key at 1.5 ends up 1.5 long.
  if (clip->length < 0.0f) {
    site.Error("\"length\" should be 0 or more");
    clip->length = 0.0f;
  }
  if (description.contains("curves")) {
    const json& curves = description["curves"];
    if (!curves.is_array()) {
      site.Error("\"curves\" should be a list");
    } else {
      std::size_t i = 0;
      for (const json& fields : curves) {
        std::string where = "curve " + std::to_string(i);
        // get<std::string> throws on other types, so the path is added to the error's place only
        // when it is text.
        if (fields.is_object() && fields.contains("path") && fields["path"].is_string())
          where += " (" + fields["path"].get<std::string>() + ")";
        AnimationCurve curve;
        if (ReadCurve(fields, TemplateSite(file, where, errors), curve))
          clip->curves.push_back(std::move(curve));
        // Counts rejected curves as well, so the number in a message is the position in the file.
        ++i;
      }
    }
  }
  if (const auto events = description.find("events"); events != description.end()) {
    if (!events->is_array()) {
      site.Error("\"events\" should be a list");
    } else {
      std::size_t iNext = 0;
      for (const json& itemi : *events) {
        const std::size_t i = iNext++;
        AnimationEvent event;
        if (ReadEvent(itemi, TemplateSite(file, "event " + std::to_string(i), errors), event))
          clip->events.push_back(std::move(event));
      }
    }
  }
  // Must come before the check on events, which needs the final length. A derived length covers
  // the last event, so only a given one can drop any: with length 1, an event at 1.2 goes and one
  // at exactly 1 stays.
  clip->Finish(lengthGiven && clip->length > 0.0f);
  // An event past the end would never be reached: dropped, so the fault is seen once, here.
  std::erase_if(clip->events, [&](const AnimationEvent& e) {
    if (e.time <= clip->length) return false;
    site.Error("event \"" + e.functionName + "\" at " + std::to_string(e.time) +
               " s lies past the clip's end");
    return true;
  });
  return clip;
}

}  // namespace engine
