#pragma once
// The render components of template files (see TemplateReader.h for the nodes around them).
// Colours are "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] in 0..255; every key is optional unless
// said otherwise, and an unknown key, a wrong shape or a bad value is a complaint with the rest
// still built.
//
// A mesh: {"primitive": one of
//     "box"        "size" [x, y, z]
//     "roundedBox" "size" [x, y, z], "radius", "segments"
//     "cylinder"   "radius", "height", "segments"
//     "cone"       "radius", "height", "segments"
//     "sphere"     "radius", "segments" (around), "rings" (pole to pole)
//     "capsule"    "radius", "height", "segments", "rings" (per half sphere)
//     "plane"      "size" [x, z], "subdivisions" n or [nx, nz]
//     "quad"       "size" [x, y]
//     "extrusion"  "outline" [[x, y], ...] (required), "depth"
//   with "color" (vertex colour) and "flat" (faceted)}. Meshes of the same description are one
//   shared mesh, wherever they are used.
// A material: {"shader": "lit" | "unlit" | "sprite" | "outline" | "cutLevel", "color",
//   "transparent", "renderQueue", "floats" {k: v}, "vectors" {k: [x, y, z, w]}, "colors" {k: c},
//   "name"}. Materials of one name are one material within a file: a later use may give the name
//   alone. Without a material a mesh gets one shared white lit material.
//
// "MeshRenderer"        {"mesh" (required), "material", "extraMaterials" [material, ...],
//                        "static", "sortingOrder"}
// "SkinnedMeshRenderer" {"mesh" or "parts" (one of them), "bones" [names], "boneRoot" "a/b",
//                        "material", "extraMaterials", "sortingOrder"}
//   Rigid skinning: each of "parts" [{mesh keys, "position", "rotation", "scale", "bone"}] is
//   placed in this node's space and follows its bone wholly (the first bone when it names
//   none); a "mesh" follows the first bone.
//   "bones" gives the bone order (by default the parts' bones in order of first use); bones are
//   found below "boneRoot", a node path from the template's root (the root itself by default),
//   once the whole template is built, and their poses then are the bind pose.
// "SpriteRenderer"      {"sprite" "atlas/name" (the atlas up to the first "/"), "pixelsPerUnit",
//                        "color", "flipX", "flipY", "sortingOrder"}
// "LineRenderer"        {"positions" [[x, y, z], ...], "worldSpace", "width" w or [start, end],
//                        "color", "endColor" (the colour at the end, when it differs),
//                        "material", "sortingOrder"}
// "ParticleSystem"      {"duration", "loop", "playOnAwake", "lifetime", "speed", "size",
//                        "rotation", "rotationSpeed" (each v or [min, max]), "color",
//                        "direction" [x, y, z], "cone" (half angle, degrees),
//                        "gravity" [x, y, z], "rate" (per second),
//                        "bursts" [{"time", "count"}], "sizeOverLife" [{"time", "value"}],
//                        "colorOverLife" [{"time", "color"}], "worldSpace", "max", "seed",
//                        "material", "sortingOrder"}
// "Camera"              {"orthographic", "size" (half height), "fov" (degrees), "near", "far",
//                        "rect" [x, y, width, height], "depth", "cullingMask" [layer, ...],
//                        "backgroundColor"}
// "DirectionalLight"    {"color", "ambient"}: the world's light, along the node's forward axis
#include <functional>
#include <string_view>

namespace engine {

struct Sprite;

// Finds a sprite by atlas and name; none when there is no such sprite. Renderers copy the sprite
// but not its texture, so the atlas must outlive the templates read with it.
using TemplateSpriteLookup =
    std::function<const Sprite*(std::string_view atlas, std::string_view name)>;

// Until one is set, a template's sprite is a complaint and the renderer has no sprite.
void SetTemplateSpriteLookup(TemplateSpriteLookup lookup);

// Registers the component types above with TemplateReader.
void RegisterRenderTemplateReaders();

}  // namespace engine
