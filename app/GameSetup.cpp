#include "app/GameSetup.h"

#include <cstdio>
#include <memory>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "game/hud/StageHudPort.h"
#include "game/hud/UI_MiniPopup.h"
#include "game/minigames/MiniGamesPort.h"
#include "game/online/OnlineSetup.h"
#include "game/screens/RewardIconPainter.h"
#include "game/screens/cats/CatScreensPort.h"
#include "game/screens/economy/EconomyScreensPort.h"
#include "game/shell/BackKey.h"
#include "game/shell/GameLoader.h"
#include "game/shell/GameManager.h"
#include "game/shell/GameScenes.h"
#include "game/shell/InitLoading.h"
#include "game/shell/ScreenShooter.h"
#include "game/shell/ShellWindows.h"

namespace app {

bool SetUpGame(engine::World& world, const GameSetupOptions& options) {
  game::ScreenShooter::SetRenderer(options.renderer);
  game::ShellWindows::RegisterWindows();
  game::UI_MiniPopup::RegisterWindow();
  game::EconomyScreensPort::Install();
  game::CatScreensPort::Install();
  game::RewardIconPainter::Install();
  game::MiniGamesPort::Install();
  // The back key (Escape) works in every scene: it closes the newest window, else asks to quit.
  engine::Node& backKey = engine::Node::Create("Back key");
  engine::DontDestroyOnLoad(backKey);
  backKey.AddComponent<game::BackKey>();

  // The loading screen's own art and texts come first; the start scene loads the rest.
  auto loader =
      std::make_shared<game::GameLoader>(game::GameLoader::Paths{options.assets, options.atlases});
  loader->onFailure = [report = options.onLoadFailure](const game::GameLoader& failed) {
    // A fault in the game's data stops the game with every fault listed, rather than later as a
    // crash.
    for (const std::string& error : failed.errors())
      std::fprintf(stderr, "cattown: %s\n", error.c_str());
    if (report) report();
  };
  if (!loader->RunAll(static_cast<int>(game::GameLoader::Step::Sheets) + 1)) return false;
  // After the sheets (the player data reads its starting values), before the shell and the
  // player data start the ads and the store through the port.
  game::InstallOnline(game::ServerUrlSetting(options.server));
  if (!loader->RunAll(game::GameLoader::kScreenSteps)) return false;
  game::InitLoading::SetLoader(loader);
  game::GameScenes::Register(world.scenes());
  game::InstallStageHud(world.scenes());
  world.scenes().LoadScene(game::GameManager::kReadySceneName);
  world.scenes().ApplyPendingLoad();  // the first frame already shows the loading screen
  return true;
}

void TearDownGame() {
  game::InitLoading::SetLoader(nullptr);
  game::ScreenShooter::SetRenderer(nullptr);
  game::UninstallOnline();
}

}  // namespace app
