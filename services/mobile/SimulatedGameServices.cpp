#include "services/mobile/SimulatedGameServices.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace services {

SimulatedGameServices::SimulatedGameServices(std::string playerId, Post post)
    : playerId_(std::move(playerId)), post_(std::move(post)) {}

void SimulatedGameServices::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  engine::LogInfo("Game services (simulated) initialised");
}

void SimulatedGameServices::SignIn() {
  Later([this] {
    if (!initialized_) {
      NotifySignIn(false, "the game services are not initialised");
      return;
    }
    signedIn_ = true;
    NotifySignIn(true, {});
  });
}

void SimulatedGameServices::ReportProgress(const std::string& achievementId, double percent,
                                           ReportDone done) {
  Later([achievementId, percent, done = std::move(done), this] {
    engine::LogInfo("Achievement '", achievementId, "' reported at ", percent, "%");
    if (done) done(initialized_);
  });
}

void SimulatedGameServices::Later(std::function<void()> work) {
  auto guarded = [alive = std::weak_ptr<bool>(alive_), work = std::move(work)] {
    if (!alive.expired()) work();
  };
  if (post_) {
    post_(std::move(guarded));
  } else if (engine::World::HasCurrent()) {
    engine::World::Current().mainThread().Post(std::move(guarded));
  } else {
    engine::LogWarning("Game services: no main loop to answer on; the request is dropped");
  }
}

}  // namespace services
