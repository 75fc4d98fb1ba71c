#pragma once
// The searches every user of a baked mesh makes: the nearest walkable point, the shortest route
// between two points, and a step along the surface that cannot leave it.
#include <DetourNavMesh.h>

#include <optional>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshPath.h"

namespace engine {

class NavMeshData;

// A point on the mesh and the polygon it lies on.
struct NavMeshPoint {
  Vec3 position{0.0f};
  dtPolyRef poly = 0;
};

class NavMeshSearch {
 public:
  // How far (half extents) an end of a route may lie from the walkable surface.
  static Vec3 GoalReach() { return {0.5f, 1.0f, 0.5f}; }

  // The nearest point of the mesh within reach of the point; none on an empty mesh.
  static std::optional<NavMeshPoint> Nearest(const NavMeshData& data, const Vec3& point,
                                             const Vec3& reach);
  // Corners of the shortest route from a point on the mesh to the goal (within GoalReach of the
  // mesh); the path's status tells whether it reaches the goal.
  static void FindPath(const NavMeshData& data, const NavMeshPoint& start, const Vec3& goal,
                       NavMeshPath& path);
  // The same from any point within GoalReach of the mesh.
  static void FindPath(const NavMeshData& data, const Vec3& from, const Vec3& to,
                       NavMeshPath& path);
  // Slides from a point on the mesh toward the target, stopping at walls, and stands on the
  // surface where it stops.
  static NavMeshPoint MoveAlongSurface(const NavMeshData& data, const NavMeshPoint& from,
                                       const Vec3& target);
};

}  // namespace engine
