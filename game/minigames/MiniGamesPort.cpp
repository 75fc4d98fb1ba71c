#include "game/minigames/MiniGamesPort.h"

#include <memory>

#include "game/ports/Ports.h"
#include "game/screens/WindowLookup.h"

namespace game {

void MiniGamesPort::Install() { Ports::SetGames(std::make_shared<MiniGamesPort>()); }

}  // namespace game
