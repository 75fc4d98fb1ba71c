#pragma once
// Templates as files: assets/templates/<path>.json describes a tree of named nodes with their
// transforms and components, and is registered with Resources under <path>. A file is read when
// the template is first used; every fault is reported as "<file>: <node path>: <what was
// expected>" and the rest of the tree is still built, so a bad file never stops the game.
//
// A node is an object with these keys, all optional:
//   "name"        text (the root takes the template's file name when it has none)
//   "position"    [x, y, z]          "rotation"  [x, y, z] Euler degrees    "scale"  [x, y, z] or s
//   "tag"         text               "layer"     0..31                     "active" true/false
//   "components"  [{"type": "<Type>", ...fields of that type}]
//   "points"      {"<name>": [x, y, z]}   empty child nodes marking named places
//   "children"    [node, ...]
// Component types are registered by the modules that own them (RegisterComponent).
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

namespace engine {

class Node;
class Resources;

// Where a reader is in a file, so its complaints say which file and node they are about.
class TemplateSite {
 public:
  // A step run once the whole tree is built, given the template's root.
  using BuildStep = std::function<void(Node& root)>;

  TemplateSite(std::string file, std::string nodePath, std::vector<std::string>& errors,
               std::vector<BuildStep>* afterBuild = nullptr)
      : file_(std::move(file)),
        nodePath_(std::move(nodePath)),
        errors_(errors),
        afterBuild_(afterBuild) {}

  void Error(std::string_view what) const;
  const std::string& file() const { return file_; }
  const std::string& nodePath() const { return nodePath_; }
  TemplateSite Child(std::string_view name) const;

  // For readers that refer to other nodes of the template (bones, targets), which may not be
  // built yet when the reader runs. Steps run in the order given; the site may be kept to
  // complain from them.
  void AfterBuild(BuildStep step) const;

  // Typed reads of an object's optional key: the fallback when absent, a complaint and the
  // fallback when present with the wrong shape.
  float Float(const nlohmann::json& object, std::string_view key, float fallback) const;
  int Int(const nlohmann::json& object, std::string_view key, int fallback) const;
  bool Bool(const nlohmann::json& object, std::string_view key, bool fallback) const;
  std::string Text(const nlohmann::json& object, std::string_view key,
                   std::string_view fallback = {}) const;
  Vec2 Vector2(const nlohmann::json& object, std::string_view key, Vec2 fallback) const;
  Vec3 Vector3(const nlohmann::json& object, std::string_view key, Vec3 fallback) const;
  // "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] in 0..255; as RGBA floats in 0..1.
  Vec4 ColorRgba(const nlohmann::json& object, std::string_view key, Vec4 fallback) const;
  // Complains about every key of object not in known.
  void OnlyKeys(const nlohmann::json& object, std::initializer_list<std::string_view> known) const;

 private:
  std::string file_;
  std::string nodePath_;
  std::vector<std::string>& errors_;
  std::vector<BuildStep>* afterBuild_;
};

class TemplateReader {
 public:
  using ComponentReader =
      std::function<void(Node& node, const nlohmann::json& fields, const TemplateSite& site)>;

  // Teaches the reader a component type; a later registration of the same type replaces it.
  static void RegisterComponent(std::string type, ComponentReader reader);
  static bool HasComponent(std::string_view type);

  // Registers every .json file below folder under its path relative to folder, without the
  // extension ("props/lamp.json" -> "props/lamp"). Returns the paths registered.
  static std::vector<std::string> RegisterFolder(Resources& resources,
                                                 const std::filesystem::path& folder);

  // Builds the described tree onto root. Returns the complaints (also logged as warnings).
  static std::vector<std::string> Build(Node& root, const nlohmann::json& description,
                                        const std::string& file);
  // Reads and builds a file; a file that cannot be read or parsed is one complaint.
  static std::vector<std::string> BuildFile(Node& root, const std::filesystem::path& file);
};

}  // namespace engine
