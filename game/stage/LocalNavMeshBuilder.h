#pragma once
// Keeps the stage's navigation mesh and bakes it again on demand from the ground that carries a
// NavMeshSourceTag. Bakes run on a worker thread, one at a time: a request made while one runs
// waits for it, and only the newest request is baked then, from the ground as it is by then, so
// no two bakes share data and a burst of changes costs at most two bakes. The main thread swaps
// the finished mesh in during Update; a bake still running when the builder goes is waited for
// and thrown away. The mesh in use is the one the engine's agents walk on (NavMeshRegistry).
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/nav/NavMeshBaker.h"
#include "engine/render/Mesh.h"

namespace game {

class LocalNavMeshBuilder : public engine::Component {
 public:
  LocalNavMeshBuilder() = default;
  ~LocalNavMeshBuilder() override;
  LocalNavMeshBuilder(const LocalNavMeshBuilder&) = delete;
  LocalNavMeshBuilder& operator=(const LocalNavMeshBuilder&) = delete;

  // The baked volume around the builder.
  engine::Vec3 size{80.0f, 20.0f, 80.0f};
  engine::NavMeshBuildSettings settings;

  // One bake; the routine ends once a mesh that includes the ground as it is now is in use (or
  // the builder is gone). Without asyncUpdate the bake is done within the call.
  engine::Routine UpdateNavMesh(bool asyncUpdate);
  // Centred on the builder's position snapped to a tenth of the size, so small moves of the
  // builder do not move the volume.
  engine::Bounds BakeBounds() const;

  // Corner points of the shortest path over the mesh; empty when either end is off the mesh or
  // no path joins them.
  std::vector<engine::Vec3> FindPath(const engine::Vec3& from, const engine::Vec3& to) const;
  // The nearest point of the mesh within reach (horizontally and vertically) of the point.
  std::optional<engine::Vec3> SamplePosition(const engine::Vec3& point,
                                             const engine::Vec3& reach = {0.1f, 0.5f, 0.1f}) const;
  bool IsWalkable(const engine::Vec3& point) const { return SamplePosition(point).has_value(); }

  bool IsBaking() const { return job_ != nullptr; }
  // Requests made so far, and the newest of them that the mesh in use includes.
  std::uint64_t requestedBake() const { return requested_; }
  std::uint64_t appliedBake() const { return applied_; }
  int bakesStarted() const { return bakesStarted_; }
  // How long the last finished bake took on its thread.
  double lastBakeSeconds() const { return lastBakeSeconds_; }
  const engine::NavMeshData* navData() const { return navData_.get(); }
  // Blocks until the running bake is done; it is swapped in at the next Update.
  void WaitForBake();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct Job {
    std::uint64_t generation = 0;
    std::vector<engine::NavMeshBuildSource> sources;
    engine::NavMeshBuildSettings settings;
    engine::Bounds bounds;
    engine::NavMeshBaker::Result result;
    double seconds = 0.0;
    std::atomic<bool> done{false};
  };

  std::uint64_t Request();
  void StartBake();
  void FinishBake();
  void Apply(engine::NavMeshBaker::Result result, std::uint64_t generation);

  std::unique_ptr<engine::NavMeshData> navData_;
  std::shared_ptr<Job> job_;
  std::thread worker_;
  std::uint64_t requested_ = 0;
  std::uint64_t applied_ = 0;
  int bakesStarted_ = 0;
  double lastBakeSeconds_ = 0.0;
};

}  // namespace game
