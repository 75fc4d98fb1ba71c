#pragma once
// Walks its node over the active navigation mesh (NavMeshRegistry) along a path. It speeds up at
// its acceleration to its speed, brakes for the end when autoBraking is on, and stops on the last
// corner, or once within stoppingDistance of it. Every step is clamped to the mesh surface, so it
// never walks through a wall or off the floor. Paths are searched at once. A route that cannot be
// found leaves the agent where it is, without a path, and is logged once until a route works
// again: the walker waits and asks again. The agent never turns its node: its walker turns toward
// steeringTarget.
//
// When the mesh is swapped the agent settles onto the new one where it stands and searches its
// route again, since the old route's polygons belong to the old mesh.
#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/nav/NavMeshSearch.h"

namespace engine {

class NavMeshAgent : public Component {
 public:
  NavMeshAgent() = default;
  // A copy takes the settings and none of the walk.
  NavMeshAgent(const NavMeshAgent& other);

  float speed = 3.5f;
  // Kept with the other settings; the agent does not turn its node.
  float angularSpeed = 120.0f;
  float acceleration = 8.0f;
  float stoppingDistance = 0.0f;
  bool autoBraking = true;
  // Holds the agent where it is, keeping its path; clearing it walks on.
  bool isStopped = false;

  // Searches a route to the target and walks it; false (and no path) when there is none.
  bool SetDestination(const Vec3& target);
  // Walks the given path; a path searched on an older mesh is searched again.
  bool SetPath(const NavMeshPath& path);
  // Searches a route from where the agent stands into path, without walking it.
  bool CalculatePath(const Vec3& target, NavMeshPath& path);
  void ResetPath();
  // Puts the agent on the mesh point nearest the position (within NavMeshSearch::GoalReach),
  // dropping its path; false, and the node stays, when no mesh lies there.
  bool Warp(const Vec3& position);

  bool hasPath() const { return hasPath_; }
  bool pathPending() const { return false; }
  // Along the path to its end; infinite without a path, so that no caller takes "no route" for
  // "arrived".
  float remainingDistance() const;
  // The corner the agent walks toward; its own position without a path.
  Vec3 steeringTarget() const;
  Vec3 velocity() const { return velocity_; }
  const NavMeshPath& path() const { return path_; }
  bool isOnNavMesh() const { return standing_.poly != 0; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // Catches up with a swapped mesh or a node moved by someone else. An agent whose ground went
  // stays off the mesh where it stands until it is moved or the mesh changes again.
  void Sync();
  // Onto the active mesh near where the node stands; false when there is none within reach.
  bool Settle(const Vec3& reach);
  void PlaceAt(const NavMeshPoint& point);
  bool Search(const Vec3& target, NavMeshPath& path);
  // Searches the present route again from where the agent stands; drops it when that fails.
  bool Replan();
  void Follow(const NavMeshPath& path);
  void DropPath();
  bool Fail(const Vec3& target, std::string_view why);
  float RemainingFrom(const Vec3& position) const;
  void Walk(const NavMeshData& data, float dt);

  NavMeshPath path_;
  bool hasPath_ = false;
  // The corner walked toward, and how far along the path the agent is: the path's corners lie on
  // the mesh's polygons, the agent on its detailed surface, so the two heights differ a little.
  std::size_t corner_ = 0;
  Vec3 alongPath_{0.0f};
  bool arrived_ = false;
  NavMeshPoint standing_;
  // Where the agent last saw or put its node, found on the mesh or not.
  Vec3 lastPosition_{0.0f};
  std::uint64_t meshGeneration_ = 0;
  float currentSpeed_ = 0.0f;
  Vec3 velocity_{0.0f};
  bool failureLogged_ = false;
};

}  // namespace engine
