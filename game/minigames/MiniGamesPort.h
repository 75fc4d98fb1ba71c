#pragma once
// The mini-game and photo windows as the window openers and the screenshots reach them.
#include "game/ports/MiniGames.h"

namespace game {

class MiniGamesPort : public NullMiniGames {
 public:
  // Registers the windows' makers with the openers and installs this port.
  static void Install();

  void CaptureLoadScreenShot(const engine::Image& picture) override;
};

}  // namespace game
