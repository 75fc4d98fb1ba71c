// A whole town on the stage as the director builds it: the largest map, every workplace of the
// sheet on a cell of its own and 60 cats. The stage's own work per frame without drawing, beside an
// empty world's frame; the same frame with the HUD over it, whose difference is the interface's
// work; and the frame drawn off screen at 540 x 960, beside the same triangles in one prepared draw.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchScene.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/core/Node.h"
#include "engine/core/TemplateReader.h"
#include "engine/core/World.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderable.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/UiRoot.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/hud/StageHudPort.h"
#include "game/hud/UI_Stage.h"
#include "game/ports/Ports.h"
#include "game/shell/GameLoader.h"
#include "game/shell/GameManager.h"
#include "game/shell/GameTemplateReaders.h"
#include "game/shell/Layers.h"
#include "game/stage/FieldGrid.h"
#include "game/stage/LocalNavMeshBuilder.h"
#include "game/stage/Spawn.h"
#include "game/stage/TileField.h"

namespace {

constexpr int kCats = 60;
constexpr int kWidth = 540;
constexpr int kHeight = 960;

class FullStage {
 public:
  explicit FullStage(bool drawnFrames, bool withHud = false) : drawn(drawnFrames) {
    engine::Application::SetDataFolder(scene_.File().parent_path());
    engine::Application::SetHeadless(!drawn);
    engine::Screen::SetSize(kWidth, kHeight);
    if (drawn) {
      renderer = engine::GlRenderer::OpenOffscreen(kWidth, kHeight, error);
      if (!renderer) return;
    }
    game::RegisterGameTemplateReaders();
    engine::TemplateReader::RegisterFolder(world.resources(), CATTOWN_ASSETS "/templates");
    game::GameLoader::SetAssetsFolder(CATTOWN_ASSETS);
    game::GameManager::Instance();
    FillRecord();
    game::GameManager::Instance().ResourcesLoadObjectWithOriginPos("stage/stage");
    if (withHud) {
      engine::AtlasLibrary::Instance().Load(CATTOWN_ATLAS_DIR, {"common"});
      engine::Node& canvas = engine::Node::Create("UIRoot");
      canvas.SetLayer(game::Layers::kGui);
      canvas.AddComponent<engine::UiRoot>();
      game::Ports::SetHud(std::make_shared<game::StageHudPort>());
    }
    stage = &engine::Node::Create("Spawn").AddComponent<game::Spawn>();
    if (withHud) hud = &engine::Node::Create("UI_Stage").AddComponent<game::UI_Stage>();
    for (int frame = 0; frame < 600 && !stage->IsStarted(); ++frame) {
      world.Step(1.0 / 60.0);
      if (game::LocalNavMeshBuilder* mesh = stage->NavMesh()) mesh->WaitForBake();
    }
    StandInIdleCats();
  }
  ~FullStage() {
    game::Ports::SetHud(nullptr);
    game::DataManager::ResetInstance();
    engine::Application::Reset();
  }
  FullStage(const FullStage&) = delete;
  FullStage& operator=(const FullStage&) = delete;

  bool Ok() const { return scene_.Ok() && stage && stage->IsStarted(); }

  void Draw() {
    renderer->BeginFrame(engine::Color(0, 0, 0));
    renderer->RenderWorld();
    renderer->EndFrame();
  }

  // Every mesh drawn now, posed into one static mesh that replaces them all.
  void MergeIntoOneDraw() {
    auto whole = std::make_shared<engine::Mesh>();
    for (engine::Renderable* part : world.FindObjectsOfType<engine::Renderable>()) {
      const std::shared_ptr<engine::Mesh>& mesh = part->mesh();
      if (!mesh || !part->isActiveAndEnabled()) continue;
      const engine::Mat4 pose = part->node().transform().LocalToWorldMatrix();
      const auto base = static_cast<std::uint32_t>(whole->positions.size());
      for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
        whole->positions.push_back(engine::Vec3(pose * engine::Vec4(mesh->positions[i], 1.0f)));
        whole->normals.push_back(i < mesh->normals.size() ? mesh->normals[i]
                                                          : engine::Vec3(0, 1, 0));
        whole->uvs.push_back(i < mesh->uvs.size() ? mesh->uvs[i] : engine::Vec2(0.0f));
        whole->colors.push_back(i < mesh->colors.size() ? mesh->colors[i] : engine::Color());
      }
      for (std::uint32_t index : mesh->indices) whole->indices.push_back(base + index);
      part->SetEnabled(false);
    }
    whole->RecalculateBounds();
    auto& all = engine::Node::Create("everything").AddComponent<engine::MeshRenderer>();
    all.SetMesh(whole);
    all.SetMaterial(
        std::make_shared<engine::Material>(engine::ShaderKind::Lit, engine::Color(255, 255, 255)));
    all.SetStatic(true);
    Draw();
  }

  const bool drawn;
  engine::World world;
  std::unique_ptr<engine::GlRenderer> renderer;
  std::string error;
  game::Spawn* stage = nullptr;
  game::UI_Stage* hud = nullptr;

 private:
  // The largest map, every workplace of the sheet, 60 cats: as many at work as there are
  // workplaces that need one, the rest without a workplace.
  void FillRecord() {
    game::DataManager& data = game::DataManager::Instance();
    data.LoadGameData();
    const game::TileFieldArt art =
        game::TileFieldArt::LoadShipped(world.resources(), CATTOWN_ASSETS);
    if (art.colorMaps.empty()) return;
    data.Data().mapLevel = static_cast<int>(art.colorMaps.size()) - 1;
    const std::vector<game::GridCell> cells = game::TileField::ReadColorMap(art.colorMaps.back());
    const auto& rows = game::AssetManager::Instance().Get<game::Entity_Work>().list;
    data.Data().works.clear();
    data.Data().units.clear();
    std::vector<int> staffed;
    for (std::size_t i = 0; i < rows.size() && i < cells.size(); ++i) {
      auto work = std::make_shared<game::WorkData>();
      work->id = static_cast<int>(i);
      work->workIndex = rows[i].index;
      work->level = 10;
      work->tile = cells[i];
      work->lastTime = scene_.Now();
      data.Data().works.push_back(work);
      if (rows[i].needUnit == 1) staffed.push_back(work->id);
    }
    for (std::size_t i = 0; i < staffed.size() && i < kCats; ++i) {
      auto cat = std::make_shared<game::UnitData>();
      cat->index = static_cast<int>(i);
      cat->catType = 1 + static_cast<int>(i) % 20;
      cat->workId = staffed[i];
      data.Data().units.push_back(cat);
    }
  }

  // The cats past the workplaces that need one stand about on the free cells.
  void StandInIdleCats() {
    if (!stage) return;
    const std::vector<game::GridCell> free = stage->Field().FreeCells();
    for (std::size_t i = stage->GetUnits().size(), n = 0; i < kCats; ++i, ++n) {
      auto cat = std::make_shared<game::UnitData>();
      cat->index = static_cast<int>(i);
      cat->catType = 1 + static_cast<int>(i) % 20;
      cat->workId = -1;
      game::CatUnit* unit = stage->SpawnCat(cat);
      const game::GridCell cell = free.empty() ? game::GridCell{} : free[n % free.size()];
      unit->root.Get()->transform().SetPosition(game::FieldGrid::CellToWorld(cell));
    }
  }

  BenchScene scene_{"stage-town"};
};

// Whether the town is there to measure; the reason it is not goes to the report.
bool Startable(const FullStage& town, benchmark::State& state) {
  if (town.drawn && !town.renderer) {
    state.SkipWithError(town.error.c_str());
    return false;
  }
  if (!town.Ok()) {
    state.SkipWithError("the full town did not start");
    return false;
  }
  return true;
}

void BM_StageFrame_FullTown(benchmark::State& state) {
  FullStage town(false);
  if (!Startable(town, state)) return;
  for (auto _ : state) town.world.Step(1.0 / 60.0);
  state.counters["works"] = static_cast<double>(town.stage->GetWorkAll().size());
  state.counters["cats"] = static_cast<double>(town.stage->GetUnits().size());
}
BENCHMARK(BM_StageFrame_FullTown)->Unit(benchmark::kMicrosecond);

// The same frame with the HUD over the town: money bar, cat count, buttons and badges, pools.
void BM_StageFrameWithHud_FullTown(benchmark::State& state) {
  FullStage town(false, true);
  if (!Startable(town, state)) return;
  for (int frame = 0; frame < 10; ++frame) town.world.Step(1.0 / 60.0);
  for (auto _ : state) town.world.Step(1.0 / 60.0);
  state.counters["hud"] = town.hud ? 1.0 : 0.0;
}
BENCHMARK(BM_StageFrameWithHud_FullTown)->Unit(benchmark::kMicrosecond);

// Floor: a frame of a world with nothing in it, the cost any frame pays.
void BM_Yardstick_EmptyWorldFrame(benchmark::State& state) {
  engine::World world;
  for (auto _ : state) world.Step(1.0 / 60.0);
}
BENCHMARK(BM_Yardstick_EmptyWorldFrame)->Unit(benchmark::kMicrosecond);

void BM_StageFrameDrawn_FullTown(benchmark::State& state) {
  FullStage town(true);
  if (!Startable(town, state)) return;
  double drawCalls = 0.0;
  for (auto _ : state) {
    town.world.Step(1.0 / 60.0);
    town.Draw();
    drawCalls += town.renderer->stats().drawCalls;
  }
  state.counters["draw_calls"] = drawCalls / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StageFrameDrawn_FullTown)->Unit(benchmark::kMillisecond)->UseRealTime();

// Floor: the same triangles in one prepared mesh, drawn with one call.
void BM_Yardstick_FullTownOneDraw(benchmark::State& state) {
  FullStage town(true);
  if (!Startable(town, state)) return;
  town.MergeIntoOneDraw();
  for (auto _ : state) town.Draw();
  state.counters["triangles"] = static_cast<double>(town.renderer->stats().triangles);
}
BENCHMARK(BM_Yardstick_FullTownOneDraw)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
