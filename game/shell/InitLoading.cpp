/*
 * Start readies the clock, the platform services and GameManager, then launches the Loading
 * routine. Each frame that routine runs one loader step and advances the bar, and it asks for the
 * stage scene once both are finished. The loader is static state shared by all instances, while
 * the bar and the timed progress belong to the component.
 */
#include "game/shell/InitLoading.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/Localization.h"
#include "engine/ui/ProgressBar.h"
#include "game/data/DataManager.h"
#include "game/shell/CommonPopupManager.h"
#include "game/shell/GameManager.h"
#include "services/clock/DeviceClock.h"
#include "services/mobile/GameServices.h"
#include "services/mobile/LocalNotifications.h"

namespace game {
namespace {

std::shared_ptr<GameLoader>& TheLoader() {
  static std::shared_ptr<GameLoader> loader;
  return loader;
}

}  // namespace

void InitLoading::SetLoader(std::shared_ptr<GameLoader> loader) { TheLoader() = std::move(loader); }

GameLoader* InitLoading::loader() { return TheLoader().get(); }

void InitLoading::SetProgressBar(engine::ProgressBar* bar) { bar_ = bar; }

void InitLoading::Awake() {
  // The platform kit comes up once per process: the services are made on first use.
  services::GameServices::Current();
  services::LocalNotifications::Current();
}

void InitLoading::Start() {
  services::DeviceClock& clock = services::DeviceClock::Current();
  clock.Now();
  clock.StartPlayPeriod();
  services::GameServices& platform = services::GameServices::Current();
  platform.Initialize();
  platform.SignIn();
  GameManager::Instance().InitScene();
  StartRoutine(Loading());
}

// Losing focus ends the period of play and regaining it starts one, so time spent in the
// background falls outside.
void InitLoading::OnApplicationFocus(bool hasFocus) {
  services::DeviceClock& clock = services::DeviceClock::Current();
  if (hasFocus) {
    clock.StartPlayPeriod();
  } else {
    clock.EndPlayPeriod();
  }
}

engine::Routine InitLoading::Loading() {
  co_await GameManager::wait0_1;
  progress_ = 0.0f;
  for (;;) {
    GameLoader* work = loader();
    // At most one step runs per pass, which lets the bar redraw between steps. A failed step ends
    // the routine for good, so the scene move below is never reached.
    if (work && !work->Done() && !work->RunNext()) co_return;  // the loader's failure handler acts
    // At 60 frames a second each pass adds 1.5 / 60 = 0.025, so the timed share is full after
    // about 40 frames.
    progress_ = std::min(1.0f, progress_ + kFillPerSecond * engine::Time::deltaTime());
    // The bar never runs ahead of what is loaded.
    const float shown = work ? std::min(progress_, work->Progress()) : progress_;
    // Loading carries on when there is no bar to update.
    if (engine::ProgressBar* bar = bar_.Get()) bar->SetValue(shown);
    // Both conditions are needed: a quick load still waits for the timed fill, and a slow one
    // keeps the loop going after progress_ has reached 1.
    if (progress_ >= 1.0f && (!work || work->Done())) break;
    co_await engine::Wait::NextFrame();
  }
  // The save-choice window gets one more frame before the move; it goes along with the scene.
  if (GameManager::Instance().selectSaveUI()) co_await engine::Wait::NextFrame();
  GameManager::Instance().MoveScene(GameManager::kStageSceneName, [] { WarnIfSaveUnavailable(); });
}

void InitLoading::WarnIfSaveUnavailable() {
  const std::string reason = DataManager::Instance().SaveUnavailableReason();
  // An empty reason means saving is available, so no popup appears.
  if (reason.empty()) return;
  std::string text = engine::Localization::Instance().Get(kSaveUnavailableKey);
  const std::size_t at = text.find("{0}");
  // Only the first placeholder is replaced, and its 3 characters give way to the reason. A text
  // without one is shown unchanged.
  if (at != std::string::npos) text.replace(at, 3, reason);
  CommonPopupManager::Instance().StartPopup(PopupType::Notice, text);
}

}  // namespace game
