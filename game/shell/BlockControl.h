#pragma once
// The blocked-player scene's only screen: a word to the player, a button that writes to support
// and one that quits. There is no way back into the game from here.
#include "engine/core/Component.h"

namespace engine {
class Node;
}

namespace game {

class BlockControl : public engine::Component {
 public:
  // Builds the screen under the canvas and puts a BlockControl on it.
  static BlockControl& BuildScreen(engine::Node& canvas);

  void SendSupportMail();
  void Quit();
};

}  // namespace game
