#pragma once
// The stage's ground on the largest map with every workplace of the sheet placed, and the stage's
// navigation builder beside it, for the benchmarks that need a whole town to stand on.
#include <memory>

#include "BenchScene.h"
#include "engine/app/Application.h"
#include "engine/core/Node.h"
#include "engine/core/TemplateReader.h"
#include "engine/core/World.h"
#include "game/shell/GameTemplateReaders.h"
#include "game/stage/LocalNavMeshBuilder.h"
#include "game/stage/TileField.h"

namespace bench {

// The largest map, with every workplace of the sheet on a cell of its own.
class StageTown {
 public:
  StageTown() {
    engine::Application::SetDataFolder(scene_.File().parent_path());
    game::RegisterGameTemplateReaders();
    engine::TemplateReader::RegisterFolder(world.resources(), CATTOWN_ASSETS "/templates");
    decor_ = &engine::Node::Create("decor");
    builder = &engine::Node::Create("navigation").AddComponent<game::LocalNavMeshBuilder>();
    art_ = game::TileFieldArt::LoadShipped(world.resources(), CATTOWN_ASSETS);
    field = std::make_unique<game::TileField>(art_, *decor_, works_);
    game::DataManager::Instance().Data().mapLevel = static_cast<int>(art_.colorMaps.size()) - 1;
    field->LoadColorMap();
    const auto& cells = game::DataManager::Instance().Work().GetBuildCells();
    const auto& rows = game::AssetManager::Instance().Get<game::Entity_Work>().list;
    for (std::size_t i = 0; i < rows.size() && i < cells.size(); ++i) {
      auto work = std::make_unique<game::WorkPlace>();
      work->asset = &rows[i];
      work->data = std::make_shared<game::WorkData>();
      work->data->workIndex = rows[i].index;
      work->data->tile = cells[i];
      works_.push_back(std::move(work));
    }
    field->SetFieldAll();
    world.Step(1.0 / 60.0);
  }
  ~StageTown() {
    field.reset();
    game::DataManager::ResetInstance();
    engine::Application::Reset();
  }
  StageTown(const StageTown&) = delete;
  StageTown& operator=(const StageTown&) = delete;

  bool Ok() const { return scene_.Ok() && !art_.colorMaps.empty(); }
  std::size_t WorkCount() const { return works_.size(); }
  const game::TileFieldArt& art() const { return art_; }

 private:
  BenchScene scene_{"stage"};

 public:
  engine::World world;
  game::LocalNavMeshBuilder* builder = nullptr;
  std::unique_ptr<game::TileField> field;

 private:
  engine::Node* decor_ = nullptr;
  game::TileFieldArt art_;
  game::TileField::WorkPlaceList works_;
};

}  // namespace bench
