// Sixty cats walking the largest map on the navigation mesh, one frame at a time, beside a floor:
// sixty walkers going back and forth between the same two points in a straight line, with no mesh.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <utility>
#include <vector>

#include "StageTown.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/stage/FieldGrid.h"

namespace {

using bench::StageTown;

constexpr std::size_t kWalkers = 60;
constexpr double kDt = 1.0 / 60.0;
constexpr float kSpeed = 1.0f;

struct Trip {
  engine::Vec3 from;
  engine::Vec3 to;
};

// Each walker's two ends: cells far apart on the field, both on the mesh and joined by it.
std::vector<Trip> Trips(const StageTown& town) {
  const auto& cells = game::DataManager::Instance().Work().GetBuildCells();
  std::vector<Trip> trips;
  const std::size_t n = cells.size();
  for (std::size_t i = 0; trips.size() < kWalkers && i < n * n; ++i) {
    const engine::Vec3 from = game::FieldGrid::CellToWorld(cells[i % n]);
    const engine::Vec3 to = game::FieldGrid::CellToWorld(cells[(i * 7 + n / 2) % n]);
    if (glm::distance(from, to) < 4.0f || town.builder->FindPath(from, to).empty()) continue;
    trips.push_back({from, to});
  }
  return trips;
}

void BM_NavAgents_SixtyWalkingLargestMap(benchmark::State& state) {
  StageTown town;
  if (!town.Ok()) {
    state.SkipWithError("the shipped sheets or maps do not load");
    return;
  }
  town.builder->StartRoutine(town.builder->UpdateNavMesh(false));
  std::vector<Trip> trips = Trips(town);
  if (trips.size() < kWalkers) {
    state.SkipWithError("too few joined cells on the largest map");
    return;
  }
  std::vector<engine::NavMeshAgent*> agents;
  for (const Trip& trip : trips) {
    engine::Node& cat = engine::Node::Create("cat");
    cat.transform().SetPosition(trip.from);
    auto& agent = cat.AddComponent<engine::NavMeshAgent>();
    agent.speed = kSpeed;
    agent.stoppingDistance = 0.1f;
    agents.push_back(&agent);
  }
  town.world.Step(kDt);
  for (std::size_t i = 0; i < agents.size(); ++i) agents[i]->SetDestination(trips[i].to);

  double searches = 0.0;
  double walked = 0.0;
  for (auto _ : state) {
    town.world.Step(kDt);
    // A cat that arrives turns back, as a cat going to work and back does.
    for (std::size_t i = 0; i < agents.size(); ++i) {
      engine::NavMeshAgent& agent = *agents[i];
      walked += static_cast<double>(glm::length(agent.velocity())) * kDt;
      if (agent.remainingDistance() > agent.stoppingDistance) continue;
      std::swap(trips[i].from, trips[i].to);
      agent.SetDestination(trips[i].to);
      ++searches;
    }
  }
  const auto frames = static_cast<double>(state.iterations());
  double walking = 0.0;
  for (const engine::NavMeshAgent* agent : agents) walking += agent->hasPath() ? 1.0 : 0.0;
  state.counters["agents"] = static_cast<double>(agents.size());
  state.counters["walking"] = walking;
  state.counters["searches_per_frame"] = searches / frames;
  state.counters["walked_per_agent_frame"] = walked / frames / static_cast<double>(agents.size());
}
BENCHMARK(BM_NavAgents_SixtyWalkingLargestMap)->Unit(benchmark::kMicrosecond);

// Moves its node straight toward one end and turns back there.
class StraightWalker : public engine::Component {
 public:
  Trip trip;

 protected:
  void Update() override {
    const engine::Vec3 p = transform().position();
    const float left = glm::distance(p, trip.to);
    const float step = kSpeed * engine::Time::deltaTime();
    if (left <= step) {
      transform().SetPosition(trip.to);
      std::swap(trip.from, trip.to);
      return;
    }
    transform().SetPosition(p + (trip.to - p) * (step / left));
  }
};

// Floor: the same sixty trips in a straight line, through nothing, in the same town and frames.
void BM_Yardstick_SixtyStraightWalkers(benchmark::State& state) {
  StageTown town;
  if (!town.Ok()) {
    state.SkipWithError("the shipped sheets or maps do not load");
    return;
  }
  town.builder->StartRoutine(town.builder->UpdateNavMesh(false));
  const std::vector<Trip> trips = Trips(town);
  if (trips.size() < kWalkers) {
    state.SkipWithError("too few joined cells on the largest map");
    return;
  }
  for (const Trip& trip : trips) {
    engine::Node& cat = engine::Node::Create("cat");
    cat.transform().SetPosition(trip.from);
    cat.AddComponent<StraightWalker>().trip = trip;
  }
  town.world.Step(kDt);
  for (auto _ : state) town.world.Step(kDt);
  state.counters["agents"] = static_cast<double>(trips.size());
}
BENCHMARK(BM_Yardstick_SixtyStraightWalkers)->Unit(benchmark::kMicrosecond);

}  // namespace
