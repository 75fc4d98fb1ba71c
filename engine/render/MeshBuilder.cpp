#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Collects vertices and triangles of one shape. Each triangle is turned to face the way its
// vertex normals point, so the shapes below only say where the surface is and which way is out;
// triangles with no area (at a sphere's poles, a capsule without a middle) are left out.
class Writer {
 public:
  explicit Writer(const MeshStyle& style) : style_(style) {}

  std::uint32_t Vertex(const Vec3& position, const Vec3& normal, const Vec2& uv) {
    mesh_.positions.push_back(position);
    mesh_.normals.push_back(normal);
    mesh_.uvs.push_back(uv);
    return static_cast<std::uint32_t>(mesh_.positions.size() - 1);
  }

  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vec3& pa = mesh_.positions[a];
    const Vec3 ab = mesh_.positions[b] - pa;
    const Vec3 ac = mesh_.positions[c] - pa;
    const Vec3 face = glm::cross(ac, ab);
    const float scale = glm::dot(ab, ab) + glm::dot(ac, ac);
    if (glm::length(face) <= 1e-6f * scale) return;
    const Vec3 out = mesh_.normals[a] + mesh_.normals[b] + mesh_.normals[c];
    if (glm::dot(face, out) < 0.0f) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
  }

  // Corners in order around the quad, either way.
  void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

  Mesh Finish(const char* name) {
    mesh_.name = name;
    mesh_.colors.assign(mesh_.positions.size(), style_.color);
    Mesh result = style_.flat ? MeshBuilder::Flatten(mesh_) : std::move(mesh_);
    result.RecalculateBounds();
    return result;
  }

 private:
  MeshStyle style_;
  Mesh mesh_;
};

// One side of a box centred on the origin with half extents `half`: a grid over the side facing
// `normal`, with lines at the given fractions (0..1) across it and up it. `up` is the side's up
// seen from outside; its right is then cross(normal, up). shape(point on the flat side) gives the
// vertex's position and normal.
template <typename Shape> void AddSide(Writer& writer, const Vec3& normal, const Vec3& up,
                                       const Vec3& half, std::span<const float> across,
                                       std::span<const float> upward, Shape&& shape) {
  const Vec3 right = glm::cross(normal, up);
  const float halfRight = glm::dot(half, glm::abs(right));
  const float halfUp = glm::dot(half, glm::abs(up));
  const float halfOut = glm::dot(half, glm::abs(normal));
  std::vector<std::uint32_t> grid;
  grid.reserve(across.size() * upward.size());
  for (const float t : upward) {
    for (const float s : across) {
      const Vec3 flat = normal * halfOut + right * (halfRight * (2.0f * s - 1.0f)) +
                        up * (halfUp * (2.0f * t - 1.0f));
      const auto [position, vertexNormal] = shape(flat, normal);
      grid.push_back(writer.Vertex(position, vertexNormal, Vec2(s, t)));
    }
  }
  const std::size_t columns = across.size();
  for (std::size_t row = 0; row + 1 < upward.size(); ++row) {
    for (std::size_t col = 0; col + 1 < columns; ++col) {
      const std::size_t at = row * columns + col;
      writer.Quad(grid[at], grid[at + 1], grid[at + columns + 1], grid[at + columns]);
    }
  }
}

struct Side {
  Vec3 normal;
  Vec3 up;
};
constexpr Side kBoxSides[] = {
    {{0, 0, -1}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 1, 0}},
    {{1, 0, 0}, {0, 1, 0}},  {{0, 1, 0}, {0, 0, 1}}, {{0, -1, 0}, {0, 0, -1}},
};

std::vector<float> EvenFractions(int cells) {
  std::vector<float> fractions;
  for (int i = 0; i <= cells; ++i)
    fractions.push_back(static_cast<float>(i) / static_cast<float>(cells));
  return fractions;
}

// Grid lines across one side of a rounded box, as fractions of the side: the flat middle, and in
// each rounded band the points whose angle from the side's normal is a whole step of the quarter
// circle (up to 45 degrees, where the next side takes over).
std::vector<float> RoundedFractions(float half, float radius, int segments) {
  std::vector<float> offsets;  // distance in from the flat part's edge
  for (int k = 0; k <= segments; ++k) {
    const float angle = 0.5f * kPi * static_cast<float>(k) / static_cast<float>(segments);
    if (angle < 0.25f * kPi - 1e-4f) offsets.push_back(radius * std::tan(angle));
  }
  offsets.push_back(radius);
  std::vector<float> coords;
  for (auto it = offsets.rbegin(); it != offsets.rend(); ++it)
    coords.push_back(-half + radius - *it);
  for (const float offset : offsets) coords.push_back(half - radius + offset);
  std::vector<float> fractions;
  for (const float c : coords) {
    const float f = (c + half) / (2.0f * half);
    if (fractions.empty() || f - fractions.back() > 1e-5f) fractions.push_back(f);
  }
  return fractions;
}

int AtLeast(int value, int least) { return std::max(value, least); }

Color Multiply(Color a, Color b) {
  const auto channel = [](std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>((x * y + 127) / 255);
  };
  return Color(channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a));
}

// Vertex normals averaged over the triangles that share the vertex, for meshes that have none.
std::vector<Vec3> AveragedNormals(const Mesh& mesh) {
  std::vector<Vec3> normals(mesh.positions.size(), Vec3(0.0f));
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
    const Vec3 face =
        glm::cross(mesh.positions[c] - mesh.positions[a], mesh.positions[b] - mesh.positions[a]);
    normals[a] += face;
    normals[b] += face;
    normals[c] += face;
  }
  for (Vec3& n : normals) {
    const float length = glm::length(n);
    n = length > 0.0f ? n / length : Vec3(0, 1, 0);
  }
  return normals;
}

float Cross2(const Vec2& a, const Vec2& b) { return a.x * b.y - a.y * b.x; }

float SignedArea(std::span<const Vec2> polygon) {
  float twice = 0.0f;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    twice += Cross2(polygon[i], polygon[(i + 1) % polygon.size()]);
  }
  return 0.5f * twice;
}

bool SegmentsMeet(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d, float eps) {
  const float o1 = Cross2(b - a, c - a), o2 = Cross2(b - a, d - a);
  const float o3 = Cross2(d - c, a - c), o4 = Cross2(d - c, b - c);
  const auto side = [eps](float o) { return o > eps ? 1 : (o < -eps ? -1 : 0); };
  if (side(o1) * side(o2) > 0 || side(o3) * side(o4) > 0) return false;
  // Collinear or touching: they meet only where their boxes overlap.
  return std::min(a.x, b.x) <= std::max(c.x, d.x) && std::min(c.x, d.x) <= std::max(a.x, b.x) &&
         std::min(a.y, b.y) <= std::max(c.y, d.y) && std::min(c.y, d.y) <= std::max(a.y, b.y);
}

bool CrossesItself(std::span<const Vec2> polygon, float eps) {
  const std::size_t n = polygon.size();
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
      if (SegmentsMeet(polygon[i], polygon[(i + 1) % n], polygon[j], polygon[(j + 1) % n], eps)) {
        return true;
      }
    }
  }
  return false;
}

bool InTriangle(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c, float eps) {
  return Cross2(b - a, p - a) >= -eps && Cross2(c - b, p - b) >= -eps &&
         Cross2(a - c, p - c) >= -eps;
}

}  // namespace

Mesh MeshBuilder::Box(const Vec3& size, const MeshStyle& style) {
  Writer writer(style);
  const Vec3 half = glm::abs(size) * 0.5f;
  const float ends[] = {0.0f, 1.0f};
  for (const Side& side : kBoxSides) {
    AddSide(writer, side.normal, side.up, half, ends, ends,
            [](const Vec3& p, const Vec3& n) { return std::pair(p, n); });
  }
  return writer.Finish("Box");
}

Mesh MeshBuilder::RoundedBox(const Vec3& size, float radius, int segments, const MeshStyle& style) {
  const Vec3 half = glm::abs(size) * 0.5f;
  const float r = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
  if (r <= 0.0f) return Box(size, style);
  segments = AtLeast(segments, 1);
  Writer writer(style);
  const Vec3 inner = half - Vec3(r);
  for (const Side& side : kBoxSides) {
    const Vec3 right = glm::cross(side.normal, side.up);
    const auto across = RoundedFractions(glm::dot(half, glm::abs(right)), r, segments);
    const auto upward = RoundedFractions(glm::dot(half, glm::abs(side.up)), r, segments);
    // A point of the sharp box moves onto the rounded one: out from the nearest point of the
    // inner box by the radius.
    AddSide(writer, side.normal, side.up, half, across, upward, [&](const Vec3& p, const Vec3& n) {
      const Vec3 core = glm::clamp(p, -inner, inner);
      const Vec3 away = p - core;
      const float length = glm::length(away);
      const Vec3 normal = length > 1e-6f ? away / length : n;
      return std::pair(core + normal * r, normal);
    });
  }
  return writer.Finish("RoundedBox");
}

namespace {

// Cylinders and cones: a side between a bottom ring and a top ring (a point when topRadius is 0)
// and a flat cap on each ring.
Mesh Frustum(float bottomRadius, float topRadius, float height, int segments,
             const MeshStyle& style, const char* name) {
  segments = AtLeast(segments, 3);
  bottomRadius = std::fabs(bottomRadius);
  topRadius = std::fabs(topRadius);
  height = std::fabs(height);
  const float y0 = -0.5f * height, y1 = 0.5f * height;
  Writer writer(style);
  const auto direction = [segments](float step) {
    const float angle = 2.0f * kPi * step / static_cast<float>(segments);
    return Vec3(std::cos(angle), 0.0f, std::sin(angle));
  };
  // Square to the slanted side, in the plane of its direction and y.
  const auto sideNormal = [&](const Vec3& dir) {
    return glm::normalize(dir * height + Vec3(0.0f, bottomRadius - topRadius, 0.0f));
  };
  const bool pointed = topRadius <= 0.0f;
  for (int i = 0; i < segments; ++i) {
    const float u0 = static_cast<float>(i) / static_cast<float>(segments);
    const float u1 = static_cast<float>(i + 1) / static_cast<float>(segments);
    const Vec3 d0 = direction(static_cast<float>(i));
    const Vec3 d1 = direction(static_cast<float>(i + 1));
    const auto b0 = writer.Vertex(d0 * bottomRadius + Vec3(0, y0, 0), sideNormal(d0), {u0, 0});
    const auto b1 = writer.Vertex(d1 * bottomRadius + Vec3(0, y0, 0), sideNormal(d1), {u1, 0});
    if (pointed) {
      // The tip's normal leans the way of the middle of its triangle.
      const Vec3 mid = direction(static_cast<float>(i) + 0.5f);
      const auto tip = writer.Vertex(Vec3(0, y1, 0), sideNormal(mid), {0.5f * (u0 + u1), 1});
      writer.Triangle(b0, b1, tip);
    } else {
      const auto t0 = writer.Vertex(d0 * topRadius + Vec3(0, y1, 0), sideNormal(d0), {u0, 1});
      const auto t1 = writer.Vertex(d1 * topRadius + Vec3(0, y1, 0), sideNormal(d1), {u1, 1});
      writer.Quad(b0, b1, t1, t0);
    }
  }
  const auto cap = [&](float y, float radius, const Vec3& normal) {
    const auto centre = writer.Vertex(Vec3(0, y, 0), normal, {0.5f, 0.5f});
    std::vector<std::uint32_t> ring;
    for (int i = 0; i < segments; ++i) {
      const Vec3 d = direction(static_cast<float>(i));
      ring.push_back(writer.Vertex(d * radius + Vec3(0, y, 0), normal,
                                   Vec2(0.5f + 0.5f * d.x, 0.5f + 0.5f * d.z)));
    }
    for (std::size_t i = 0; i < ring.size(); ++i) {
      writer.Triangle(centre, ring[i], ring[(i + 1) % ring.size()]);
    }
  };
  cap(y0, bottomRadius, Vec3(0, -1, 0));
  if (!pointed) cap(y1, topRadius, Vec3(0, 1, 0));
  return writer.Finish(name);
}

// Rings of a body of revolution around y, joined band by band; each ring is (height, radius,
// normal's y part, v). The normal's outward part is sqrt(1 - y^2).
struct Ring {
  float y;
  float radius;
  float normalY;
  float v;
};

// sin and cos of a ring's angle from +y, exact at the poles so their rings close to a point.
std::pair<float, float> PolarSinCos(float polar) {
  float s = std::sin(polar), c = std::cos(polar);
  if (std::fabs(s) < 1e-6f) {
    s = 0.0f;
    c = c < 0.0f ? -1.0f : 1.0f;
  }
  return {s, c};
}

void AddRevolution(Writer& writer, std::span<const Ring> rings, int segments) {
  const std::size_t columns = static_cast<std::size_t>(segments) + 1;
  std::vector<std::uint32_t> grid;
  for (const Ring& ring : rings) {
    const float outward = std::sqrt(std::max(0.0f, 1.0f - ring.normalY * ring.normalY));
    for (std::size_t i = 0; i < columns; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(segments);
      const Vec3 dir(std::cos(2.0f * kPi * u), 0.0f, std::sin(2.0f * kPi * u));
      const Vec3 normal = dir * outward + Vec3(0, ring.normalY, 0);
      grid.push_back(writer.Vertex(dir * ring.radius + Vec3(0, ring.y, 0), normal, {u, ring.v}));
    }
  }
  for (std::size_t row = 0; row + 1 < rings.size(); ++row) {
    for (std::size_t col = 0; col + 1 < columns; ++col) {
      const std::size_t at = row * columns + col;
      writer.Quad(grid[at], grid[at + 1], grid[at + columns + 1], grid[at + columns]);
    }
  }
}

}  // namespace

Mesh MeshBuilder::Cylinder(float radius, float height, int segments, const MeshStyle& style) {
  return Frustum(radius, radius, height, segments, style, "Cylinder");
}

Mesh MeshBuilder::Cone(float radius, float height, int segments, const MeshStyle& style) {
  return Frustum(radius, 0.0f, height, segments, style, "Cone");
}

Mesh MeshBuilder::Sphere(float radius, int longitudeSegments, int latitudeSegments,
                         const MeshStyle& style) {
  longitudeSegments = AtLeast(longitudeSegments, 3);
  latitudeSegments = AtLeast(latitudeSegments, 2);
  radius = std::fabs(radius);
  std::vector<Ring> rings;
  for (int j = 0; j <= latitudeSegments; ++j) {
    const float t = static_cast<float>(j) / static_cast<float>(latitudeSegments);
    const float polar = kPi * t;
    const auto [sinPolar, cosPolar] = PolarSinCos(polar);
    rings.push_back({radius * cosPolar, radius * sinPolar, cosPolar, 1 - t});
  }
  Writer writer(style);
  AddRevolution(writer, rings, longitudeSegments);
  return writer.Finish("Sphere");
}

Mesh MeshBuilder::Capsule(float radius, float height, int segments, int latitudeSegments,
                          const MeshStyle& style) {
  segments = AtLeast(segments, 3);
  latitudeSegments = AtLeast(latitudeSegments, 1);
  radius = std::fabs(radius);
  const float middle = std::max(0.0f, 0.5f * std::fabs(height) - radius);  // half the straight part
  const float length = kPi * radius + 2.0f * middle;  // from tip to tip along the surface
  // The upper half sphere, then the lower one; the band between them is the straight part (none
  // when the halves meet, and the writer drops its flat triangles).
  std::vector<Ring> rings;
  for (const bool upper : {true, false}) {
    const float centre = upper ? middle : -middle;
    const float first = upper ? 0.0f : 0.5f * kPi;
    for (int j = 0; j <= latitudeSegments; ++j) {
      const float polar =
          first + 0.5f * kPi * static_cast<float>(j) / static_cast<float>(latitudeSegments);
      const float travelled = radius * polar + (upper ? 0.0f : 2.0f * middle);
      const auto [sinPolar, cosPolar] = PolarSinCos(polar);
      rings.push_back({centre + radius * cosPolar, radius * sinPolar, cosPolar,
                       length > 0.0f ? 1.0f - travelled / length : 0.0f});
    }
  }
  Writer writer(style);
  AddRevolution(writer, rings, segments);
  return writer.Finish("Capsule");
}

Mesh MeshBuilder::Plane(const Vec2& size, int subdivisionsX, int subdivisionsZ,
                        const MeshStyle& style) {
  Writer writer(style);
  const auto across = EvenFractions(AtLeast(subdivisionsX, 1));
  const auto upward = EvenFractions(AtLeast(subdivisionsZ, 1));
  const Vec3 half(0.5f * std::fabs(size.x), 0.0f, 0.5f * std::fabs(size.y));
  AddSide(writer, Vec3(0, 1, 0), Vec3(0, 0, 1), half, across, upward,
          [](const Vec3& p, const Vec3& n) { return std::pair(p, n); });
  return writer.Finish("Plane");
}

Mesh MeshBuilder::Quad(const Vec2& size, const MeshStyle& style) {
  Writer writer(style);
  const float ends[] = {0.0f, 1.0f};
  const Vec3 half(0.5f * std::fabs(size.x), 0.5f * std::fabs(size.y), 0.0f);
  AddSide(writer, Vec3(0, 0, -1), Vec3(0, 1, 0), half, ends, ends,
          [](const Vec3& p, const Vec3& n) { return std::pair(p, n); });
  return writer.Finish("Quad");
}

std::vector<std::uint32_t> MeshBuilder::Triangulate(std::span<const Vec2> polygon) {
  std::vector<std::uint32_t> triangles;
  if (polygon.size() < 3) return triangles;
  Vec2 low = polygon.front(), high = polygon.front();
  for (const Vec2& p : polygon) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  const Vec2 extent = high - low;
  // Tolerances scale with the polygon, so tiny and huge outlines behave alike.
  const float eps = 1e-7f * std::max(extent.x * extent.x, extent.y * extent.y);
  const float area = SignedArea(polygon);
  if (std::fabs(area) <= eps || CrossesItself(polygon, eps)) return triangles;

  // Corners still to cut, counter-clockwise.
  std::vector<std::uint32_t> left(polygon.size());
  for (std::size_t i = 0; i < left.size(); ++i) {
    left[i] = static_cast<std::uint32_t>(area > 0.0f ? i : left.size() - 1 - i);
  }
  const auto corner = [&](std::size_t i) { return polygon[left[i % left.size()]]; };
  while (left.size() > 3) {
    bool cut = false;
    for (std::size_t i = 0; i < left.size() && !cut; ++i) {
      const std::size_t prev = (i + left.size() - 1) % left.size(), next = (i + 1) % left.size();
      const Vec2 a = corner(prev), b = corner(i), c = corner(next);
      if (Cross2(b - a, c - b) <= eps) continue;  // reflex or straight: not an ear
      bool empty = true;
      for (std::size_t k = 0; k < left.size() && empty; ++k) {
        if (k == prev || k == i || k == next) continue;
        empty = !InTriangle(corner(k), a, b, c, eps);
      }
      if (!empty) continue;
      triangles.insert(triangles.end(), {left[prev], left[i], left[next]});
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
      cut = true;
    }
    if (cut) continue;
    // No ear left: drop a corner on a straight line, which covers no area.
    bool dropped = false;
    for (std::size_t i = 0; i < left.size() && !dropped; ++i) {
      const Vec2 a = corner(i + left.size() - 1), b = corner(i), c = corner(i + 1);
      if (std::fabs(Cross2(b - a, c - b)) <= eps) {
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
        dropped = true;
      }
    }
    if (!dropped) return {};
  }
  if (Cross2(corner(1) - corner(0), corner(2) - corner(1)) > eps) {
    triangles.insert(triangles.end(), {left[0], left[1], left[2]});
  }
  return triangles;
}

Mesh MeshBuilder::Extrusion(std::span<const Vec2> outline, float depth, const MeshStyle& style) {
  // Repeated points (and a last point that closes the loop by repeating the first) add nothing.
  std::vector<Vec2> points;
  for (const Vec2& p : outline) {
    if (points.empty() || glm::distance(p, points.back()) > 1e-6f) points.push_back(p);
  }
  while (points.size() > 1 && glm::distance(points.front(), points.back()) <= 1e-6f) {
    points.pop_back();
  }
  if (depth <= 0.0f) {
    LogError("MeshBuilder::Extrusion: depth must be above 0, got ", depth);
    return {};
  }
  if (points.size() < 3) {
    LogError("MeshBuilder::Extrusion: the outline needs at least 3 distinct points, got ",
             points.size());
    return {};
  }
  if (SignedArea(points) < 0.0f) std::reverse(points.begin(), points.end());
  const std::vector<std::uint32_t> cap = Triangulate(points);
  if (cap.empty()) {
    LogError("MeshBuilder::Extrusion: the outline of ", points.size(),
             " points has no area or crosses itself");
    return {};
  }

  Writer writer(style);
  Vec2 low = points.front(), high = points.front();
  for (const Vec2& p : points) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  const Vec2 extent = glm::max(high - low, Vec2(1e-6f));
  const float front = -0.5f * depth, back = 0.5f * depth;
  for (const auto& [z, normal] :
       {std::pair(front, Vec3(0, 0, -1)), std::pair(back, Vec3(0, 0, 1))}) {
    std::vector<std::uint32_t> ring;
    for (const Vec2& p : points)
      ring.push_back(writer.Vertex(Vec3(p, z), normal, (p - low) / extent));
    for (std::size_t i = 0; i < cap.size(); i += 3) {
      writer.Triangle(ring[cap[i]], ring[cap[i + 1]], ring[cap[i + 2]]);
    }
  }

  float perimeter = 0.0f;
  for (std::size_t i = 0; i < points.size(); ++i) {
    perimeter += glm::distance(points[i], points[(i + 1) % points.size()]);
  }
  float travelled = 0.0f;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Vec2 a = points[i], b = points[(i + 1) % points.size()];
    const Vec2 along = glm::normalize(b - a);
    const Vec3 normal(along.y, -along.x, 0.0f);  // outward of a counter-clockwise outline
    const float u0 = travelled / perimeter;
    travelled += glm::distance(a, b);
    const float u1 = travelled / perimeter;
    const auto a0 = writer.Vertex(Vec3(a, front), normal, {u0, 0});
    const auto b0 = writer.Vertex(Vec3(b, front), normal, {u1, 0});
    const auto b1 = writer.Vertex(Vec3(b, back), normal, {u1, 1});
    const auto a1 = writer.Vertex(Vec3(a, back), normal, {u0, 1});
    writer.Quad(a0, b0, b1, a1);
  }
  return writer.Finish("Extrusion");
}

Mesh MeshBuilder::Merge(std::span<const MeshPart> parts) {
  Mesh merged;
  merged.name = "Merged";
  bool droppedBones = false;
  for (const MeshPart& part : parts) {
    if (!part.mesh) continue;
    const Mesh& mesh = *part.mesh;
    const auto offset = static_cast<std::uint32_t>(merged.positions.size());
    const glm::mat3 linear(part.transform);
    // A flattening transform has no inverse; its normals are then only a best guess.
    const float det = glm::determinant(linear);
    const glm::mat3 normalMatrix =
        std::fabs(det) > 1e-12f ? glm::transpose(glm::inverse(linear)) : linear;
    const std::vector<Vec3> normals =
        mesh.normals.size() == mesh.positions.size() ? mesh.normals : AveragedNormals(mesh);
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
      merged.positions.push_back(Vec3(part.transform * Vec4(mesh.positions[i], 1.0f)));
      const Vec3 n = normalMatrix * normals[i];
      const float length = glm::length(n);
      merged.normals.push_back(length > 0.0f ? n / length : Vec3(0, 1, 0));
      merged.uvs.push_back(i < mesh.uvs.size() ? mesh.uvs[i] : Vec2(0.0f));
      const Color color = i < mesh.colors.size() ? mesh.colors[i] : Color(255, 255, 255, 255);
      merged.colors.push_back(Multiply(color, part.tint));
    }
    // A mirroring transform turns every triangle inside out unless its order is turned too.
    const bool mirrored = det < 0.0f;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      const std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
      if (a >= mesh.positions.size() || b >= mesh.positions.size() || c >= mesh.positions.size()) {
        LogError("MeshBuilder::Merge: mesh '", mesh.name, "' has an index past its ",
                 mesh.positions.size(), " vertices; triangle left out");
        continue;
      }
      merged.indices.insert(merged.indices.end(),
                            {offset + a, offset + (mirrored ? c : b), offset + (mirrored ? b : c)});
    }
    droppedBones = droppedBones || mesh.skinned();
  }
  if (droppedBones) LogWarning("MeshBuilder::Merge: bone data of skinned parts is not merged");
  merged.RecalculateBounds();
  return merged;
}

Mesh MeshBuilder::Flatten(const Mesh& mesh) {
  Mesh flat;
  flat.name = mesh.name;
  const bool hasUvs = mesh.uvs.size() == mesh.positions.size();
  const bool hasColors = mesh.colors.size() == mesh.positions.size();
  const bool hasBones = mesh.boneIndices.size() == mesh.positions.size() &&
                        mesh.boneWeights.size() == mesh.positions.size();
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const std::uint32_t corners[] = {mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]};
    if (std::any_of(std::begin(corners), std::end(corners),
                    [&](std::uint32_t v) { return v >= mesh.positions.size(); })) {
      continue;
    }
    const Vec3& a = mesh.positions[corners[0]];
    const Vec3 face = glm::cross(mesh.positions[corners[2]] - a, mesh.positions[corners[1]] - a);
    const float length = glm::length(face);
    for (const std::uint32_t v : corners) {
      flat.indices.push_back(static_cast<std::uint32_t>(flat.positions.size()));
      flat.positions.push_back(mesh.positions[v]);
      flat.normals.push_back(length > 0.0f
                                 ? face / length
                                 : (v < mesh.normals.size() ? mesh.normals[v] : Vec3(0, 1, 0)));
      if (hasUvs) flat.uvs.push_back(mesh.uvs[v]);
      if (hasColors) flat.colors.push_back(mesh.colors[v]);
      if (hasBones) {
        flat.boneIndices.push_back(mesh.boneIndices[v]);
        flat.boneWeights.push_back(mesh.boneWeights[v]);
      }
    }
  }
  flat.RecalculateBounds();
  return flat;
}

}  // namespace engine
