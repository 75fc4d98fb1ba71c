#include "game/minigames/MiniGamesPort.h"

#include <memory>

#include "game/minigames/UI_Crane.h"
#include "game/minigames/UI_FishInven.h"
#include "game/minigames/UI_Fishing.h"
#include "game/ports/Ports.h"
#include "game/screens/WindowLookup.h"

namespace game {

void MiniGamesPort::Install() {
  UI_Fishing::RegisterWindow();
  UI_FishInven::RegisterWindow();
  UI_Crane::RegisterWindow();
  Ports::SetGames(std::make_shared<MiniGamesPort>());
}

}  // namespace game
