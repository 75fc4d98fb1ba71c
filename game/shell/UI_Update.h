#pragma once
// The forced-update screen: its bar fills in about 3.3 s, then the game's store page opens and
// the program ends. It offers no other way out.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class ProgressBar;
}

namespace game {

class UI_Update : public engine::Component {
 public:
  // Of the bar, per second.
  static constexpr float kFillRate = 0.3f;
  // The bar's fill below the screen.
  static constexpr const char* kFillPath = "Panel/Bar/Fill";

  engine::ProgressBar* progressBar() const { return progressBar_.Get(); }

 protected:
  void Start() override;

 private:
  engine::Routine GoToStore();

  engine::Handle<engine::ProgressBar> progressBar_;
};

}  // namespace game
