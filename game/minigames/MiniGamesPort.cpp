/*
 * Ties the mini-game and photo windows to the rest of the game, which hands its screenshots over
 * through the port.
 */
#include "game/minigames/MiniGamesPort.h"

#include <memory>

#include "game/minigames/UI_Capture.h"
#include "game/minigames/UI_Crane.h"
#include "game/minigames/UI_FishInven.h"
#include "game/minigames/UI_Fishing.h"
#include "game/minigames/UI_Frog.h"
#include "game/minigames/UI_Tracking.h"
#include "game/ports/Ports.h"
#include "game/screens/WindowLookup.h"

namespace game {

void MiniGamesPort::Install() {
  UI_Fishing::RegisterWindow();
  UI_FishInven::RegisterWindow();
  UI_Crane::RegisterWindow();
  UI_Frog::RegisterWindow();
  UI_Tracking::RegisterWindow();
  UI_Capture::RegisterWindow();
  Ports::SetGames(std::make_shared<MiniGamesPort>());
}

void MiniGamesPort::CaptureLoadScreenShot(const engine::Image& picture) {
  // When the lookup finds no photo window the picture is dropped, so the window has to exist
  // before this call.
  if (auto* capture = FindWindow<UI_Capture>(UIId::Capture)) capture->LoadScreenShot(picture);
}

}  // namespace game
