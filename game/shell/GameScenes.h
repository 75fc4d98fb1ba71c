#pragma once
// The game's three scenes: the start scene with its loading screen, the stage and the
// blocked-player scene.
namespace engine {
class SceneManager;
}

namespace game {

class GameScenes {
 public:
  // Registers the three under GameManager's names and build indices.
  static void Register(engine::SceneManager& scenes);
};

}  // namespace game
