#include "game/data/AssetManager.h"

#include "game/data/InitConstants.h"
#include "game/data/LevelFactorTable.h"
#include "game/data/sheets/SheetLoader.h"

namespace game {

std::vector<std::string> AssetManager::LoadAll(const std::filesystem::path& folder) {
  std::vector<std::string> errors;
  Sheets loaded;
  std::apply([&](auto&... sheet) { (SheetLoader::LoadFile(folder, sheet, errors), ...); }, loaded);
  if (errors.empty()) {
    sheets_ = std::move(loaded);
    // Tables read from the sheets before they were loaded (an early DataManager) read them again.
    InitConstants::ResetInstance();
    LevelFactorTable::ResetInstance();
  }
  return errors;
}

}  // namespace game
