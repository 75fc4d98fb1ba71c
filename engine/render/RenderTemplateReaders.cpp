/*
 * Builds render components on a node from the JSON fields of a template: meshes, skinned meshes,
 * sprites, lines, particles, cameras and lights. RegisterRenderTemplateReaders hands
 * TemplateReader one function per component type, and each of them checks the keys, adds the
 * component and then sets it from the fields. Bad values are reported through the TemplateSite,
 * and reading goes on with a fallback or without that part. Meshes and materials are shared
 * through static caches of weak pointers that take no lock, so templates have to be read on one
 * thread at a time. Bones are bound in a callback after the build, when their nodes exist.
 */
#include "engine/render/RenderTemplateReaders.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Node.h"
#include "engine/core/TemplateReader.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

using nlohmann::json;

constexpr Color kWhite{255, 255, 255, 255};

// Gives null both when object is not a JSON object and when the key is absent, so callers need one
// test. A key holding a JSON null still gives a pointer, to that null value. The pointer leads
// into object and lasts no longer than it does.
const json* Field(const json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  const auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// For a count of 2, [1, 2] passes while [1, 2, 3] and [1, "2"] do not. After it, indexing up to
// count and get<float> on the elements cannot fail.
bool IsNumberList(const json& value, std::size_t count) {
  return value.is_array() && value.size() == count &&
         std::all_of(value.begin(), value.end(), [](const json& v) { return v.is_number(); });
}

// The fallback goes to floats and the result comes back from them, because site.ColorRgba works on
// float channels.
Color ReadColor(const TemplateSite& site, const json& object, std::string_view key,
                Color fallback) {
  return Color::FromFloat(site.ColorRgba(object, key, fallback.ToFloat()));
}

// Reports a value of 0 or below and returns the fallback in its place. NaN fails the comparison
// and is refused as well. The fallback itself is not checked, so pass one that keeps the rule.
float PositiveFloat(const TemplateSite& site, const json& object, std::string_view key,
                    float fallback) {
  const float value = site.Float(object, key, fallback);
  if (value > 0.0f) return value;
  site.Error(Quoted(key) + " should be above 0");
  return fallback;
}

// Unlike PositiveFloat this lets 0 through, for values where none at all has a meaning, such as an
// emission rate.
float NonNegativeFloat(const TemplateSite& site, const json& object, std::string_view key,
                       float fallback) {
  const float value = site.Float(object, key, fallback);
  if (value >= 0.0f) return value;
  site.Error(Quoted(key) + " should be 0 or more");
  return fallback;
}

// Does not clamp: with a least of 3 and a fallback of 16, a value of 2 gives an error and 16, not
// 3.
int IntAtLeast(const TemplateSite& site, const json& object, std::string_view key, int fallback,
               int least) {
  const int value = site.Int(object, key, fallback);
  if (value >= least) return value;
  site.Error(Quoted(key) + " should be at least " + std::to_string(least));
  return fallback;
}

// V is Vec2 or Vec3, told apart by its length at compile time, so only the matching site call is
// compiled. One bad side discards the whole value: [2, 0, 1] gives the fallback, not a mix of the
// two.
template <typename V>
V PositiveSides(const TemplateSite& site, const json& object, std::string_view key, V fallback) {
  V value;
  if constexpr (V::length() == 3) {
    value = site.Vector3(object, key, fallback);
  } else {
    value = site.Vector2(object, key, fallback);
  }
  for (int i = 0; i < V::length(); ++i) {
    // Written as a negation so that NaN, for which every such comparison is false, is refused too.
    if (!(value[i] > 0.0f)) {
      site.Error(Quoted(key) + " should have every side above 0");
      return fallback;
    }
  }
  return value;
}

// A node's "scale" form: one number or [x, y, z].
Vec3 ReadScale(const TemplateSite& site, const json& object) {
  // A scale of 0.5 becomes (0.5, 0.5, 0.5). Any other form, or no scale at all, goes through
  // Vector3 with (1, 1, 1) as the fallback.
  if (const json* scale = Field(object, "scale"); scale && scale->is_number()) {
    return Vec3(scale->get<float>());
  }
  return site.Vector3(object, "scale", Vec3(1.0f));
}

// All or nothing: one entry that is not a string gives an error and an empty list, which callers
// cannot tell from an absent key. The order of the names is kept, as a bone's place in the list is
// its index.
std::vector<std::string> ReadNames(const TemplateSite& site, const json& object,
                                   std::string_view key) {
  std::vector<std::string> names;
  const json* list = Field(object, key);
  if (!list) return names;
  if (!list->is_array() ||
      !std::all_of(list->begin(), list->end(), [](const json& v) { return v.is_string(); })) {
    site.Error(Quoted(key) + " should be a list of names");
    return names;
  }
  for (const json& name : *list) names.push_back(name.get<std::string>());
  return names;
}

// ---- meshes ---------------------------------------------------------------------------------

// Meshes of one description are one mesh, for as long as something draws it.
std::shared_ptr<Mesh> SharedMesh(const std::string& key, const std::function<Mesh()>& make) {
  // Weak pointers keep the cache from owning the meshes. On a hit make is not called, so the key
  // has to hold everything the mesh depends on; two shapes under one key would both get the first
  // one.
  static std::map<std::string, std::weak_ptr<Mesh>, std::less<>> cache;
  if (const auto found = cache.find(key); found != cache.end()) {
    // lock tests and takes ownership in one step. An expired entry falls through and the mesh is
    // made again.
    if (auto mesh = found->second.lock()) return mesh;
  }
  // Dead entries are swept only on a miss, which keeps a hit down to one lookup and the map from
  // growing with meshes no longer in use.
  std::erase_if(cache, [](const auto& entry) { return entry.second.expired(); });
  auto mesh = std::make_shared<Mesh>(make());
  // The map takes just a weak pointer, so the returned shared_ptr is the only owner and the caller
  // has to keep it.
  cache[key] = mesh;
  return mesh;
}

// Used only in error texts. The chain of names in ReadMesh does not look here, so a new primitive
// has to be added in both places.
constexpr std::string_view kPrimitiveList =
    "box, roundedBox, cylinder, cone, sphere, capsule, plane, quad or extrusion";

// The mesh of a description, or none (with a complaint) when it names no primitive.
std::shared_ptr<Mesh> ReadMesh(const json& description, const TemplateSite& site) {
  if (!description.is_object()) {
    site.Error("a mesh should be an object with a \"primitive\"");
    return nullptr;
  }
  if (!Field(description, "primitive")) {
    site.Error("a mesh needs a \"primitive\": " + std::string(kPrimitiveList));
    return nullptr;
  }
  const std::string primitive = site.Text(description, "primitive");
  // Colour and flat shading apply to every primitive, which is why each OnlyKeys list below
  // repeats both keys.
  const MeshStyle style{ReadColor(site, description, "color", kWhite),
                        site.Bool(description, "flat", false)};
  const json& d = description;
  // Each branch checks its parameters at once and captures the results by value. Errors are thus
  // reported on every use of a description, while the mesh itself is built only when the cache has
  // none.
  std::function<Mesh()> make;
  if (primitive == "box") {
    site.OnlyKeys(d, {"primitive", "color", "flat", "size"});
    const Vec3 size = PositiveSides(site, d, "size", Vec3(1.0f));
    make = [=] { return MeshBuilder::Box(size, style); };
  } else if (primitive == "roundedBox") {
    site.OnlyKeys(d, {"primitive", "color", "flat", "size", "radius", "segments"});
    const Vec3 size = PositiveSides(site, d, "size", Vec3(1.0f));
    // A radius of 0 is accepted here, while the cylinder, cone, sphere and capsule need one above
    // 0.
    const float radius = NonNegativeFloat(site, d, "radius", 0.1f);
    const int segments = IntAtLeast(site, d, "segments", 4, 1);
    make = [=] { return MeshBuilder::RoundedBox(size, radius, segments, style); };
  } else if (primitive == "cylinder" || primitive == "cone") {
    site.OnlyKeys(d, {"primitive", "color", "flat", "radius", "height", "segments"});
    const float radius = PositiveFloat(site, d, "radius", 0.5f);
    const float height = PositiveFloat(site, d, "height", 1.0f);
    // Three is the fewest sides that go around an area. Cylinder and cone take the same keys and
    // defaults and differ only in the builder that is called.
    const int segments = IntAtLeast(site, d, "segments", 16, 3);
    const bool cone = primitive == "cone";
    make = [=] {
      return cone ? MeshBuilder::Cone(radius, height, segments, style)
                  : MeshBuilder::Cylinder(radius, height, segments, style);
    };
  } else if (primitive == "sphere") {
    site.OnlyKeys(d, {"primitive", "color", "flat", "radius", "segments", "rings"});
    const float radius = PositiveFloat(site, d, "radius", 0.5f);
    const int segments = IntAtLeast(site, d, "segments", 16, 3);
    const int rings = IntAtLeast(site, d, "rings", 12, 2);
    make = [=] { return MeshBuilder::Sphere(radius, segments, rings, style); };
  } else if (primitive == "capsule") {
    site.OnlyKeys(d, {"primitive", "color", "flat", "radius", "height", "segments", "rings"});
    const float radius = PositiveFloat(site, d, "radius", 0.5f);
    const float height = PositiveFloat(site, d, "height", 2.0f);
    const int segments = IntAtLeast(site, d, "segments", 16, 3);
    const int rings = IntAtLeast(site, d, "rings", 4, 1);
    make = [=] { return MeshBuilder::Capsule(radius, height, segments, rings, style); };
  } else if (primitive == "plane") {
    site.OnlyKeys(d, {"primitive", "color", "flat", "size", "subdivisions"});
    const Vec2 size = PositiveSides(site, d, "size", Vec2(1.0f));
    // "subdivisions": 4 gives 4 cells both ways and [4, 2] gives 4 along x and 2 along z. A bad
    // value is reported and leaves 1 x 1.
    int cellsX = 1, cellsZ = 1;
    if (const json* cells = Field(d, "subdivisions")) {
      // The JSON library stores 4.0 as a floating-point number, so it is refused although its
      // value is whole.
      const auto whole = [](const json& v) { return v.is_number_integer() && v.get<int>() >= 1; };
      if (whole(*cells)) {
        cellsX = cellsZ = cells->get<int>();
      } else if (cells->is_array() && cells->size() == 2 && whole((*cells)[0]) &&
                 whole((*cells)[1])) {
        cellsX = (*cells)[0].get<int>();
        cellsZ = (*cells)[1].get<int>();
      } else {
        site.Error("\"subdivisions\" should be a whole number from 1, or [x, z] of them");
      }
    }
    make = [=] { return MeshBuilder::Plane(size, cellsX, cellsZ, style); };
  } else if (primitive == "quad") {
    site.OnlyKeys(d, {"primitive", "color", "flat", "size"});
    const Vec2 size = PositiveSides(site, d, "size", Vec2(1.0f));
    make = [=] { return MeshBuilder::Quad(size, style); };
  } else if (primitive == "extrusion") {
    site.OnlyKeys(d, {"primitive", "color", "flat", "outline", "depth"});
    const float depth = PositiveFloat(site, d, "depth", 1.0f);
    std::vector<Vec2> outline;
    const json* points = Field(d, "outline");
    // There is no default outline, so a missing or malformed one ends the reading here. Whether
    // the points enclose an area shows only in the built mesh, which is checked at the end.
    if (!points || !points->is_array() ||
        !std::all_of(points->begin(), points->end(),
                     [](const json& p) { return IsNumberList(p, 2); })) {
      site.Error("an extrusion needs an \"outline\" of [[x, y], ...]");
      return nullptr;
    }
    for (const json& p : *points) outline.emplace_back(p[0].get<float>(), p[1].get<float>());
    make = [=] { return MeshBuilder::Extrusion(outline, depth, style); };
  } else {
    site.Error("\"primitive\" should be " + std::string(kPrimitiveList));
    return nullptr;
  }
  // The dumped text is the identity of the mesh. The JSON library keeps object keys sorted, so the
  // order in the file does not matter, but a box that spells out the default size and one that
  // leaves it out are two meshes. The "mesh " prefix keeps these apart from the skinned meshes,
  // which share the cache under "parts " and "whole " keys.
  std::shared_ptr<Mesh> mesh = SharedMesh("mesh " + description.dump(), [&] {
    Mesh made = make();
    made.name = primitive;
    return made;
  });
  // Checked on every use, as the mesh may come from the cache.
  if (mesh->positions.empty()) {
    // The error does not stop the reading: the empty mesh is returned like any other, and callers
    // see no null for it.
    site.Error("the " + primitive +
               "'s \"outline\" should have 3 distinct points or more around an area, without "
               "crossing itself");
  }
  return mesh;
}

// ---- materials ------------------------------------------------------------------------------

std::shared_ptr<Material> DefaultMeshMaterial() {
  // Held weakly, so the material goes away with its last user and a new one is made when next
  // needed. Renderers alive at the same time hold the same object, and a change made through one
  // shows on all of them.
  static std::weak_ptr<Material> shared;
  if (auto existing = shared.lock()) return existing;
  auto material = std::make_shared<Material>(ShaderKind::Lit);
  material->name = "Default";
  shared = material;
  return material;
}

// The description is kept so that a later use of the same name can be compared with the one that
// made the material.
struct NamedMaterial {
  std::weak_ptr<Material> material;
  json description;
};

// By file and name, for as long as something draws the material.
std::map<std::string, NamedMaterial, std::less<>>& NamedMaterials() {
  static std::map<std::string, NamedMaterial, std::less<>> named;
  return named;
}

// The error text in ReadMaterial lists these names by hand, so a shader added here has to be added
// there as well.
constexpr std::pair<std::string_view, ShaderKind> kShaders[] = {
    {"lit", ShaderKind::Lit},           {"unlit", ShaderKind::Unlit},
    {"sprite", ShaderKind::Sprite},     {"outline", ShaderKind::Outline},
    {"cutLevel", ShaderKind::CutLevel},
};

// An absent field and one of the wrong kind both give null, but only the second is reported.
// Callers can simply skip the field on null.
const json* ObjectField(const TemplateSite& site, const json& object, std::string_view key,
                        std::string_view shape) {
  const json* value = Field(object, key);
  if (value && !value->is_object()) {
    site.Error(Quoted(key) + " should be an object of " + std::string(shape));
    return nullptr;
  }
  return value;
}

// Returns a material in every case: the shared default when the description is not an object, a
// live one of the same name, or a new one. Bad fields are reported one by one and the rest still
// apply.
std::shared_ptr<Material> ReadMaterial(const json& description, const TemplateSite& site) {
  if (!description.is_object()) {
    site.Error("a material should be an object");
    return DefaultMeshMaterial();
  }
  site.OnlyKeys(description, {"shader", "color", "transparent", "renderQueue", "floats", "vectors",
                              "colors", "name"});
  const std::string name = site.Text(description, "name");
  // The file is part of the key, so "wood" in two template files is two materials. The newline
  // keeps file and name from running together.
  const std::string key = site.file() + "\n" + name;
  if (!name.empty()) {
    if (const auto found = NamedMaterials().find(key); found != NamedMaterials().end()) {
      if (auto existing = found->second.material.lock()) {
        // A size of 1 is the name alone, a plain reference to the earlier material. With more keys
        // the whole description has to equal the first one; a difference is reported, but the
        // first material is still returned.
        if (description.size() > 1 && description != found->second.description) {
          site.Error("material " + Quoted(name) +
                     " is described differently earlier in this file; the first one is used");
        }
        return existing;
      }
    }
  }

  auto material = std::make_shared<Material>();
  material->name = name;
  if (Field(description, "shader")) {
    const std::string shader = site.Text(description, "shader");
    const auto* found = std::find_if(std::begin(kShaders), std::end(kShaders),
                                     [&](const auto& entry) { return entry.first == shader; });
    // An unknown name leaves the shader that Material's constructor chose.
    if (found == std::end(kShaders)) {
      site.Error("\"shader\" should be lit, unlit, sprite, outline or cutLevel");
    } else {
      material->shader = found->second;
    }
  }
  material->color = ReadColor(site, description, "color", kWhite);
  material->transparent = site.Bool(description, "transparent", false);
  material->renderQueue = site.Int(description, "renderQueue", 0);
  if (const json* floats = ObjectField(site, description, "floats", "name: number")) {
    // A bad entry is reported and skipped without losing the others. The vectors below are handled
    // in the same way.
    for (const auto& [k, v] : floats->items()) {
      if (v.is_number()) {
        material->SetFloat(k, v.get<float>());
      } else {
        site.Error("\"floats\": " + Quoted(k) + " should be a number");
      }
    }
  }
  if (const json* vectors = ObjectField(site, description, "vectors", "name: [x, y, z, w]")) {
    for (const auto& [k, v] : vectors->items()) {
      if (IsNumberList(v, 4)) {
        material->SetVector(
            k, Vec4(v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()));
      } else {
        site.Error("\"vectors\": " + Quoted(k) + " should be [x, y, z, w]");
      }
    }
  }
  if (const json* colors = ObjectField(site, description, "colors", "name: colour")) {
    for (const auto& [k, v] : colors->items()) {
      // ReadColor looks a colour up by its key, so it gets the enclosing object and k rather than
      // the entry itself, with white as the fallback.
      material->SetColor(k, ReadColor(site, *colors, k, kWhite));
    }
  }

  if (!name.empty()) {
    // Sweeps the materials nobody uses any more, along with their descriptions. The new material
    // is not yet in the map and is held by the local pointer.
    std::erase_if(NamedMaterials(),
                  [](const auto& entry) { return entry.second.material.expired(); });
    // Stored only once it is completely set up. Unnamed materials never get here, so each unnamed
    // description makes a material of its own.
    NamedMaterials()[key] = NamedMaterial{material, description};
  }
  return material;
}

// "material" and "sortingOrder"; meshes (which have a fallback material) take "extraMaterials".
void ReadRenderable(Renderable& renderable, const json& fields, const TemplateSite& site,
                    std::shared_ptr<Material> fallback) {
  // Noted before std::move empties fallback below. Testing fallback itself at "extraMaterials"
  // would skip the list for a mesh that gives no "material".
  const bool meshKind = fallback != nullptr;
  if (const json* material = Field(fields, "material")) {
    renderable.SetMaterial(ReadMaterial(*material, site));
  } else if (fallback) {
    renderable.SetMaterial(std::move(fallback));
  }
  const json* extras = meshKind ? Field(fields, "extraMaterials") : nullptr;
  if (extras) {
    if (!extras->is_array()) {
      site.Error("\"extraMaterials\" should be a list of materials");
    } else {
      std::vector<std::shared_ptr<Material>> materials;
      for (const json& extra : *extras) materials.push_back(ReadMaterial(extra, site));
      renderable.SetExtraMaterials(std::move(materials));
    }
  }
  // Without the field the component keeps the order it already has.
  renderable.SetSortingOrder(site.Int(fields, "sortingOrder", renderable.sortingOrder()));
}

// ---- component readers ----------------------------------------------------------------------

void ReadMeshRenderer(Node& node, const json& fields, const TemplateSite& site) {
  site.OnlyKeys(fields, {"type", "mesh", "material", "extraMaterials", "static", "sortingOrder"});
  MeshRenderer& renderer = node.AddComponent<MeshRenderer>();
  if (const json* mesh = Field(fields, "mesh")) {
    renderer.SetMesh(ReadMesh(*mesh, site));
  } else {
    site.Error("a MeshRenderer needs a \"mesh\"");
  }
  // The default is fetched even when "material" is given, and is then simply dropped.
  ReadRenderable(renderer, fields, site, DefaultMeshMaterial());
  renderer.SetStatic(site.Bool(fields, "static", false));
}

// Every vertex of a part weighs wholly on the part's bone.
std::shared_ptr<Mesh> RigidlySkinned(const std::string& key,
                                     std::span<const std::pair<MeshPart, std::uint8_t>> parts) {
  // The lambda runs before SharedMesh returns, if it runs at all, so capturing parts by reference
  // is enough. The key has to describe the parts and their bones in full.
  return SharedMesh(key, [&] {
    std::vector<MeshPart> pieces;
    for (const auto& [part, bone] : parts) pieces.push_back(part);
    Mesh merged = MeshBuilder::Merge(pieces);
    merged.name = "Skinned";
    // Relies on Merge keeping the vertices in the order of the pieces. Parts of 8 and 24 vertices
    // add 8 entries for the first part's bone and then 24 for the second's, so that entry i
    // belongs to vertex i.
    for (const auto& [part, bone] : parts) {
      const std::size_t count = part.mesh->positions.size();
      // The three spare slots name bone 0, but their weights of 0 in the next line cancel them.
      merged.boneIndices.insert(merged.boneIndices.end(), count, {bone, 0, 0, 0});
      merged.boneWeights.insert(merged.boneWeights.end(), count, Vec4(1, 0, 0, 0));
    }
    return merged;
  });
}

// Clamps where a bare cast would wrap: 256 becomes 255, not 0. BindTemplateBones separately
// refuses a list longer than kMaxBones.
std::uint8_t BoneIndex(std::size_t index) {
  return static_cast<std::uint8_t>(std::min<std::size_t>(index, 255));
}

// The mesh of "parts"; bones a part names that "bones" did not give are added when bones was
// empty to begin with.
std::shared_ptr<Mesh> ReadRigidParts(const json& list, std::vector<std::string>& bones,
                                     const TemplateSite& site) {
  if (!list.is_array() || list.empty()) {
    site.Error("\"parts\" should be a list of meshes");
    return nullptr;
  }
  // Noted before the loop, which may itself add names to bones. Asking later would take a list
  // gathered from the parts for one that was given.
  const bool bonesGiven = !bones.empty();
  // MeshPart holds a bare pointer and the cache only a weak one, so this list keeps the meshes
  // alive until they are merged.
  std::vector<std::shared_ptr<Mesh>> keep;
  std::vector<std::pair<MeshPart, std::uint8_t>> parts;
  for (const json& part : list) {
    if (!part.is_object()) {
      site.Error("a part should be an object with a \"primitive\"");
      continue;
    }
    json shape = part;
    // Taken off a copy, because ReadMesh accepts only the keys of a shape. It also lets the same
    // shape in two places share one cached mesh.
    for (const char* placement : {"position", "rotation", "scale", "bone"}) shape.erase(placement);
    std::shared_ptr<Mesh> mesh = ReadMesh(shape, site);
    // The rightmost factor acts first: scale, then rotation, then translation. With a scale of 2,
    // no rotation and a position of (1, 0, 0), the point (1, 0, 0) goes to (3, 0, 0).
    const Mat4 transform =
        glm::translate(Mat4(1.0f), site.Vector3(part, "position", Vec3(0.0f))) *
        glm::mat4_cast(QuatFromEuler(site.Vector3(part, "rotation", Vec3(0.0f)))) *
        glm::scale(Mat4(1.0f), ReadScale(site, part));
    const std::string bone = site.Text(part, "bone");
    // A part that names no bone hangs on bone 0. That is an error only when "bones" was not given.
    std::size_t index = 0;
    if (bone.empty()) {
      if (!bonesGiven) site.Error("a part needs a \"bone\" when \"bones\" is not given");
    } else {
      // find gives end for an unknown name, which makes index equal to bones.size(). Without a
      // given list, parts on torso, arm and torso get 0, 1 and 0.
      index = static_cast<std::size_t>(std::find(bones.begin(), bones.end(), bone) - bones.begin());
      if (index == bones.size()) {
        if (bonesGiven) {
          site.Error("the part's bone " + Quoted(bone) + " is not one of \"bones\"");
          index = 0;
        } else {
          // index is already the old size, which is the place the new name takes.
          bones.push_back(bone);
        }
      }
    }
    // Tested only after the bone, so a part with a bad mesh still has its bone checked, and still
    // adds it to a gathered list.
    if (!mesh) continue;
    parts.emplace_back(MeshPart{mesh.get(), transform, kWhite}, BoneIndex(index));
    keep.push_back(std::move(mesh));
  }
  if (parts.empty()) return nullptr;
  // The bones belong in the key because the mesh stores indices: the same parts under a reordered
  // list need other numbers. The list is complete only now, after the loop.
  return RigidlySkinned("parts " + json{{"parts", list}, {"bones", bones}}.dump(), parts);
}

// Climbs from a, starting with a itself, to the nearest node that is b or lies above b. With a
// under b it gives b, and for two siblings their parent. If nothing on the way up holds b, the
// result is the top of a's tree.
Node& CommonAncestor(Node& a, Node& b) {
  for (Node* n = &a; n; n = n->parent()) {
    if (n == &b || b.IsChildOf(*n)) return *n;
  }
  return a.root();
}

// Runs once the template is built. It looks the bones up under boneRoot, binds them by name from a
// wider node, and then checks that both searches chose the same nodes.
void BindTemplateBones(Node& root, Node& node, SkinnedMeshRenderer& skin,
                       const std::vector<std::string>& bones, const std::string& boneRoot,
                       const TemplateSite& site) {
  // An empty boneRoot means the search covers the whole template.
  Node* under = boneRoot.empty() ? &root : root.Find(boneRoot);
  if (!under) {
    site.Error("\"boneRoot\" " + Quoted(boneRoot) + " is not a node of this template");
    return;
  }
  if (bones.size() > SkinnedMeshRenderer::kMaxBones) {
    site.Error(std::to_string(bones.size()) + " bones is more than the " +
               std::to_string(SkinnedMeshRenderer::kMaxBones) + " a skinned mesh can have");
    return;
  }
  std::vector<Node*> found;
  for (const std::string& name : bones) {
    // The first of a name, depth first, as SkinnedMeshRenderer::BindBones finds it.
    found.push_back(under->FindInTree(name));
    if (!found.back()) {
      site.Error("no bone " + Quoted(name) + " below " +
                 (boneRoot.empty() ? std::string("the template's root") : Quoted(boneRoot)));
    }
  }
  // found holds a null for each missing name, so it stays in step with bones, and every missing
  // bone has been reported before this gives up.
  if (std::find(found.begin(), found.end(), nullptr) != found.end()) return;
  // Bound by name from an ancestor of the renderer, so copies of the template find their own
  // bones; a name used again nearer that ancestor would be taken instead.
  if (!skin.BindBones(CommonAncestor(node, *under), bones)) {
    site.Error("the bones could not be bound (see the log)");
    return;
  }
  // The binding may start higher up than boneRoot. If a "hand" outside boneRoot comes earlier
  // depth first than the one inside, BindBones takes the outer one, and the comparison shows it.
  for (std::size_t i = 0; i < bones.size(); ++i) {
    if (skin.bone(i) != found[i]) {
      site.Error("bone " + Quoted(bones[i]) + " is also the name of " + skin.bone(i)->Path() +
                 ", which is found first; give the bones names of their own");
    }
  }
}

void ReadSkinnedMeshRenderer(Node& node, const json& fields, const TemplateSite& site) {
  site.OnlyKeys(fields, {"type", "mesh", "parts", "bones", "boneRoot", "material", "extraMaterials",
                         "sortingOrder"});
  SkinnedMeshRenderer& skin = node.AddComponent<SkinnedMeshRenderer>();
  ReadRenderable(skin, fields, site, DefaultMeshMaterial());
  // Stays empty when the key is absent. ReadRigidParts may then fill it with the names its parts
  // use, so it is read before the mesh and used for binding after it.
  std::vector<std::string> bones = ReadNames(site, fields, "bones");
  const json* mesh = Field(fields, "mesh");
  const json* parts = Field(fields, "parts");
  if (mesh && parts) {
    site.Error("a SkinnedMeshRenderer takes \"mesh\" or \"parts\", not both; \"parts\" is used");
  }
  if (parts) {
    skin.SetMesh(ReadRigidParts(*parts, bones, site));
  } else if (mesh) {
    // A single mesh has no place to name a bone, so unlike "parts" it cannot make up for a missing
    // list.
    if (bones.empty()) {
      site.Error("a SkinnedMeshRenderer with a \"mesh\" needs \"bones\"");
      return;
    }
    if (std::shared_ptr<Mesh> shape = ReadMesh(*mesh, site)) {
      // All vertices go on index 0, the first of "bones". Further names are still bound but move
      // nothing.
      const std::pair<MeshPart, std::uint8_t> whole{MeshPart{shape.get()}, 0};
      // The "whole " prefix sets this apart from the unskinned mesh that ReadMesh caches for the
      // same description; sharing a key would hand out a mesh without bone data.
      skin.SetMesh(RigidlySkinned("whole " + mesh->dump(), {&whole, 1}));
    }
  } else {
    site.Error("a SkinnedMeshRenderer needs a \"mesh\" or \"parts\"");
    return;
  }
  // Reached with no names when no part gave a bone; there is nothing to bind then.
  if (bones.empty()) return;
  const std::string boneRoot = site.Text(fields, "boneRoot");
  // The bones may be built after this node (below it, or in a later branch).
  site.AfterBuild([site, &node, &skin, bones, boneRoot](Node& root) {
    BindTemplateBones(root, node, skin, bones, boneRoot, site);
  });
}

// One lookup for the whole program, empty until SetTemplateSpriteLookup assigns through the
// reference. Being a function's static, it is built on first use.
TemplateSpriteLookup& SpriteLookup() {
  static TemplateSpriteLookup lookup;
  return lookup;
}

void ReadSpriteRenderer(Node& node, const json& fields, const TemplateSite& site) {
  site.OnlyKeys(fields,
                {"type", "sprite", "pixelsPerUnit", "color", "flipX", "flipY", "sortingOrder"});
  SpriteRenderer& renderer = node.AddComponent<SpriteRenderer>();
  renderer.SetPixelsPerUnit(PositiveFloat(site, fields, "pixelsPerUnit", renderer.pixelsPerUnit()));
  renderer.SetColor(ReadColor(site, fields, "color", renderer.color()));
  renderer.SetFlipX(site.Bool(fields, "flipX", false));
  renderer.SetFlipY(site.Bool(fields, "flipY", false));
  renderer.SetSortingOrder(site.Int(fields, "sortingOrder", 0));
  // The sprite comes last, so that a return from here on leaves a renderer with all its other
  // fields set.
  if (!Field(fields, "sprite")) return;
  const std::string path = site.Text(fields, "sprite");
  // Splits at the first slash: "ui/icons/star" is the name icons/star in the atlas ui. A path
  // without a slash, "/star" and "ui/" are refused, so neither half is ever empty.
  const std::size_t slash = path.find('/');
  if (slash == std::string::npos || slash == 0 || slash + 1 == path.size()) {
    site.Error("\"sprite\" should be \"atlas/name\"");
    return;
  }
  // Both views point into path, which stays alive and unchanged to the end of the function.
  const std::string_view atlas = std::string_view(path).substr(0, slash);
  const std::string_view name = std::string_view(path).substr(slash + 1);
  if (!SpriteLookup()) {
    site.Error("sprite " + Quoted(path) + " cannot be looked up: no atlas is set up for templates");
    return;
  }
  const Sprite* sprite = SpriteLookup()(atlas, name);
  if (!sprite) {
    site.Error("no sprite " + Quoted(name) + " in atlas " + Quoted(atlas));
    return;
  }
  renderer.SetSprite(*sprite);
}

void ReadLineRenderer(Node& node, const json& fields, const TemplateSite& site) {
  site.OnlyKeys(fields, {"type", "positions", "worldSpace", "width", "color", "endColor",
                         "material", "sortingOrder"});
  LineRenderer& line = node.AddComponent<LineRenderer>();
  // No fallback is passed, so without "material" the line keeps the material it was created with.
  ReadRenderable(line, fields, site, nullptr);
  if (const json* points = Field(fields, "positions")) {
    // One bad point refuses the whole list, since leaving it out would join its neighbours
    // directly. The line then keeps the positions it had.
    if (!points->is_array() || !std::all_of(points->begin(), points->end(),
                                            [](const json& p) { return IsNumberList(p, 3); })) {
      site.Error("\"positions\" should be a list of [x, y, z]");
    } else {
      std::vector<Vec3> positions;
      for (const json& p : *points) {
        positions.emplace_back(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
      }
      line.SetPositions(std::move(positions));
    }
  }
  line.SetUseWorldSpace(site.Bool(fields, "worldSpace", line.useWorldSpace()));
  if (const json* width = Field(fields, "width")) {
    // A number sets one width; [0.2, 0] starts at 0.2 and ends at 0. A negative width is refused
    // in either form.
    if (width->is_number() && width->get<float>() >= 0.0f) {
      line.SetWidth(width->get<float>());
    } else if (IsNumberList(*width, 2) && (*width)[0].get<float>() >= 0.0f &&
               (*width)[1].get<float>() >= 0.0f) {
      line.SetWidth((*width)[0].get<float>(), (*width)[1].get<float>());
    } else {
      site.Error("\"width\" should be a number or [start, end], 0 or more");
    }
  }
  // The start colour just read is also the fallback for the end, so "color" alone gives one colour
  // along the whole line, not a blend into the component's own end colour.
  const Color start = ReadColor(site, fields, "color", line.startColor());
  line.SetColors(start, ReadColor(site, fields, "endColor", start));
}

// 2 gives {2, 2} and [1, 3] gives {1, 3}. [3, 1] is reported and gives the fallback, so a range
// read from a field never has its min above its max.
FloatRange ReadRange(const TemplateSite& site, const json& object, std::string_view key,
                     FloatRange fallback) {
  const json* value = Field(object, key);
  if (!value) return fallback;
  if (value->is_number()) return {value->get<float>(), value->get<float>()};
  if (IsNumberList(*value, 2) && (*value)[0].get<float>() <= (*value)[1].get<float>()) {
    return {(*value)[0].get<float>(), (*value)[1].get<float>()};
  }
  site.Error(Quoted(key) + " should be a number or [min, max]");
  return fallback;
}

// A list of {"time": t, valueKey: v}; each key is checked and a bad one is left out.
template <typename Read> void ReadKeys(const TemplateSite& site, const json& object,
                                       std::string_view key, std::string_view valueKey, Read read) {
  const json* list = Field(object, key);
  if (!list) return;
  const std::string shape =
      Quoted(key) + " should be a list of {\"time\": t, " + Quoted(valueKey) + ": ...}";
  if (!list->is_array()) {
    site.Error(shape);
    return;
  }
  // Good entries reach read in list order, whatever else in the list was refused. Only the
  // presence of the value is checked here; its type is up to read.
  for (const json& entry : *list) {
    const json* time = Field(entry, "time");
    // With both keys found, a size of 2 leaves no room for a third, so extra keys are caught as
    // well.
    if (!time || !time->is_number() || !Field(entry, valueKey) || entry.size() != 2) {
      site.Error(shape);
      continue;
    }
    read(time->get<float>(), entry);
  }
}

void ReadParticleSystem(Node& node, const json& fields, const TemplateSite& site) {
  site.OnlyKeys(fields, {"type",         "duration",      "loop",       "playOnAwake",   "lifetime",
                         "speed",        "size",          "rotation",   "rotationSpeed", "color",
                         "direction",    "cone",          "gravity",    "rate",          "bursts",
                         "sizeOverLife", "colorOverLife", "worldSpace", "max",           "seed",
                         "material",     "sortingOrder"});
  ParticleSystem& system = node.AddComponent<ParticleSystem>();
  ReadRenderable(system, fields, site, nullptr);
  // Refers to the settings inside the component, so each assignment takes effect there, and s
  // still holds the component's default when it is passed as the fallback.
  ParticleSettings& s = system.settings();
  s.duration = PositiveFloat(site, fields, "duration", s.duration);
  s.looping = site.Bool(fields, "loop", s.looping);
  s.playOnAwake = site.Bool(fields, "playOnAwake", s.playOnAwake);
  s.startLifetime = ReadRange(site, fields, "lifetime", s.startLifetime);
  s.startSpeed = ReadRange(site, fields, "speed", s.startSpeed);
  s.startSize = ReadRange(site, fields, "size", s.startSize);
  s.startRotation = ReadRange(site, fields, "rotation", s.startRotation);
  s.rotationSpeed = ReadRange(site, fields, "rotationSpeed", s.rotationSpeed);
  s.startColor = ReadColor(site, fields, "color", s.startColor);
  s.direction = site.Vector3(fields, "direction", s.direction);
  s.coneAngle = NonNegativeFloat(site, fields, "cone", s.coneAngle);
  s.gravity = site.Vector3(fields, "gravity", s.gravity);
  s.rateOverTime = NonNegativeFloat(site, fields, "rate", s.rateOverTime);
  if (const json* bursts = Field(fields, "bursts")) {
    // A burst needs exactly these two keys, a time of 0 or more and a whole count of 0 or more.
    // Field gives null for an entry that is not an object, so such entries fail here too.
    const auto good = [](const json& b) {
      const json* time = Field(b, "time");
      const json* count = Field(b, "count");
      return b.size() == 2 && time && time->is_number() && time->get<float>() >= 0.0f && count &&
             count->is_number_integer() && count->get<int>() >= 0;
    };
    if (!bursts->is_array()) {
      site.Error("\"bursts\" should be a list of {\"time\": seconds, \"count\": n}");
    } else {
      for (const json& burst : *bursts) {
        if (!good(burst)) {
          site.Error("a burst should be {\"time\": seconds from 0, \"count\": n from 0}");
          continue;
        }
        // operator[] on a const JSON object requires the key to exist, which good has made sure
        // of.
        s.bursts.push_back({burst["time"].get<float>(), burst["count"].get<int>()});
      }
    }
  }
  std::vector<CurveKey> sizes;
  ReadKeys(site, fields, "sizeOverLife", "value", [&](float time, const json& entry) {
    // ReadKeys has checked that "value" is there, so only its type is left to test.
    if (entry["value"].is_number()) {
      sizes.push_back({time, entry["value"].get<float>()});
    } else {
      site.Error("\"sizeOverLife\": \"value\" should be a number");
    }
  });
  // With no usable key the curve stays unset, and the size keeps a factor of 1. The colours below
  // work the same way, with white.
  if (!sizes.empty()) s.sizeOverLifetime = FloatCurve(std::move(sizes));
  std::vector<ColorKey> colors;
  ReadKeys(site, fields, "colorOverLife", "color", [&](float time, const json& entry) {
    colors.push_back({time, ReadColor(site, entry, "color", kWhite)});
  });
  if (!colors.empty()) s.colorOverLifetime = ColorGradient(std::move(colors));
  // The template has a yes or no where the settings have an enum, so the default is turned into a
  // bool for the fallback and the answer is turned back.
  s.simulationSpace = site.Bool(fields, "worldSpace", s.simulationSpace == SimulationSpace::World)
                          ? SimulationSpace::World
                          : SimulationSpace::Local;
  s.maxParticles = IntAtLeast(site, fields, "max", s.maxParticles, 0);
  // Refuses negative numbers before the cast, which would turn -1 into 4294967295. The fallback of
  // 0 leaves the system to take its own seed.
  s.seed = static_cast<std::uint32_t>(IntAtLeast(site, fields, "seed", 0, 0));
}

void ReadCamera(Node& node, const json& fields, const TemplateSite& site) {
  site.OnlyKeys(fields, {"type", "orthographic", "size", "fov", "near", "far", "rect", "depth",
                         "cullingMask", "backgroundColor"});
  Camera& camera = node.AddComponent<Camera>();
  camera.SetOrthographic(site.Bool(fields, "orthographic", camera.orthographic()));
  camera.SetOrthographicSize(PositiveFloat(site, fields, "size", camera.orthographicSize()));
  camera.SetFieldOfView(PositiveFloat(site, fields, "fov", camera.fieldOfView()));
  camera.SetNearClipPlane(PositiveFloat(site, fields, "near", camera.nearClipPlane()));
  camera.SetFarClipPlane(PositiveFloat(site, fields, "far", camera.farClipPlane()));
  // Compared after both are set, so a "near" given alone is checked against the camera's own far
  // plane. The pair is only reported and stays as set.
  if (camera.farClipPlane() <= camera.nearClipPlane()) {
    site.Error("\"far\" should be beyond \"near\"");
  }
  if (const json* rect = Field(fields, "rect")) {
    // Only the width and height have to be above 0; x and y may be any number.
    if (IsNumberList(*rect, 4) && (*rect)[2].get<float>() > 0.0f &&
        (*rect)[3].get<float>() > 0.0f) {
      camera.SetRect(Rect{(*rect)[0].get<float>(), (*rect)[1].get<float>(), (*rect)[2].get<float>(),
                          (*rect)[3].get<float>()});
    } else {
      site.Error("\"rect\" should be [x, y, width, height] with a size above 0");
    }
  }
  camera.SetDepth(site.Float(fields, "depth", camera.depth()));
  if (const json* layers = Field(fields, "cullingMask")) {
    // Keeps the shift below within 32 bits, where a larger one would be undefined.
    const auto isLayer = [](const json& l) {
      return l.is_number_integer() && l.get<int>() >= 0 && l.get<int>() <= 31;
    };
    if (!layers->is_array() || !std::all_of(layers->begin(), layers->end(), isLayer)) {
      site.Error("\"cullingMask\" should be a list of layers 0 to 31");
    } else {
      // Layers [0, 2] give 1 | 4 = 5, a repeated layer changes nothing, and an empty list gives 0.
      // The mask is built unsigned so that layer 31 can set the top bit without overflowing a
      // signed int.
      std::uint32_t mask = 0;
      for (const json& l : *layers) mask |= 1u << l.get<unsigned>();
      camera.SetCullingMask(static_cast<int>(mask));
    }
  }
  camera.SetBackgroundColor(ReadColor(site, fields, "backgroundColor", camera.backgroundColor()));
}

void ReadDirectionalLight(Node& node, const json& fields, const TemplateSite& site) {
  site.OnlyKeys(fields, {"type", "color", "ambient"});
  DirectionalLight& light = node.AddComponent<DirectionalLight>();
  // The current colour is the fallback, so a field left out keeps the component's own value.
  light.color = ReadColor(site, fields, "color", light.color);
  light.ambient = ReadColor(site, fields, "ambient", light.ambient);
}

}  // namespace

// Replaces any earlier lookup. It has to be set before a template with sprites is read, because
// ReadSpriteRenderer asks for the sprite while reading and does not try again later.
void SetTemplateSpriteLookup(TemplateSpriteLookup lookup) { SpriteLookup() = std::move(lookup); }

// The strings are the component types as templates write them. Call this before reading a template
// that uses them.
void RegisterRenderTemplateReaders() {
  TemplateReader::RegisterComponent("MeshRenderer", ReadMeshRenderer);
  TemplateReader::RegisterComponent("SkinnedMeshRenderer", ReadSkinnedMeshRenderer);
  TemplateReader::RegisterComponent("SpriteRenderer", ReadSpriteRenderer);
  TemplateReader::RegisterComponent("LineRenderer", ReadLineRenderer);
  TemplateReader::RegisterComponent("ParticleSystem", ReadParticleSystem);
  TemplateReader::RegisterComponent("Camera", ReadCamera);
  TemplateReader::RegisterComponent("DirectionalLight", ReadDirectionalLight);
}

}  // namespace engine
