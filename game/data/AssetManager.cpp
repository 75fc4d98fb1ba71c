#include "game/data/AssetManager.h"

#include "game/data/sheets/SheetLoader.h"

namespace game {

std::vector<std::string> AssetManager::LoadAll(const std::filesystem::path& folder) {
  std::vector<std::string> errors;
  Sheets loaded;
  std::apply([&](auto&... sheet) { (SheetLoader::LoadFile(folder, sheet, errors), ...); },
             loaded);
  if (errors.empty()) sheets_ = std::move(loaded);
  return errors;
}

}  // namespace game
