#pragma once
// What the program sets up between opening its drawing surface and its first frame: the windows'
// makers, the back key, the loading of sheets, texts and art, the online layer, the scenes and the
// stage's interface, then the loading scene. The program and the whole-game tests start the same
// way.
#include <filesystem>
#include <functional>
#include <string>

namespace engine {
class Renderer;
class World;
}  // namespace engine

namespace app {

struct GameSetupOptions {
  std::filesystem::path assets;
  std::filesystem::path atlases;
  // The account server's base address; empty: the setting's default.
  std::string server;
  // Draws the screenshots; none: no screenshots.
  engine::Renderer* renderer = nullptr;
  // A fault in the game's data, found now or by the loading scene later; its faults are written
  // to stderr first.
  std::function<void()> onLoadFailure;
};

// False when the game's data cannot be loaded (onLoadFailure has run).
bool SetUpGame(engine::World& world, const GameSetupOptions& options);

// Undoes what SetUpGame installed that outlives the world.
void TearDownGame();

}  // namespace app
