#include "game/stage/LocalNavMeshBuilder.h"

#include <chrono>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshRegistry.h"
#include "engine/nav/NavMeshSearch.h"

namespace game {

LocalNavMeshBuilder::~LocalNavMeshBuilder() {
  // A bake still running reads only its own job; it is waited for and its mesh dropped.
  if (worker_.joinable()) worker_.join();
}

void LocalNavMeshBuilder::OnEnable() {
  navData_ = engine::NavMeshBaker::Bake({}, settings, BakeBounds()).data;
  engine::NavMeshRegistry::SetActive(navData_.get());
}

void LocalNavMeshBuilder::OnDisable() {
  WaitForBake();
  job_.reset();
  engine::NavMeshRegistry::Withdraw(navData_.get());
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
    // Agents walking on the old mesh settle onto the new one in their next update.
    navData_ = std::move(result.data);
    engine::NavMeshRegistry::SetActive(navData_.get());
  } else {
    engine::LogError("Navigation bake failed: ", result.error, "; the old mesh stays in use");
  }
  if (generation > applied_) applied_ = generation;
}

std::optional<engine::Vec3> LocalNavMeshBuilder::SamplePosition(const engine::Vec3& point,
                                                                const engine::Vec3& reach) const {
  if (!navData_) return std::nullopt;
  const auto found = engine::NavMeshSearch::Nearest(*navData_, point, reach);
  if (!found) return std::nullopt;
  return found->position;
}

std::vector<engine::Vec3> LocalNavMeshBuilder::FindPath(const engine::Vec3& from,
                                                        const engine::Vec3& to) const {
  if (!navData_) return {};
  engine::NavMeshPath path;
  engine::NavMeshSearch::FindPath(*navData_, from, to, path);
  // A partial path ends short of the goal: that is no path.
  if (path.status() != engine::NavMeshPathStatus::Complete) return {};
  return path.corners();
}

}  // namespace game
