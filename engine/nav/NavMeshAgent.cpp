/*
 * Moves a node along a searched path while keeping it on the active navigation mesh. Update first
 * calls Sync, which settles the agent again if the mesh generation changed or the node was moved
 * from outside, and then Walk advances along the corners. Two positions run side by side:
 * alongPath_ lies on the path and measures the distance left, while standing_ is the mesh point
 * the node was put on. Searches go through Search, whose result Follow adopts; a failed route ends
 * in DropPath, so hasPath_ is true only while there are corners to walk.
 */
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshBaker.h"
#include "engine/nav/NavMeshRegistry.h"

namespace engine {

namespace {

// A walker switched on next to the floor (on a border cell, say) steps onto it.
const Vec3 kPlaceReach{1.5f, 1.0f, 1.5f};
// After a swap the agent stays where it stood; the new mesh's edge may lie a little off.
const Vec3 kSettleReach{0.3f, 1.0f, 0.3f};
// Further than this from where the agent left it, the node was moved by someone else.
constexpr float kMovedTolerance = 1e-3f;
// A step clamped by more than this ran into a wall the path did not know.
constexpr float kBlockedTolerance = 0.01f;
// Closer than this to its stopping point, the agent is there.
constexpr float kArrivedSlack = 1e-4f;
// A partial path whose next search gets no further than this leads nowhere.
constexpr float kNoProgress = 0.05f;

// Height is left out, since a path point and the surface under it may differ in y without anything
// being in the way.
float Horizontal(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

// Stops at the target instead of passing it: 3.0 toward 3.5 by a step of 1 gives 3.5.
float Approach(float value, float target, float step) {
  return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

}  // namespace

// The path, the mesh point and the generation keep their defaults, so the copy finds its own
// ground when it is enabled.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : Component(other),
      speed(other.speed),
      angularSpeed(other.angularSpeed),
      acceleration(other.acceleration),
      stoppingDistance(other.stoppingDistance),
      autoBraking(other.autoBraking),
      isStopped(other.isStopped) {}

void NavMeshAgent::OnEnable() { Settle(kPlaceReach); }

// Ground and path are both forgotten, so enabling again searches for a place with the wide reach.
void NavMeshAgent::OnDisable() {
  DropPath();
  standing_ = {};
  meshGeneration_ = 0;
}

bool NavMeshAgent::Settle(const Vec3& reach) {
  // Generation and position are recorded before the early returns. A failed attempt is therefore
  // not repeated each frame, but waits for a new mesh or a moved node.
  meshGeneration_ = NavMeshRegistry::Generation();
  standing_ = {};
  lastPosition_ = transform().position();
  const NavMeshData* data = NavMeshRegistry::Active();
  if (!data) return false;
  const auto found = NavMeshSearch::Nearest(*data, lastPosition_, reach);
  if (!found) return false;
  PlaceAt(*found);
  return true;
}

void NavMeshAgent::PlaceAt(const NavMeshPoint& point) {
  standing_ = point;
  transform().SetPosition(point.position);
  // Read back from the transform, so that Sync compares against what the transform reports and
  // takes no rounding for an outside move.
  lastPosition_ = transform().position();
}

void NavMeshAgent::Sync() {
  if (!isActiveAndEnabled()) return;
  if (meshGeneration_ != NavMeshRegistry::Generation()) {
    // An agent that had ground looks only close by, so a swap does not shift it noticeably; one
    // without ground may reach further.
    Settle(standing_.poly ? kSettleReach : kPlaceReach);
  } else if (glm::distance(transform().position(), lastPosition_) > kMovedTolerance) {
    Settle(kPlaceReach);
  } else {
    return;
  }
  // The start of the route has changed. If settling failed, the search fails too and the path is
  // dropped.
  if (hasPath_) Replan();
}

// Returns false in every case, so callers can return its result directly. The flag is cleared by
// the next search that succeeds.
bool NavMeshAgent::Fail(const Vec3& target, std::string_view why) {
  if (!failureLogged_) {
    failureLogged_ = true;
    LogWarning("Navigation: ", DebugName(), " finds no route to (", target.x, ", ", target.y, ", ",
               target.z, "): ", why, "; it waits where it is");
  }
  return false;
}

bool NavMeshAgent::Search(const Vec3& target, NavMeshPath& path) {
  path.Clear();
  path.goal_ = target;
  const NavMeshData* data = NavMeshRegistry::Active();
  if (!isActiveAndEnabled()) return Fail(target, "the agent is switched off");
  if (!data) return Fail(target, "there is no navigation mesh yet");
  if (!standing_.poly) return Fail(target, "it stands off the navigation mesh");
  NavMeshSearch::FindPath(*data, standing_, target, path);
  // A partial path counts as success here and is continued by Walk when its end is reached. The
  // extra lookup only picks the wording of the warning.
  if (path.status() == NavMeshPathStatus::Invalid) {
    return Fail(target, NavMeshSearch::Nearest(*data, target, NavMeshSearch::GoalReach())
                            ? "nothing joins it to the goal"
                            : "the goal lies off the navigation mesh");
  }
  // The stamp lets SetPath notice a path searched on another mesh.
  path.meshGeneration_ = meshGeneration_;
  failureLogged_ = false;
  return true;
}

bool NavMeshAgent::CalculatePath(const Vec3& target, NavMeshPath& path) {
  Sync();
  return Search(target, path);
}

bool NavMeshAgent::SetDestination(const Vec3& target) {
  Sync();
  NavMeshPath found;
  if (!Search(target, found)) {
    DropPath();
    return false;
  }
  Follow(found);
  return true;
}

bool NavMeshAgent::SetPath(const NavMeshPath& path) {
  Sync();
  if (path.status() == NavMeshPathStatus::Invalid || path.corners().empty()) {
    DropPath();
    return Fail(path.goal(), "the path it was given leads nowhere");
  }
  // An inactive agent takes this way as well, so that Search refuses it and gives the reason.
  if (!isActiveAndEnabled() || path.meshGeneration_ != meshGeneration_) {
    return SetDestination(path.goal());
  }
  Follow(path);
  return true;
}

bool NavMeshAgent::Replan() {
  // A separate path is needed because Search clears its output first, while the goal is still held
  // in path_.
  NavMeshPath found;
  if (!Search(path_.goal(), found)) {
    DropPath();
    return false;
  }
  Follow(found);
  return true;
}

// Needs at least one corner. The current speed is left alone, so a new search in mid-walk does not
// make the agent start from rest.
void NavMeshAgent::Follow(const NavMeshPath& path) {
  path_ = path;
  hasPath_ = true;
  // The first corner is where the search started.
  corner_ = path_.corners_.size() > 1 ? 1 : 0;
  alongPath_ = path_.corners_.front();
  arrived_ = false;
}

void NavMeshAgent::DropPath() {
  path_.Clear();
  hasPath_ = false;
  arrived_ = false;
  corner_ = 0;
  currentSpeed_ = 0.0f;
  velocity_ = Vec3(0.0f);
}

void NavMeshAgent::ResetPath() { DropPath(); }

bool NavMeshAgent::Warp(const Vec3& position) {
  Sync();
  const NavMeshData* data = NavMeshRegistry::Active();
  if (!isActiveAndEnabled() || !data) return false;
  const auto found = NavMeshSearch::Nearest(*data, position, NavMeshSearch::GoalReach());
  if (!found) return false;
  // Dropped only once a point is found, so a warp that finds none does not end the walk.
  DropPath();
  PlaceAt(*found);
  return true;
}

float NavMeshAgent::RemainingFrom(const Vec3& position) const {
  const auto& corners = path_.corners_;
  // With the next corner 2 away and segments of 3 and 4 after it, the result is 9.
  float left = glm::distance(position, corners[corner_]);
  for (std::size_t i = corner_ + 1; i < corners.size(); ++i) {
    left += glm::distance(corners[i - 1], corners[i]);
  }
  return left;
}

float NavMeshAgent::remainingDistance() const {
  if (!hasPath_) return std::numeric_limits<float>::infinity();
  const float left = RemainingFrom(alongPath_);
  // Summed corner by corner, the distance left on arrival may read a hair above the stopping
  // distance; arrived is arrived.
  return arrived_ ? std::min(left, std::max(stoppingDistance, 0.0f)) : left;
}

Vec3 NavMeshAgent::steeringTarget() const {
  if (!hasPath_) return transform().position();
  return path_.corners_[corner_];
}

void NavMeshAgent::Update() {
  Sync();
  // Cleared before the early returns, so an agent that does not walk this frame reports no
  // velocity.
  velocity_ = Vec3(0.0f);
  if (!hasPath_) return;
  if (isStopped) {
    currentSpeed_ = 0.0f;
    return;
  }
  const NavMeshData* data = NavMeshRegistry::Active();
  const float dt = Time::deltaTime();
  // Walk divides by dt, so a paused clock must not get that far.
  if (!data || !standing_.poly || dt <= 0.0f) return;
  Walk(*data, dt);
}

void NavMeshAgent::Walk(const NavMeshData& data, float dt) {
  const float stopAt = std::max(stoppingDistance, 0.0f);
  const float left = RemainingFrom(alongPath_) - stopAt;
  const bool partial = path_.status() == NavMeshPathStatus::Partial;
  // Negative when the agent already stands inside the stopping distance.
  if (left <= kArrivedSlack) {
    currentSpeed_ = 0.0f;
    arrived_ = !partial;
    if (!partial) return;
    // The end of a cut-short search: search on from here while that gets closer.
    const Vec3 end = path_.corners_.back();
    // The old end was copied because Replan replaces path_. If the new end lies 0.02 from it, the
    // route is given up, which keeps a dead end from being searched every frame.
    if (Replan() && path_.status() == NavMeshPathStatus::Partial &&
        Horizontal(path_.corners_.back(), end) < kNoProgress) {
      const Vec3 goal = path_.goal();
      DropPath();
      Fail(goal, "the search cannot get any closer");
    }
    return;
  }
  float wanted = std::max(speed, 0.0f);
  if (autoBraking && acceleration > 0.0f) {
    // The highest speed that can still brake to zero over the distance left: with acceleration 8
    // and 0.25 to go, it is 2.
    wanted = std::min(wanted, std::sqrt(2.0f * acceleration * left));
  }
  currentSpeed_ = acceleration > 0.0f ? Approach(currentSpeed_, wanted, acceleration * dt) : wanted;

  arrived_ = false;
  float step = currentSpeed_ * dt;
  if (step >= left) {
    step = left;
    arrived_ = !partial;
  }
  Vec3 goal = alongPath_;
  const auto& corners = path_.corners_;
  // One step may pass several corners: a step of 1.0 with the corner 0.4 away leaves 0.6 for the
  // next segment. The division is sound because toCorner exceeds a positive step.
  while (step > 0.0f) {
    const Vec3& corner = corners[corner_];
    const float toCorner = glm::distance(goal, corner);
    if (toCorner > step) {
      goal += (corner - goal) * (step / toCorner);
      break;
    }
    goal = corner;
    step -= toCorner;
    if (corner_ + 1 >= corners.size()) break;
    ++corner_;
  }

  // Keeps the unclamped point, so that progress is measured on the path and not on the surface.
  alongPath_ = goal;
  const NavMeshPoint moved = NavMeshSearch::MoveAlongSurface(data, standing_, goal);
  // Taken from the move really made, and before PlaceAt overwrites standing_.
  velocity_ = (moved.position - standing_.position) / dt;
  PlaceAt(moved);
  if (Horizontal(moved.position, goal) > kBlockedTolerance) Replan();
}

}  // namespace engine
