#pragma once
// A route over the navigation mesh: its corner points from start to goal, and whether it reaches
// the goal. A walker holds its own and hands it to its agent.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class NavMeshPathStatus {
  // Ends on the goal.
  Complete,
  // The search was cut short before the goal; walking it gets closer, and a new search from its
  // end may go on.
  Partial,
  // No route: an end lies off the mesh, or the goal is cut off from the start.
  Invalid,
};

class NavMeshPath {
 public:
  const std::vector<Vec3>& corners() const { return corners_; }
  NavMeshPathStatus status() const { return status_; }
  // The point the route was asked for.
  const Vec3& goal() const { return goal_; }
  // No corners, invalid.
  void Clear();

 private:
  friend class NavMeshSearch;
  friend class NavMeshAgent;
  std::vector<Vec3> corners_;
  Vec3 goal_{0.0f};
  NavMeshPathStatus status_ = NavMeshPathStatus::Invalid;
  // The registered mesh it was searched on: a path of an older mesh is searched again.
  std::uint64_t meshGeneration_ = 0;
};

}  // namespace engine
