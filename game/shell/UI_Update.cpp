/*
 * Runs one routine from Start that advances the bar frame by frame and then hands over to the
 * online port's store call.
 */
#include "game/shell/UI_Update.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/UiSprite.h"
#include "game/ports/Ports.h"

namespace game {

void UI_Update::Start() {
  // The bar of this copy of the screen, and the fill it drives.
  engine::ProgressBar* bar = node().GetComponentInChildren<engine::ProgressBar>(true);
  progressBar_ = bar;
  engine::Node* fill = node().Find(kFillPath);
  if (bar && fill && !bar->foreground()) bar->SetForeground(fill->GetComponent<engine::UiSprite>());
  StartRoutine(GoToStore());
}

engine::Routine UI_Update::GoToStore() {
  float filled = 0.0f;
  // The count runs even without a bar. The last value can pass 1: frames of 0.5 s add 0.15 each
  // and stop at 1.05.
  while (filled < 1.0f) {
    filled += kFillRate * engine::Time::deltaTime();
    if (engine::ProgressBar* bar = progressBar_.Get()) bar->SetValue(filled);
    co_await engine::Wait::NextFrame();
  }
  Ports::Online().GotoStore();
}

}  // namespace game
