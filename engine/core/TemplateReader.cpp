#include "engine/core/TemplateReader.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/FileText.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"

namespace engine {

namespace {

using nlohmann::json;

std::map<std::string, TemplateReader::ComponentReader, std::less<>>& Readers() {
  static std::map<std::string, TemplateReader::ComponentReader, std::less<>> readers;
  return readers;
}

const json* Field(const json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  const auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

std::string Quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }

bool ReadFloats(const json& value, float* out, std::size_t count) {
  if (!value.is_array() || value.size() != count) return false;
  for (std::size_t i = 0; i < count; ++i) {
    if (!value[i].is_number()) return false;
    out[i] = value[i].get<float>();
  }
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ParseHexColor(const std::string& text, Vec4& out) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    const int high = HexDigit(text[1 + i * 2]);
    const int low = HexDigit(text[2 + i * 2]);
    if (high < 0 || low < 0) return false;
    channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  out = Vec4(channels[0], channels[1], channels[2], channels[3]);
  return true;
}

void BuildNode(Node& node, const json& description, const TemplateSite& site);

void BuildComponents(Node& node, const json& list, const TemplateSite& site) {
  if (!list.is_array()) {
    site.Error("\"components\" should be a list of objects");
    return;
  }
  for (const json& fields : list) {
    const json* type = Field(fields, "type");
    if (!type || !type->is_string()) {
      site.Error("a component needs a \"type\" text");
      continue;
    }
    const auto reader = Readers().find(type->get<std::string>());
    if (reader == Readers().end()) {
      site.Error("unknown component type \"" + type->get<std::string>() + "\"");
      continue;
    }
    reader->second(node, fields, site);
  }
}

void BuildPoints(Node& node, const json& points, const TemplateSite& site) {
  if (!points.is_object()) {
    site.Error("\"points\" should be an object of name: [x, y, z]");
    return;
  }
  for (const auto& [name, value] : points.items()) {
    float xyz[3];
    if (!ReadFloats(value, xyz, 3)) {
      site.Error("point \"" + name + "\" should be [x, y, z]");
      continue;
    }
    Node& point = Node::Create(name, &node);
    point.transform().SetLocalPosition(Vec3(xyz[0], xyz[1], xyz[2]));
  }
}

void BuildNode(Node& node, const json& description, const TemplateSite& site) {
  if (!description.is_object()) {
    site.Error("a node should be an object");
    return;
  }
  site.OnlyKeys(description, {"name", "position", "rotation", "scale", "tag", "layer", "active",
                              "components", "points", "children"});
  Transform& transform = node.transform();
  transform.SetLocalPosition(site.Vector3(description, "position", Vec3(0.0f)));
  transform.SetLocalEulerAngles(site.Vector3(description, "rotation", Vec3(0.0f)));
  if (const json* scale = Field(description, "scale"); scale && scale->is_number()) {
    transform.SetLocalScale(Vec3(scale->get<float>()));
  } else {
    transform.SetLocalScale(site.Vector3(description, "scale", Vec3(1.0f)));
  }
  if (Field(description, "tag")) node.SetTag(site.Text(description, "tag", node.tag()));
  const int layer = site.Int(description, "layer", node.layer());
  if (layer < 0 || layer > 31) {
    site.Error("\"layer\" should be 0 to 31");
  } else {
    node.SetLayer(layer);
  }
  if (const json* components = Field(description, "components")) {
    BuildComponents(node, *components, site);
  }
  if (const json* points = Field(description, "points")) BuildPoints(node, *points, site);
  if (const json* children = Field(description, "children")) {
    if (!children->is_array()) {
      site.Error("\"children\" should be a list of nodes");
    } else {
      for (const json& child : *children) {
        const json* name = Field(child, "name");
        Node& made =
            Node::Create(name && name->is_string() ? name->get<std::string>() : "Node", &node);
        BuildNode(made, child, site.Child(made.Name()));
      }
    }
  }
  // Inactive last, so components added above saw their node as it will be copied.
  if (!site.Bool(description, "active", true)) node.SetActive(false);
}

}  // namespace

void TemplateSite::Error(std::string_view what) const {
  errors_.push_back(file_ + ": " + nodePath_ + ": " + std::string(what));
}

TemplateSite TemplateSite::Child(std::string_view name) const {
  return TemplateSite(file_, nodePath_ + "/" + std::string(name), errors_, afterBuild_);
}

void TemplateSite::AfterBuild(BuildStep step) const {
  if (!afterBuild_) {
    Error("this reader refers to other nodes, which only a whole template build can resolve");
    return;
  }
  afterBuild_->push_back(std::move(step));
}

float TemplateSite::Float(const json& object, std::string_view key, float fallback) const {
  const json* value = Field(object, key);
  if (!value) return fallback;
  if (!value->is_number()) {
    Error(Quoted(key) + " should be a number");
    return fallback;
  }
  return value->get<float>();
}

int TemplateSite::Int(const json& object, std::string_view key, int fallback) const {
  const json* value = Field(object, key);
  if (!value) return fallback;
  if (!value->is_number_integer()) {
    Error(Quoted(key) + " should be a whole number");
    return fallback;
  }
  return value->get<int>();
}

bool TemplateSite::Bool(const json& object, std::string_view key, bool fallback) const {
  const json* value = Field(object, key);
  if (!value) return fallback;
  if (!value->is_boolean()) {
    Error(Quoted(key) + " should be true or false");
    return fallback;
  }
  return value->get<bool>();
}

std::string TemplateSite::Text(const json& object, std::string_view key,
                               std::string_view fallback) const {
  const json* value = Field(object, key);
  if (!value) return std::string(fallback);
  if (!value->is_string()) {
    Error(Quoted(key) + " should be a text");
    return std::string(fallback);
  }
  return value->get<std::string>();
}

Vec2 TemplateSite::Vector2(const json& object, std::string_view key, Vec2 fallback) const {
  const json* value = Field(object, key);
  if (!value) return fallback;
  float xy[2];
  if (!ReadFloats(*value, xy, 2)) {
    Error(Quoted(key) + " should be [x, y]");
    return fallback;
  }
  return Vec2(xy[0], xy[1]);
}

Vec3 TemplateSite::Vector3(const json& object, std::string_view key, Vec3 fallback) const {
  const json* value = Field(object, key);
  if (!value) return fallback;
  float xyz[3];
  if (!ReadFloats(*value, xyz, 3)) {
    Error(Quoted(key) + " should be [x, y, z]");
    return fallback;
  }
  return Vec3(xyz[0], xyz[1], xyz[2]);
}

Vec4 TemplateSite::ColorRgba(const json& object, std::string_view key, Vec4 fallback) const {
  const json* value = Field(object, key);
  if (!value) return fallback;
  Vec4 color = fallback;
  if (value->is_string() && ParseHexColor(value->get<std::string>(), color)) return color;
  float channels[4] = {255.0f, 255.0f, 255.0f, 255.0f};
  if (value->is_array() && (ReadFloats(*value, channels, 3) || ReadFloats(*value, channels, 4))) {
    return Vec4(channels[0], channels[1], channels[2], channels[3]) / 255.0f;
  }
  Error(Quoted(key) + " should be \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a] in 0..255");
  return fallback;
}

void TemplateSite::OnlyKeys(const json& object,
                            std::initializer_list<std::string_view> known) const {
  if (!object.is_object()) return;
  for (const auto& [key, value] : object.items()) {
    if (std::find(known.begin(), known.end(), key) == known.end()) {
      Error("unexpected key \"" + key + "\"");
    }
  }
}

void TemplateReader::RegisterComponent(std::string type, ComponentReader reader) {
  Readers()[std::move(type)] = std::move(reader);
}

bool TemplateReader::HasComponent(std::string_view type) {
  return Readers().find(type) != Readers().end();
}

std::vector<std::string> TemplateReader::Build(Node& root, const json& description,
                                               const std::string& file) {
  std::vector<std::string> errors;
  if (const json* name = Field(description, "name"); name && name->is_string()) {
    root.SetName(name->get<std::string>());
  }
  std::vector<TemplateSite::BuildStep> afterBuild;
  BuildNode(root, description, TemplateSite(file, root.Name(), errors, &afterBuild));
  // By index: a step may add another.
  for (std::size_t i = 0; i < afterBuild.size(); ++i) {
    const TemplateSite::BuildStep step = afterBuild[i];
    step(root);
  }
  for (const std::string& error : errors) LogWarning("Template ", error);
  return errors;
}

std::vector<std::string> TemplateReader::BuildFile(Node& root, const std::filesystem::path& file) {
  const std::optional<std::string> text = ReadFileText(file);
  if (!text) {
    const std::string error = file.string() + ": the file cannot be read";
    LogWarning("Template ", error);
    return {error};
  }
  const json description = json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (description.is_discarded()) {
    const std::string error = file.string() + ": not valid JSON";
    LogWarning("Template ", error);
    return {error};
  }
  return Build(root, description, file.string());
}

std::vector<std::string> TemplateReader::RegisterFolder(Resources& resources,
                                                        const std::filesystem::path& folder) {
  std::vector<std::string> paths;
  std::error_code error;
  std::filesystem::recursive_directory_iterator it(folder, error), end;
  if (error) {
    LogWarning("The template folder ", folder.string(), " cannot be read: ", error.message());
    return paths;
  }
  for (; it != end; it.increment(error)) {
    if (error) break;
    if (!it->is_regular_file() || it->path().extension() != ".json") continue;
    std::filesystem::path relative = std::filesystem::relative(it->path(), folder);
    relative.replace_extension();
    const std::string path = relative.generic_string();
    const std::filesystem::path file = it->path();
    resources.Register(path, [file](Node& root) { BuildFile(root, file); });
    paths.push_back(path);
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

}  // namespace engine
