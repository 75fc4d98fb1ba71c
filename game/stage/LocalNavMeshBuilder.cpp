#include "game/stage/LocalNavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <chrono>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace game {

namespace {

constexpr int kMaxPathPolys = 256;

}  // namespace

LocalNavMeshBuilder::~LocalNavMeshBuilder() {
  // A bake still running reads only its own job; it is waited for and its mesh dropped.
  if (worker_.joinable()) worker_.join();
}

void LocalNavMeshBuilder::OnEnable() {
  navData_ = engine::NavMeshBaker::Bake({}, settings, BakeBounds()).data;
}

void LocalNavMeshBuilder::OnDisable() {
  WaitForBake();
  job_.reset();
  navData_.reset();
  // Waiting routines end: nothing they wait for will come now.
  applied_ = requested_;
}

engine::Bounds LocalNavMeshBuilder::BakeBounds() const {
  const engine::Vec3 step = size * 0.1f;
  const engine::Vec3 p = transform().position();
  const engine::Vec3 centre(step.x * std::floor(p.x / step.x), step.y * std::floor(p.y / step.y),
                            step.z * std::floor(p.z / step.z));
  return {centre - size * 0.5f, centre + size * 0.5f};
}

std::uint64_t LocalNavMeshBuilder::Request() { return ++requested_; }

engine::Routine LocalNavMeshBuilder::UpdateNavMesh(bool asyncUpdate) {
  const std::uint64_t generation = Request();
  if (!asyncUpdate) {
    // The running bake is older than this request: it is waited for and dropped.
    WaitForBake();
    job_.reset();
    std::vector<engine::NavMeshBuildSource> sources;
    engine::NavMeshSourceTag::Collect(sources);
    ++bakesStarted_;
    const auto start = std::chrono::steady_clock::now();
    Apply(engine::NavMeshBaker::Bake(sources, settings, BakeBounds()), generation);
    lastBakeSeconds_ =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    co_return;
  }
  if (!isActiveAndEnabled()) {
    engine::LogWarning("Navigation: a bake was asked of a builder that is not running; none made");
    applied_ = generation;
    co_return;
  }
  if (!job_) StartBake();
  // Polled from a named handle: a capturing condition would be a temporary of the co_await.
  const engine::Handle<LocalNavMeshBuilder> self(this);
  for (;;) {
    const LocalNavMeshBuilder* builder = self.Get();
    if (!builder || builder->IsDestroying() || builder->applied_ >= generation) break;
    co_await engine::Wait::NextFrame();
  }
}

void LocalNavMeshBuilder::StartBake() {
  auto job = std::make_shared<Job>();
  job->generation = requested_;
  engine::NavMeshSourceTag::Collect(job->sources);
  job->settings = settings;
  job->bounds = BakeBounds();
  if (worker_.joinable()) worker_.join();
  job_ = job;
  ++bakesStarted_;
  worker_ = std::thread([job] {
    const auto start = std::chrono::steady_clock::now();
    job->result = engine::NavMeshBaker::Bake(job->sources, job->settings, job->bounds);
    job->seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    job->done.store(true, std::memory_order_release);
  });
}

void LocalNavMeshBuilder::WaitForBake() {
  if (worker_.joinable()) worker_.join();
}

void LocalNavMeshBuilder::Update() {
  if (job_ && job_->done.load(std::memory_order_acquire)) FinishBake();
  if (!job_ && applied_ < requested_) StartBake();
}

void LocalNavMeshBuilder::FinishBake() {
  WaitForBake();
  std::shared_ptr<Job> job = std::move(job_);
  lastBakeSeconds_ = job->seconds;
  // A newer request came while it ran: the ground has changed since, so it is baked again.
  if (job->generation < requested_) return;
  Apply(std::move(job->result), job->generation);
}

void LocalNavMeshBuilder::Apply(engine::NavMeshBaker::Result result, std::uint64_t generation) {
  if (result.data) {
    navData_ = std::move(result.data);
  } else {
    engine::LogError("Navigation bake failed: ", result.error, "; the old mesh stays in use");
  }
  if (generation > applied_) applied_ = generation;
}

std::optional<engine::Vec3> LocalNavMeshBuilder::SamplePosition(const engine::Vec3& point,
                                                                const engine::Vec3& reach) const {
  if (!navData_ || navData_->tileCount() == 0) return std::nullopt;
  dtQueryFilter filter;
  dtPolyRef ref = 0;
  float nearest[3];
  if (dtStatusFailed(
          navData_->query()->findNearestPoly(&point.x, &reach.x, &filter, &ref, nearest)) ||
      ref == 0) {
    return std::nullopt;
  }
  return engine::Vec3(nearest[0], nearest[1], nearest[2]);
}

std::vector<engine::Vec3> LocalNavMeshBuilder::FindPath(const engine::Vec3& from,
                                                        const engine::Vec3& to) const {
  std::vector<engine::Vec3> path;
  if (!navData_ || navData_->tileCount() == 0) return path;
  const dtNavMeshQuery& query = *navData_->query();
  dtQueryFilter filter;
  const float reach[3] = {0.5f, 1.0f, 0.5f};
  dtPolyRef start = 0;
  dtPolyRef end = 0;
  float startPoint[3];
  float endPoint[3];
  if (dtStatusFailed(query.findNearestPoly(&from.x, reach, &filter, &start, startPoint)) ||
      dtStatusFailed(query.findNearestPoly(&to.x, reach, &filter, &end, endPoint)) || !start ||
      !end) {
    return path;
  }
  dtPolyRef polys[kMaxPathPolys];
  int polyCount = 0;
  const dtStatus found =
      query.findPath(start, end, startPoint, endPoint, &filter, polys, &polyCount, kMaxPathPolys);
  // A partial path ends short of the goal: that is no path.
  if (dtStatusFailed(found) || (found & DT_PARTIAL_RESULT) || polyCount == 0 ||
      polys[polyCount - 1] != end) {
    return path;
  }
  float corners[kMaxPathPolys * 3];
  int cornerCount = 0;
  if (dtStatusFailed(query.findStraightPath(startPoint, endPoint, polys, polyCount, corners,
                                            nullptr, nullptr, &cornerCount, kMaxPathPolys))) {
    return path;
  }
  path.reserve(static_cast<std::size_t>(cornerCount));
  for (int i = 0; i < cornerCount; ++i) {
    path.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
  }
  return path;
}

}  // namespace game
