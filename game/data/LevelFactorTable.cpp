#include "game/data/LevelFactorTable.h"

#include <cstddef>

#include "engine/core/Log.h"
#include "game/data/AssetManager.h"

namespace game {

LevelFactorTable::LevelFactorTable()
    : LevelFactorTable(AssetManager::Instance().Get<Entity_LFactor>()) {}

LevelFactorTable::LevelFactorTable(const Entity_LFactor& sheet) {
  factors_.reserve(sheet.list.size());
  for (const auto& row : sheet.list) factors_.emplace_back(row.value.Get());
}

std::int32_t LevelFactorTable::FactorOfLevel(std::int32_t level) const {
  if (factors_.empty()) return 0;
  const std::size_t entry = level > 1 ? static_cast<std::size_t>(level) - 1 : 0;
  if (entry < factors_.size()) return factors_[entry];
  // Once per run is enough to point at the data; the rules ask for levels every frame.
  if (!warnedPastEnd_) {
    warnedPastEnd_ = true;
    engine::LogWarning("level ", level, " is past the ", factors_.size(),
                       " rows of Entity_LFactor; using the last factor");
  }
  return factors_.back();
}

}  // namespace game
