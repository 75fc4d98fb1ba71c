/*
 * Runs the start-up loading as five steps, taken in the order of the Step enum. RunNext does a
 * single step, times it and moves next_ on; RunAll repeats that up to a given step, so a caller
 * can load some steps in one go and spread the rest over frames. Problems are gathered as text in
 * errors_, and a failed step stops the loader for good.
 */
#include "game/shell/GameLoader.h"

#include <chrono>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/TemplateReader.h"
#include "engine/core/World.h"
#include "engine/render/SpriteAtlas.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/shell/GameManager.h"
#include "game/shell/GameSounds.h"
#include "game/shell/GameTemplateReaders.h"
#include "game/shell/SoundManager.h"
#include "game/stage/CatClips.h"

namespace game {

namespace {

const std::vector<std::string> kAtlases = {"common", "furniture", "equipment"};

// A static inside the function is made on first use, so the folder can be set or read even while
// other files' globals are still being set up.
std::filesystem::path& AssetsSlot() {
  static std::filesystem::path assets;
  return assets;
}

}  // namespace

// The body reads paths_ and not the parameter, whose contents have been moved out by then.
GameLoader::GameLoader(Paths paths) : paths_(std::move(paths)) { SetAssetsFolder(paths_.assets); }

const std::filesystem::path& GameLoader::AssetsFolder() { return AssetsSlot(); }

void GameLoader::SetAssetsFolder(std::filesystem::path assets) { AssetsSlot() = std::move(assets); }

const char* GameLoader::Name(Step step) {
  switch (step) {
    case Step::Sheets:
      return "sheets";
    case Step::Texts:
      return "texts";
    case Step::Save:
      return "save";
    case Step::Art:
      return "art";
    case Step::Sound:
      return "sound";
  }
  return "?";
}

// After a failure each further call returns false at once: the step isn't tried again, next_ stays
// on it and onFailure doesn't fire twice. Once the last step is done, a call returns true and does
// nothing.
bool GameLoader::RunNext() {
  if (failed_) return false;
  if (Done()) return true;
  const auto step = static_cast<Step>(next_);
  const auto start = std::chrono::steady_clock::now();
  const bool ok = Run(step);
  seconds_[static_cast<std::size_t>(next_)] =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!ok) {
    failed_ = true;
    if (onFailure) onFailure(*this);
    return false;
  }
  engine::LogInfo("Loaded the ", Name(step), " in ",
                  seconds_[static_cast<std::size_t>(next_)] * 1000.0, " ms");
  ++next_;
  return true;
}

bool GameLoader::RunAll(int end) {
  while (!Done() && next_ < end) {
    if (!RunNext()) return false;
  }
  return true;
}

bool GameLoader::Run(Step step) {
  switch (step) {
    case Step::Sheets: {
      const auto sheets = paths_.assets / "sheets";
      std::vector<std::string> found = AssetManager::Instance().LoadAll(sheets);
      for (std::string& error : found) errors_.push_back(std::move(error));
      if (!found.empty()) {
        // Added after the separate sheet errors as a closing line. Those are all kept, so one
        // start shows everything that LoadAll reported.
        errors_.push_back("the game data in " + sheets.string() + " is broken; not starting.");
      }
      return found.empty();
    }
    case Step::Texts:
      if (!GameManager::Instance().LoadTextTables(paths_.assets / "lang")) {
        errors_.push_back("the text tables in " + (paths_.assets / "lang").string() +
                          " have no usable English table; not starting.");
        return false;
      }
      return true;
    case Step::Save:
      DataManager::Instance().LoadGameData();
      return true;
    case Step::Art: {
      engine::AtlasLibrary::Instance().Load(paths_.atlases, kAtlases);
      RegisterGameTemplateReaders();
      // Before the templates are read, which may name clips and controllers. A broken clip only
      // makes a cat move less; each complaint is logged.
      CatClips::Load(paths_.assets / "clips");
      const std::vector<std::string> templates = engine::TemplateReader::RegisterFolder(
          engine::World::Current().resources(), paths_.assets / "templates");
      engine::LogInfo("Loaded ", kAtlases.size(), " atlases and registered ", templates.size(),
                      " templates");
      return true;
    }
    case Step::Sound:
      // Missing sounds leave the game silent, never stopped: SoundBank logs each bad entry.
      GameSounds::Load(paths_.assets / "sounds" / "recipes.json");
      SoundManager::SetBank(GameSounds::Bank());
      return true;
  }
  // Reached only by a value outside the enum.
  return false;
}

}  // namespace game
