#pragma once
// The registry of the 19 data sheets. The game loads them once at start-up and refuses to start
// when LoadAll reports a problem; after that the sheets are only read.
//
//   auto& assets = game::AssetManager::Instance();
//   const Entity_Work::Param* jar = assets.Find<Entity_Work>(5);   // by the `index` column
//   const Entity_Init::Param* first = assets.At<Entity_Init>(0);   // by list position
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "game/data/sheets/Entity_Ability.h"
#include "game/data/sheets/Entity_Ball.h"
#include "game/data/sheets/Entity_CatType.h"
#include "game/data/sheets/Entity_Collection.h"
#include "game/data/sheets/Entity_DailyReward.h"
#include "game/data/sheets/Entity_Equip.h"
#include "game/data/sheets/Entity_EventBeginner.h"
#include "game/data/sheets/Entity_Fish.h"
#include "game/data/sheets/Entity_Food.h"
#include "game/data/sheets/Entity_Furniture.h"
#include "game/data/sheets/Entity_Init.h"
#include "game/data/sheets/Entity_LFactor.h"
#include "game/data/sheets/Entity_Mission.h"
#include "game/data/sheets/Entity_Package.h"
#include "game/data/sheets/Entity_PushEvent.h"
#include "game/data/sheets/Entity_Quest.h"
#include "game/data/sheets/Entity_Shop.h"
#include "game/data/sheets/Entity_UnitHeart.h"
#include "game/data/sheets/Entity_Work.h"
#include "services/common/Singleton.h"

namespace game {

class AssetManager : public services::Singleton<AssetManager> {
 public:
  using Sheets =
      std::tuple<Entity_Work, Entity_Equip, Entity_Food, Entity_Ability, Entity_Shop, Entity_Ball,
                 Entity_Fish, Entity_Furniture, Entity_UnitHeart, Entity_Quest, Entity_Mission,
                 Entity_CatType, Entity_Package, Entity_DailyReward, Entity_Collection, Entity_Init,
                 Entity_LFactor, Entity_EventBeginner, Entity_PushEvent>;

  // Reads every sheet from folder/Entity_<Name>.csv and returns every problem found, each as
  // "file:line: column: what was expected". The sheets are replaced only when there is none.
  std::vector<std::string> LoadAll(const std::filesystem::path& folder);

  template <typename Sheet> const Sheet& Get() const { return std::get<Sheet>(sheets_); }

  // First row whose `index` column equals the value, or none.
  template <typename Sheet> const typename Sheet::Param* Find(std::int32_t index) const {
    return FindByIndex(Get<Sheet>(), index);
  }

  // Row at a list position, or none past the end.
  template <typename Sheet> const typename Sheet::Param* At(std::size_t position) const {
    return RowAt(Get<Sheet>(), position);
  }

  // Replaces one sheet; tests use it to set up the rows a rule needs.
  template <typename Sheet> void Set(Sheet sheet) { std::get<Sheet>(sheets_) = std::move(sheet); }

 private:
  Sheets sheets_;
};

}  // namespace game
