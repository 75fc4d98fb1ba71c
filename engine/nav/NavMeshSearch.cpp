/*
 * Answers walkers' questions through Detour queries on a baked mesh. A route search snaps its ends
 * to the mesh, finds a corridor of polygons between them and pulls that corridor tight into corner
 * points. The path is cleared first and its status written last, so a search that gives up midway
 * leaves an invalid path without corners that still names its goal. Detour reads and writes points
 * as three floats in a row, hence the addresses of x.
 */
#include "engine/nav/NavMeshSearch.h"

#include <DetourNavMeshQuery.h>

#include <array>

#include "engine/nav/NavMeshBaker.h"

namespace engine {

namespace {

constexpr int kMaxPathPolys = 256;
constexpr int kMaxVisited = 16;

}  // namespace

std::optional<NavMeshPoint> NavMeshSearch::Nearest(const NavMeshData& data, const Vec3& point,
                                                   const Vec3& reach) {
  if (data.tileCount() == 0) return std::nullopt;
  dtQueryFilter filter;
  NavMeshPoint found;
  // Detour also reports success when nothing lies within reach and then leaves the polygon at 0,
  // so both are checked.
  if (dtStatusFailed(data.query()->findNearestPoly(&point.x, &reach.x, &filter, &found.poly,
                                                   &found.position.x)) ||
      found.poly == 0) {
    return std::nullopt;
  }
  return found;
}

void NavMeshSearch::FindPath(const NavMeshData& data, const Vec3& from, const Vec3& to,
                             NavMeshPath& path) {
  path.Clear();
  // Set before the start is looked up, so the goal is kept even when the start lies off the mesh.
  path.goal_ = to;
  if (const auto start = Nearest(data, from, GoalReach())) FindPath(data, *start, to, path);
}

void NavMeshSearch::FindPath(const NavMeshData& data, const NavMeshPoint& start, const Vec3& goal,
                             NavMeshPath& path) {
  path.Clear();
  path.goal_ = goal;
  const auto end = Nearest(data, goal, GoalReach());
  if (!end || start.poly == 0) return;
  const dtNavMeshQuery& query = *data.query();
  dtQueryFilter filter;
  std::array<dtPolyRef, kMaxPathPolys> polys{};
  int polyCount = 0;
  const dtStatus found = query.findPath(start.poly, end->poly, &start.position.x, &end->position.x,
                                        &filter, polys.data(), &polyCount, kMaxPathPolys);
  if (dtStatusFailed(found) || polyCount == 0) return;
  // The corridor is cut at 256 polygons. A route needing 300 comes back with its first 256 and the
  // buffer flag, so last differs from the goal's polygon and the path becomes Partial.
  const dtPolyRef last = polys[static_cast<std::size_t>(polyCount - 1)];
  Vec3 endPoint = end->position;
  NavMeshPathStatus status = NavMeshPathStatus::Complete;
  if (last != end->poly || (found & DT_PARTIAL_RESULT)) {
    // Short of the goal: either the search ran out of room, or nothing joins the two.
    if (!(found & (DT_OUT_OF_NODES | DT_BUFFER_TOO_SMALL))) return;
    status = NavMeshPathStatus::Partial;
    // The corridor ends early, so the route must end inside its last polygon: at the point there
    // closest to the requested goal.
    if (dtStatusFailed(query.closestPointOnPoly(last, &goal.x, &endPoint.x, nullptr))) return;
  }
  std::array<float, kMaxPathPolys * 3> corners{};
  int cornerCount = 0;
  if (dtStatusFailed(query.findStraightPath(&start.position.x, &endPoint.x, polys.data(), polyCount,
                                            corners.data(), nullptr, nullptr, &cornerCount,
                                            kMaxPathPolys)) ||
      cornerCount == 0) {
    return;
  }
  path.corners_.reserve(static_cast<std::size_t>(cornerCount));
  for (std::size_t i = 0; i < static_cast<std::size_t>(cornerCount); ++i) {
    // Corners lie flat, three floats each: corner 2 is read from indices 6, 7 and 8.
    path.corners_.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
  }
  path.status_ = status;
}

NavMeshPoint NavMeshSearch::MoveAlongSurface(const NavMeshData& data, const NavMeshPoint& from,
                                             const Vec3& target) {
  const dtNavMeshQuery& query = *data.query();
  dtQueryFilter filter;
  // Starts as a copy, so a failed move can hand back the old point unchanged.
  NavMeshPoint moved = from;
  std::array<dtPolyRef, kMaxVisited> visited{};
  int visitedCount = 0;
  if (dtStatusFailed(query.moveAlongSurface(from.poly, &from.position.x, &target.x, &filter,
                                            &moved.position.x, visited.data(), &visitedCount,
                                            kMaxVisited)) ||
      visitedCount == 0) {
    return from;
  }
  // The visited polygons are listed in walking order, so the last one goes with the new position.
  moved.poly = visited[static_cast<std::size_t>(visitedCount - 1)];
  float height = moved.position.y;
  // Detour's move does not follow the surface's height, so the height is looked up afterwards. If
  // that fails, the y from the move stays.
  if (dtStatusSucceed(query.getPolyHeight(moved.poly, &moved.position.x, &height))) {
    moved.position.y = height;
  }
  return moved;
}

}  // namespace engine
