#pragma once
// Meshes built in code: the primitives templates and the game's low-poly models are made of.
// Every shape is centred on its node's origin (a plane and a quad lie through it), has normals,
// uvs in 0..1, one vertex colour and triangles counter-clockwise seen from outside, and comes with
// its bounds computed. In the engine's left-handed space that means the outward face normal of a
// triangle (a, b, c) is cross(c - a, b - a).
//
// A flat-shaded shape gives each triangle its own three vertices with the triangle's normal, the
// faceted look of low-poly art; a smooth one shares vertices and averages their normals.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Mesh.h"

namespace engine {

struct MeshStyle {
  Color color{255, 255, 255, 255};
  bool flat = false;
};

// One piece of a merged mesh: the mesh, where it sits in the merged mesh's space, and a tint that
// multiplies its vertex colours.
struct MeshPart {
  const Mesh* mesh = nullptr;
  Mat4 transform{1.0f};
  Color tint{255, 255, 255, 255};
};

class MeshBuilder {
 public:
  // Axis-aligned, size along x, y and z.
  static Mesh Box(const Vec3& size, const MeshStyle& style = {});
  // A box whose edges and corners are rounded by radius (at most half the smallest side), with
  // segments steps along each quarter circle.
  static Mesh RoundedBox(const Vec3& size, float radius, int segments = 4,
                         const MeshStyle& style = {});
  // Upright along y, with both ends capped.
  static Mesh Cylinder(float radius, float height, int segments = 16, const MeshStyle& style = {});
  // Upright along y: the capped base at -height/2, the tip at +height/2.
  static Mesh Cone(float radius, float height, int segments = 16, const MeshStyle& style = {});
  // Cut into longitudeSegments around y and latitudeSegments from pole to pole.
  static Mesh Sphere(float radius, int longitudeSegments = 16, int latitudeSegments = 12,
                     const MeshStyle& style = {});
  // Upright along y, height end to end (below 2 * radius it is a sphere); each half sphere has
  // latitudeSegments rings.
  static Mesh Capsule(float radius, float height, int segments = 16, int latitudeSegments = 4,
                      const MeshStyle& style = {});
  // Lying in xz facing +y, cut into a grid of subdivisionsX by subdivisionsZ cells.
  static Mesh Plane(const Vec2& size, int subdivisionsX = 1, int subdivisionsZ = 1,
                    const MeshStyle& style = {});
  // Standing in xy facing -z, towards a camera that looks along +z; uv (0, 0) at the lower left.
  static Mesh Quad(const Vec2& size, const MeshStyle& style = {});
  // A closed outline in xy (either turning, concave allowed, without crossing itself) pushed out
  // along z from -depth/2 to +depth/2, its two ends capped. A bad outline logs and gives an empty
  // mesh.
  static Mesh Extrusion(std::span<const Vec2> outline, float depth, const MeshStyle& style = {});
  // The parts in one mesh. Bone data is not carried over.
  static Mesh Merge(std::span<const MeshPart> parts);

  // Gives every triangle its own vertices with the triangle's normal.
  static Mesh Flatten(const Mesh& mesh);
  // Triangles covering a simple polygon (either turning), by ear clipping: indices into polygon,
  // each triangle counter-clockwise in xy (seen from -z, the way a camera looking along +z sees
  // it). Empty when the polygon has fewer than three corners, no area, or crosses itself.
  static std::vector<std::uint32_t> Triangulate(std::span<const Vec2> polygon);
};

}  // namespace engine
