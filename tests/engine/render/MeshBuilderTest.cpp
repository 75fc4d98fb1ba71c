/*
 * Measures the meshes that MeshBuilder returns instead of comparing long vertex lists. Small
 * helpers derive face normals, signed volume and edge pairing from positions and indices, and the
 * tests hold these against values worked out by hand. The closed shapes share one table and are
 * each built smooth and flat; separate tests take the grids, triangulation, extrusion, rejected
 * outlines and merging. The outward checks rest on one left-handed convention, which FaceNormal
 * and SignedVolume both write out, so the two have to change together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/render/MeshBuilder.h"

namespace {

using engine::Color;
using engine::Mesh;
using engine::MeshBuilder;
using engine::MeshPart;
using engine::MeshStyle;
using engine::Vec2;
using engine::Vec3;

constexpr float kPi = std::numbers::pi_v<float>;

// In the engine's left-handed space a triangle counter-clockwise from outside has its outward
// normal along cross(c - a, b - a).
Vec3 FaceNormal(const Mesh& mesh, std::size_t triangle) {
  const Vec3& a = mesh.positions[mesh.indices[3 * triangle]];
  const Vec3& b = mesh.positions[mesh.indices[3 * triangle + 1]];
  const Vec3& c = mesh.positions[mesh.indices[3 * triangle + 2]];
  // Left unnormalized, so its length is twice the triangle's area: the extrusion test halves it to
  // add up cap areas, and ExpectWellFormed compares it with 0 to find degenerate triangles.
  // Callers that compare directions normalize it themselves.
  return glm::cross(c - a, b - a);
}

Vec3 Centroid(const Mesh& mesh, std::size_t triangle) {
  Vec3 sum(0.0f);
  for (std::size_t k = 0; k < 3; ++k) sum += mesh.positions[mesh.indices[3 * triangle + k]];
  return sum / 3.0f;
}

// Positive for a closed mesh whose triangles all face out.
float SignedVolume(const Mesh& mesh) {
  // Summed in double so that many small terms of either sign lose little precision before the
  // result is narrowed to float.
  double volume = 0.0;
  for (std::size_t i = 0; i < mesh.triangleCount(); ++i) {
    const Vec3& a = mesh.positions[mesh.indices[3 * i]];
    const Vec3& b = mesh.positions[mesh.indices[3 * i + 1]];
    const Vec3& c = mesh.positions[mesh.indices[3 * i + 2]];
    // Each triangle spans a tetrahedron with the origin, whose signed volume is a sixth of this
    // triple product. The origin may lie outside the mesh: on a closed surface the surplus parts
    // cancel. The order (c, b) matches FaceNormal, and swapping it would make outward meshes
    // negative.
    volume += glm::dot(a, glm::cross(c, b)) / 6.0;
  }
  return static_cast<float>(volume);
}

// Closed and consistently turned: with vertices at one place counted as one, every edge is
// walked once each way.
bool Watertight(const Mesh& mesh) {
  std::map<std::tuple<long, long, long>, int> ids;
  const auto id = [&](const Vec3& p) {
    // Coordinates are rounded to steps of 0.0001, so 0.5 becomes 5000. Corners that are stored
    // several times, for hard edges or a texture seam, thus meet in one key despite small float
    // differences.
    const auto key =
        std::tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
    // A new place gets the count of places before it, so numbers run 0, 1, 2 and so on. For a
    // known key emplace inserts nothing and hands back the entry with its old number.
    return ids.emplace(key, static_cast<int>(ids.size())).first->second;
  };
  std::map<std::pair<int, int>, int> edges;
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    for (std::size_t k = 0; k < 3; ++k) {
      const int from = id(mesh.positions[mesh.indices[i + k]]);
      // The remainder closes the loop: the edges run from corner 0 to 1, 1 to 2 and 2 back to 0.
      const int to = id(mesh.positions[mesh.indices[i + (k + 1) % 3]]);
      ++edges[{from, to}];
    }
  }
  for (const auto& [edge, count] : edges) {
    const auto reverse = edges.find({edge.second, edge.first});
    // A count above 1 means two triangles walk the edge the same way, so one is turned wrongly or
    // doubled. A missing reverse means an open border. A mesh without triangles passes, which is
    // why callers also check volume or counts.
    if (count != 1 || reverse == edges.end() || reverse->second != 1) return false;
  }
  return true;
}

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// What holds for every mesh a builder makes.
void ExpectWellFormed(const Mesh& mesh, Color color) {
  // The sizes and indices are asserted first because the loops below use them as subscripts
  // unchecked. A failed ASSERT leaves this helper but not the test that called it.
  ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
  ASSERT_EQ(mesh.uvs.size(), mesh.positions.size());
  ASSERT_EQ(mesh.colors.size(), mesh.positions.size());
  ASSERT_EQ(mesh.indices.size() % 3, 0u);
  for (const std::uint32_t index : mesh.indices) ASSERT_LT(index, mesh.positions.size());
  for (std::size_t v = 0; v < mesh.positions.size(); ++v) {
    EXPECT_NEAR(glm::length(mesh.normals[v]), 1.0f, 1e-4f) << "vertex " << v;
    EXPECT_GE(mesh.uvs[v].x, 0.0f);
    EXPECT_LE(mesh.uvs[v].x, 1.0f);
    EXPECT_GE(mesh.uvs[v].y, 0.0f);
    EXPECT_LE(mesh.uvs[v].y, 1.0f);
    EXPECT_EQ(mesh.colors[v], color);
  }
  // Each triangle faces the way its vertex normals say is out.
  for (std::size_t t = 0; t < mesh.triangleCount(); ++t) {
    const Vec3 face = FaceNormal(mesh, t);
    ASSERT_GT(glm::length(face), 0.0f) << "triangle " << t << " has no area";
    for (std::size_t k = 0; k < 3; ++k) {
      // A smooth normal need not equal the face normal; it has to lie within 90 degrees of it,
      // which a positive dot product shows.
      EXPECT_GT(glm::dot(face, mesh.normals[mesh.indices[3 * t + k]]), 0.0f) << "triangle " << t;
    }
  }
}

struct ClosedCase {
  std::string name;
  std::function<Mesh(const MeshStyle&)> build;
  std::size_t vertices;  // 0: not checked
  // As with vertices, 0 leaves the count unchecked.
  std::size_t triangles;
  Vec3 boundsMax;  // bounds are symmetric about the origin
  // With 0 the size is not compared, though the measured volume must still be above 0.
  float volume;
  float volumeTolerance;  // a share of the volume
};

// Area of an inscribed regular n-gon of radius 1.
float PolygonArea(int sides) {
  // The polygon splits into triangles around its centre, each with two sides of 1 and an angle of
  // 2 pi / n. For 8 sides that is 0.5 * 8 * sin(45 degrees), about 2.828.
  return 0.5f * static_cast<float>(sides) * std::sin(2.0f * kPi / static_cast<float>(sides));
}

TEST(MeshBuilderTest, ClosedShapesAreWatertightOutwardAndOfTheRightSize) {
  // Volume of a 2 x 2 x 2 box with radius 0.5, taken apart: the inner unit cube (1), six slabs of
  // 1 x 1 x 0.5 (3), twelve quarter cylinders that make three whole ones (3 pi / 4), and eight
  // corners that make one sphere (pi / 6). Together about 6.88.
  const float roundedCore = 1.0f + 3.0f * 1.0f + 3.0f * kPi * 0.25f + 4.0f / 3.0f * kPi * 0.125f;
  // Triangle counts follow from the grids. The sphere has 24 x 16 cells of two triangles, less one
  // for each cell touching a pole: 768 - 48 = 720. The capsule's nine bands give 16 at each end
  // and 7 * 32 between, 256 in all. Curved shapes get a wider volume tolerance because their flat
  // facets only approximate the curve.
  const std::vector<ClosedCase> cases = {
      {"box",
       [](const MeshStyle& s) {
         return MeshBuilder::Box({2, 4, 6}, s);
       },
       24,
       12,
       {1, 2, 3},
       48.0f,
       1e-5f},
      {"rounded box",
       [](const MeshStyle& s) {
         return MeshBuilder::RoundedBox({2, 2, 2}, 0.5f, 4, s);
       },
       0,
       0,
       {1, 1, 1},
       roundedCore,
       0.03f},
      {"rounded box, odd segments, radius clamped",
       [](const MeshStyle& s) {
         // The radius of 5 is far more than half of the shortest side, so the expected bounds of
         // 0.5, 1 and 1.5 show that it must not push the shape beyond its size.
         return MeshBuilder::RoundedBox({1, 2, 3}, 5.0f, 3, s);
       },
       0,
       0,
       {0.5f, 1, 1.5f},
       0,
       0},
      {"cylinder",
       [](const MeshStyle& s) { return MeshBuilder::Cylinder(1, 2, 8, s); },
       50,
       32,
       {1, 1, 1},
       PolygonArea(8) * 2.0f,
       1e-4f},
      {"cone",
       [](const MeshStyle& s) { return MeshBuilder::Cone(1, 2, 8, s); },
       33,
       16,
       {1, 1, 1},
       PolygonArea(8) * 2.0f / 3.0f,
       1e-4f},
      {"sphere",
       [](const MeshStyle& s) { return MeshBuilder::Sphere(1, 24, 16, s); },
       17 * 25,
       24 * 16 * 2 - 2 * 24,
       {1, 1, 1},
       4.0f / 3.0f * kPi,
       0.05f},
      {"capsule",
       [](const MeshStyle& s) { return MeshBuilder::Capsule(0.5f, 3, 16, 4, s); },
       10 * 17,
       16 + 16 + 7 * 32,
       {0.5f, 1.5f, 0.5f},
       kPi * 0.25f * 2.0f + 4.0f / 3.0f * kPi * 0.125f,
       0.05f},
      {"capsule without a straight part",
       [](const MeshStyle& s) { return MeshBuilder::Capsule(1, 1, 8, 3, s); },
       0,
       8 * 6 * 2 - 16,
       {1, 1, 1},
       0,
       0},
  };
  const Color color(200, 120, 60, 255);
  for (const ClosedCase& c : cases) {
    for (const bool flat : {false, true}) {
      SCOPED_TRACE(c.name + (flat ? ", flat" : ", smooth"));
      const Mesh mesh = c.build(MeshStyle{color, flat});
      ExpectWellFormed(mesh, color);
      if (c.triangles) {
        EXPECT_EQ(mesh.triangleCount(), c.triangles);
      }
      if (c.vertices) {
        // Flat shading needs a separate normal per face, so no vertex can be shared: the box goes
        // from 24 vertices to 3 * 12 = 36.
        EXPECT_EQ(mesh.positions.size(), flat ? 3 * mesh.triangleCount() : c.vertices);
      }
      EXPECT_TRUE(Watertight(mesh));
      ExpectNear(mesh.bounds().min, -c.boundsMax);
      ExpectNear(mesh.bounds().max, c.boundsMax);
      const float volume = SignedVolume(mesh);
      EXPECT_GT(volume, 0.0f);
      if (c.volume > 0.0f) {
        EXPECT_NEAR(volume, c.volume, c.volume * c.volumeTolerance);
      }
      // Convex shapes: every face looks away from the middle.
      for (std::size_t t = 0; t < mesh.triangleCount(); ++t) {
        EXPECT_GT(glm::dot(FaceNormal(mesh, t), Centroid(mesh, t) - mesh.bounds().center()), 0.0f)
            << "triangle " << t;
      }
      if (flat) {
        for (std::size_t v = 0; v < mesh.positions.size(); ++v) {
          // Dividing by 3 relies on a flat mesh storing its vertices in triangle order, so that
          // vertices 0 to 2 belong to triangle 0, 3 to 5 to triangle 1.
          ExpectNear(mesh.normals[v], glm::normalize(FaceNormal(mesh, v / 3)));
        }
      }
    }
  }
}

TEST(MeshBuilderTest, RoundedBoxCornersLieOnTheirSpheres) {
  const Mesh mesh = MeshBuilder::RoundedBox({2, 2, 2}, 0.5f, 4);
  // Every vertex is the radius away from the inner box, along its normal.
  for (std::size_t v = 0; v < mesh.positions.size(); ++v) {
    // The inner box reaches 1 - 0.5 = 0.5 along each axis, and clamping finds its nearest point. A
    // vertex at (1, 0.2, 0.3) clamps to (0.5, 0.2, 0.3), which is 0.5 away along x.
    const Vec3 core = glm::clamp(mesh.positions[v], Vec3(-0.5f), Vec3(0.5f));
    EXPECT_NEAR(glm::distance(mesh.positions[v], core), 0.5f, 1e-4f);
    ExpectNear(mesh.positions[v], core + mesh.normals[v] * 0.5f);
  }
}

TEST(MeshBuilderTest, PlaneAndQuadAreGridsFacingTheirWay) {
  const Mesh plane = MeshBuilder::Plane({2, 4}, 2, 3);
  ExpectWellFormed(plane, Color(255, 255, 255, 255));
  // Two by three cells need 3 * 4 = 12 vertices and 2 * 3 * 2 = 12 triangles.
  EXPECT_EQ(plane.positions.size(), 12u);
  EXPECT_EQ(plane.triangleCount(), 12u);
  ExpectNear(plane.bounds().min, {-1, 0, -2});
  ExpectNear(plane.bounds().max, {1, 0, 2});
  for (std::size_t t = 0; t < plane.triangleCount(); ++t) {
    ExpectNear(glm::normalize(FaceNormal(plane, t)), {0, 1, 0});
  }

  const Mesh quad = MeshBuilder::Quad({2, 1});
  ExpectWellFormed(quad, Color(255, 255, 255, 255));
  EXPECT_EQ(quad.positions.size(), 4u);
  EXPECT_EQ(quad.triangleCount(), 2u);
  for (std::size_t t = 0; t < 2; ++t) ExpectNear(glm::normalize(FaceNormal(quad, t)), {0, 0, -1});
  // uv (0, 0) at the lower left, (1, 1) at the upper right.
  for (std::size_t v = 0; v < 4; ++v) {
    ExpectNear(Vec3(quad.uvs[v], 0),
               Vec3((quad.positions[v].x + 1) / 2, quad.positions[v].y + 0.5f, 0));
  }
}

float Area2(const Vec2& a, const Vec2& b, const Vec2& c) {
  // Signed: positive when a, b, c run counter-clockwise, negative when clockwise. The points (0,
  // 0), (1, 0), (0, 1) give 0.5.
  return 0.5f * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

// A "C": concave, with reflex corners whose ears a naive clipper would cut wrongly.
const std::vector<Vec2> kCShape = {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 2}, {3, 2}, {3, 3}, {0, 3}};
// A 3 x 3 square less the notch, which is 2 wide and 1 high.
constexpr float kCShapeArea = 9.0f - 2.0f;

TEST(MeshBuilderTest, TriangulationCoversConcavePolygonsExactly) {
  // A five-pointed star, with points on straight lines added.
  std::vector<Vec2> star;
  for (int i = 0; i < 10; ++i) {
    const float angle = kPi * static_cast<float>(i) / 5.0f;
    const float r = i % 2 == 0 ? 2.0f : 0.8f;
    star.emplace_back(r * std::cos(angle), r * std::sin(angle));
  }
  // Ten triangles around the centre, each with sides 2 and 0.8 and an angle of 36 degrees, add up
  // to about 4.70.
  const float starArea = 10.0f * 0.5f * 2.0f * 0.8f * std::sin(kPi / 5.0f);
  // A 2 x 2 square with a notch of area 1 cut from its top, leaving 3. The point (1, 0) lies on
  // the bottom edge, so the number of triangles is left open.
  const std::vector<Vec2> withStraights = {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {1, 1}, {0, 2}};

  struct Case {
    const char* name;
    std::vector<Vec2> polygon;
    float area;
    std::size_t triangles;
  };
  const std::vector<Case> cases = {
      {"C shape", kCShape, kCShapeArea, kCShape.size() - 2},
      {"C shape clockwise", {kCShape.rbegin(), kCShape.rend()}, kCShapeArea, kCShape.size() - 2},
      {"star", star, starArea, star.size() - 2},
      {"points on straight lines", withStraights, 3.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto triangles = MeshBuilder::Triangulate(c.polygon);
    ASSERT_FALSE(triangles.empty());
    if (c.triangles) {
      EXPECT_EQ(triangles.size(), 3 * c.triangles);
    }
    float area = 0.0f;
    for (std::size_t i = 0; i < triangles.size(); i += 3) {
      const float piece =
          Area2(c.polygon[triangles[i]], c.polygon[triangles[i + 1]], c.polygon[triangles[i + 2]]);
      // The indices point into the polygon as it was passed in, so even the clockwise outline has
      // to give counter-clockwise triangles. With each piece positive, a backward triangle cannot
      // cancel surplus area in the sum.
      EXPECT_GT(piece, 0.0f) << "counter-clockwise, with area";
      area += piece;
    }
    EXPECT_NEAR(area, c.area, 1e-4f);
  }

  // The edges (0, 0) to (2, 2) and (2, 0) to (0, 2) cross at (1, 1). The straight line below it
  // encloses nothing.
  const std::vector<Vec2> bowTie = {{0, 0}, {2, 2}, {2, 0}, {0, 2}};
  const std::vector<Vec2> line = {{0, 0}, {1, 0}, {2, 0}};
  EXPECT_TRUE(MeshBuilder::Triangulate(bowTie).empty());
  EXPECT_TRUE(MeshBuilder::Triangulate(line).empty());
}

TEST(MeshBuilderTest, ExtrusionOfAConcaveOutlineIsClosedWithCapsOfItsArea) {
  for (const bool clockwise : {false, true}) {
    SCOPED_TRACE(clockwise ? "clockwise outline" : "counter-clockwise outline");
    std::vector<Vec2> outline = kCShape;
    if (clockwise) std::reverse(outline.begin(), outline.end());
    outline.push_back(outline.front());  // a closing repeat is allowed
    const Color color(90, 160, 220, 255);
    const Mesh mesh = MeshBuilder::Extrusion(outline, 0.5f, {color, false});
    ExpectWellFormed(mesh, color);
    EXPECT_TRUE(Watertight(mesh));
    EXPECT_NEAR(SignedVolume(mesh), kCShapeArea * 0.5f, 1e-4f);
    ExpectNear(mesh.bounds().min, {0, 0, -0.25f});
    ExpectNear(mesh.bounds().max, {3, 3, 0.25f});

    float front = 0.0f, back = 0.0f;
    for (std::size_t t = 0; t < mesh.triangleCount(); ++t) {
      const Vec3 face = FaceNormal(mesh, t);
      // The threshold keeps the side walls out of both sums, since their normals have a z of about
      // 0. The front cap looks along -z, the back cap along +z.
      if (face.z < -1e-6f) front += 0.5f * glm::length(face);
      if (face.z > 1e-6f) back += 0.5f * glm::length(face);
    }
    EXPECT_NEAR(front, kCShapeArea, 1e-4f);
    EXPECT_NEAR(back, kCShapeArea, 1e-4f);
  }
}

TEST(MeshBuilderTest, BadOutlinesLogAndGiveAnEmptyMesh) {
  const std::vector<Vec2> square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  struct Case {
    const char* name;
    std::vector<Vec2> outline;
    float depth;
    const char* message;
  };
  // The first outline has three entries but two distinct points. The last one pairs a valid square
  // with no depth, so the depth alone can be what is refused.
  const std::vector<Case> cases = {
      {"two points", {{0, 0}, {1, 0}, {1, 0}}, 1.0f, "at least 3"},
      {"crossing itself", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, 1.0f, "crosses itself"},
      {"no depth", square, 0.0f, "depth"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LogCapture log;
    const Mesh mesh = MeshBuilder::Extrusion(c.outline, c.depth);
    EXPECT_TRUE(mesh.positions.empty());
    EXPECT_TRUE(mesh.indices.empty());
    EXPECT_TRUE(log.Contains(c.message));
  }
}

TEST(MeshBuilderTest, MergeMovesTintsAndKeepsPartsOutward) {
  const Mesh box = MeshBuilder::Box({1, 1, 1});
  const Mesh cone = MeshBuilder::Cone(0.5f, 1, 6, {Color(255, 255, 255, 128), false});
  const engine::Mat4 moved = glm::translate(engine::Mat4(1.0f), Vec3(3, 0, 0));
  // Mirrored and stretched: the merge must turn its triangles to keep them outward.
  const engine::Mat4 mirrored =
      glm::scale(glm::translate(engine::Mat4(1.0f), Vec3(0, 2, 0)), Vec3(-2, 1, 1));
  // The entry with a null mesh must add nothing: the expected counts are those of two boxes and a
  // cone. The parts stand apart, so Watertight finds no edge shared between them.
  const MeshPart parts[] = {
      {&box, engine::Mat4(1.0f), Color(255, 0, 0, 255)},
      {&cone, moved, Color(0, 255, 0, 255)},
      {&box, mirrored, Color(255, 255, 255, 255)},
      {nullptr, engine::Mat4(1.0f), Color()},
  };
  const Mesh merged = MeshBuilder::Merge(parts);
  ASSERT_EQ(merged.positions.size(), 2 * box.positions.size() + cone.positions.size());
  EXPECT_EQ(merged.triangleCount(), 2 * box.triangleCount() + cone.triangleCount());
  EXPECT_TRUE(Watertight(merged));
  const float coneVolume = SignedVolume(cone);
  // The first box contributes 1 and the mirrored one 2, since it is stretched to twice its width.
  // A mirrored part left inside out would subtract its 2 instead.
  EXPECT_NEAR(SignedVolume(merged), 1.0f + coneVolume + 2.0f, 1e-4f);
  ExpectNear(merged.bounds().min, {-1, -0.5f, -0.5f});
  ExpectNear(merged.bounds().max, {3.5f, 2.5f, 0.5f});

  EXPECT_EQ(merged.colors.front(), Color(255, 0, 0, 255));
  // Parts are appended in order, so this is the cone's first vertex. The tint multiplies its
  // colour: white by green gives green, and alpha 128 by 255 stays 128.
  EXPECT_EQ(merged.colors[box.positions.size()], Color(0, 255, 0, 128));
  EXPECT_EQ(merged.colors.back(), Color(255, 255, 255, 255));
  for (std::size_t t = 0; t < merged.triangleCount(); ++t) {
    for (std::size_t k = 0; k < 3; ++k) {
      const std::size_t v = merged.indices[3 * t + k];
      EXPECT_NEAR(glm::length(merged.normals[v]), 1.0f, 1e-4f);
      EXPECT_GT(glm::dot(FaceNormal(merged, t), merged.normals[v]), 0.0f) << "triangle " << t;
    }
  }
}

}  // namespace
