#pragma once
// The start scene's director: starts the platform services and the device clock's period of
// play, sets up GameManager, then fills the loading bar while the rest of the game loads and moves
// on to the stage.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/shell/GameLoader.h"

namespace engine {
class ProgressBar;
}

namespace game {

class InitLoading : public engine::Component {
 public:
  // Bar speed: full after about 0.67 s.
  static constexpr float kFillPerSecond = 1.5f;

  // What the loading routine loads, one step a frame; none (tests) loads nothing.
  static void SetLoader(std::shared_ptr<GameLoader> loader);
  static GameLoader* loader();

  void SetProgressBar(engine::ProgressBar* bar);
  engine::ProgressBar* progressBar() const { return bar_.Get(); }
  // The bar's timed share, 0 to 1.
  float progress() const { return progress_; }

  static constexpr const char* kSaveUnavailableKey = "save_unavailable";
  // Tells the player, once on the stage, when progress cannot be saved and why.
  static void WarnIfSaveUnavailable();

 protected:
  void Awake() override;
  void Start() override;
  void OnApplicationFocus(bool hasFocus) override;

 private:
  engine::Routine Loading();

  engine::Handle<engine::ProgressBar> bar_;
  float progress_ = 0.0f;
};

}  // namespace game
