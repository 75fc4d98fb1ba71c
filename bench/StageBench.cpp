// The stage's ground on the largest map with every workplace placed: rebuilding the field, baking
// the navigation mesh on its worker while the main thread keeps stepping frames, and finding a
// path across the town. Each beside a floor that the same work cannot go below.
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "StageTown.h"
#include "engine/core/Node.h"
#include "engine/nav/NavMeshBaker.h"
#include "engine/nav/NavMeshSourceTag.h"
#include "game/stage/FieldGrid.h"

namespace {

using bench::StageTown;
using Clock = std::chrono::steady_clock;

void BM_FieldRebuild_LargestMapFullTown(benchmark::State& state) {
  StageTown town;
  if (!town.Ok()) {
    state.SkipWithError("the shipped sheets or maps do not load");
    return;
  }
  for (auto _ : state) {
    town.field->SetFieldAll();
    // The old field goes at the end of the frame: that is part of the rebuild.
    town.world.Step(0.0);
  }
  state.counters["cells"] =
      static_cast<double>(game::DataManager::Instance().Work().GetBuildCells().size());
  state.counters["border"] = static_cast<double>(town.field->borderCells().size());
  state.counters["works"] = static_cast<double>(town.WorkCount());
}
BENCHMARK(BM_FieldRebuild_LargestMapFullTown)->Unit(benchmark::kMillisecond);

// Floor: only copying one plain tile per field cell and one border piece per border cell, and
// letting them go, with none of the choosing, merging or collider keeping.
void BM_Yardstick_CopyFieldTiles(benchmark::State& state) {
  StageTown town;
  if (!town.Ok()) {
    state.SkipWithError("the shipped sheets or maps do not load");
    return;
  }
  const std::size_t cells = game::DataManager::Instance().Work().GetBuildCells().size();
  const std::size_t border = town.field->borderCells().size();
  engine::Node* tile = town.art().floorTiles[0];
  engine::Node* piece = town.art().borderPieces[0];
  for (auto _ : state) {
    engine::Node& root = engine::Node::Create("copies");
    for (std::size_t i = 0; i < cells; ++i) engine::Node::Instantiate(*tile, &root);
    for (std::size_t i = 0; i < border; ++i) engine::Node::Instantiate(*piece, &root);
    engine::Destroy(root);
    town.world.Step(0.0);
  }
}
BENCHMARK(BM_Yardstick_CopyFieldTiles)->Unit(benchmark::kMillisecond);

// A whole bake as the stage runs it: started from the main thread, baked on the worker, swapped in
// by the main thread, which steps 60 frames a second all the while. The time is the bake's own on
// its worker; the longest main-thread frame is reported beside it.
void BM_NavBake_LargestMapOffMainThread(benchmark::State& state) {
  StageTown town;
  if (!town.Ok()) {
    state.SkipWithError("the shipped sheets or maps do not load");
    return;
  }
  double longestFrame = 0.0;
  double frames = 0.0;
  for (auto _ : state) {
    const engine::RoutineHandle refresh =
        town.builder->StartRoutine(town.builder->UpdateNavMesh(true));
    while (town.world.routines().IsRunning(refresh)) {
      const auto start = Clock::now();
      town.world.Step(1.0 / 60.0);
      const auto end = Clock::now();
      longestFrame =
          std::max(longestFrame, std::chrono::duration<double, std::milli>(end - start).count());
      ++frames;
      std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
    }
    state.SetIterationTime(town.builder->lastBakeSeconds());
  }
  const engine::NavMeshData* data = town.builder->navData();
  state.counters["tiles"] = data ? static_cast<double>(data->tileCount()) : 0.0;
  state.counters["longest_frame_ms"] = longestFrame;
  state.counters["frames_per_bake"] = frames / static_cast<double>(state.iterations());
}
BENCHMARK(BM_NavBake_LargestMapOffMainThread)->Unit(benchmark::kMillisecond)->UseManualTime();

// The bake alone, from the calling thread, with one tile thread or the shipped four.
void BM_NavBake_LargestMapBakeOnly(benchmark::State& state) {
  StageTown town;
  if (!town.Ok()) {
    state.SkipWithError("the shipped sheets or maps do not load");
    return;
  }
  std::vector<engine::NavMeshBuildSource> sources;
  engine::NavMeshSourceTag::Collect(sources);
  const engine::Bounds bounds = town.builder->BakeBounds();
  engine::NavMeshBuildSettings settings = town.builder->settings;
  settings.bakeThreads = static_cast<int>(state.range(0));
  for (auto _ : state) {
    auto result = engine::NavMeshBaker::Bake(sources, settings, bounds);
    benchmark::DoNotOptimize(result.data);
  }
  state.counters["boxes"] = static_cast<double>(sources.size());
}
BENCHMARK(BM_NavBake_LargestMapBakeOnly)
    ->Arg(1)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Floor: clearing the voxel columns of the tiles the bake covers once, which any voxel bake of
// that ground must at least do.
void BM_Yardstick_ClearBakedVoxels(benchmark::State& state) {
  StageTown town;
  if (!town.Ok()) {
    state.SkipWithError("the shipped sheets or maps do not load");
    return;
  }
  town.builder->StartRoutine(town.builder->UpdateNavMesh(false));
  const engine::NavMeshBuildSettings& s = town.builder->settings;
  const int border = static_cast<int>(std::ceil(s.agentRadius / s.voxelSize)) + 3;
  const auto side = static_cast<std::size_t>(s.tileSize + 2 * border);
  const auto tiles = static_cast<std::size_t>(town.builder->navData()->tileCount());
  std::vector<void*> columns(side * side * tiles);
  for (auto _ : state) {
    std::memset(columns.data(), 0, columns.size() * sizeof(void*));
    benchmark::ClobberMemory();
  }
  state.counters["tiles"] = static_cast<double>(tiles);
}
BENCHMARK(BM_Yardstick_ClearBakedVoxels)->Unit(benchmark::kMillisecond);

// Across the town, corner to corner of the largest map.
void BM_PathQuery_AcrossLargestMap(benchmark::State& state) {
  StageTown town;
  if (!town.Ok()) {
    state.SkipWithError("the shipped sheets or maps do not load");
    return;
  }
  town.builder->StartRoutine(town.builder->UpdateNavMesh(false));
  const engine::Vec3 from = game::FieldGrid::CellToWorld({0, -1});
  const engine::Vec3 to = game::FieldGrid::CellToWorld({5, 6});
  if (town.builder->FindPath(from, to).empty()) {
    state.SkipWithError("no path across the largest map");
    return;
  }
  std::size_t corners = 0;
  for (auto _ : state) {
    const std::vector<engine::Vec3> path = town.builder->FindPath(from, to);
    corners = path.size();
    benchmark::DoNotOptimize(path.data());
  }
  state.counters["corners"] = static_cast<double>(corners);
}
BENCHMARK(BM_PathQuery_AcrossLargestMap)->Unit(benchmark::kMicrosecond);

// Floor: finding the polygons under the two ends, which every path query starts with.
void BM_Yardstick_FindBothEnds(benchmark::State& state) {
  StageTown town;
  if (!town.Ok()) {
    state.SkipWithError("the shipped sheets or maps do not load");
    return;
  }
  town.builder->StartRoutine(town.builder->UpdateNavMesh(false));
  const dtNavMeshQuery& query = *town.builder->navData()->query();
  const engine::Vec3 from = game::FieldGrid::CellToWorld({0, -1});
  const engine::Vec3 to = game::FieldGrid::CellToWorld({5, 6});
  const float reach[3] = {0.5f, 1.0f, 0.5f};
  dtQueryFilter filter;
  for (auto _ : state) {
    dtPolyRef start = 0;
    dtPolyRef end = 0;
    float a[3];
    float b[3];
    query.findNearestPoly(&from.x, reach, &filter, &start, a);
    query.findNearestPoly(&to.x, reach, &filter, &end, b);
    benchmark::DoNotOptimize(start);
    benchmark::DoNotOptimize(end);
  }
}
BENCHMARK(BM_Yardstick_FindBothEnds)->Unit(benchmark::kMicrosecond);

}  // namespace
