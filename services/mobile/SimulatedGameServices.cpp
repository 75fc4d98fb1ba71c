/*
 * Answers each request through a callback that Later queues, so no result arrives inside the call
 * that asked for it. The caller initialises, signs in, opens a slot by name and then reads or
 * writes with the handle it got. Slots, and a player id that was not given, come from the
 * CloudFolder that Cloud settles on.
 */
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
    // Only an empty id is looked up, so a second sign-in reuses the one found the first time.
    if (playerId_.empty()) {
      std::string error;
      std::optional<std::string> kept = Cloud().PlayerId(error);
      if (!kept) {
        NotifySignIn(false, "no local player id: " + error);
        return;
      }
      playerId_ = *kept;
    }
    signedIn_ = true;
    NotifySignIn(true, {});
  });
}

void SimulatedGameServices::ReportProgress(const std::string& achievementId, double percent,
                                           ReportDone done) {
  // The success passed to done is whether Initialize has run by the time the answer is delivered,
  // not when the report was made.
  Later([achievementId, percent, done = std::move(done), this] {
    engine::LogInfo("Achievement '", achievementId, "' reported at ", percent, "%");
    if (done) done(initialized_);
  });
}

std::shared_ptr<SimulatedGameServices> SimulatedGameServices::WithCloudFolder(
    std::filesystem::path folder, Post post) {
  // The empty id makes SignIn ask the folder for one. Setting cloud_ here keeps Cloud from
  // resolving the usual folder later.
  auto platform = std::make_shared<SimulatedGameServices>(std::string(), std::move(post));
  platform->cloud_.emplace(std::move(folder));
  return platform;
}

const CloudFolder& SimulatedGameServices::Cloud() {
  if (!cloud_) cloud_.emplace(CloudFolder::Resolve());
  return *cloud_;
}

void SimulatedGameServices::OpenSavedGame(const std::string& name, SavedGameOpened done) {
  Later([this, name, done = std::move(done)] {
    if (!signedIn_) {
      done(nullptr, "not signed in to the game services");
      return;
    }
    if (!CloudFolder::IsValidSlotName(name)) {
      done(nullptr, "'" + name + "' is not a slot name");
      return;
    }
    done(std::make_shared<SavedGame>(SavedGame{name, true}), {});
  });
}

void SimulatedGameServices::ReadSavedGame(SavedGameHandle slot, SavedGameRead done) {
  Later([this, slot = std::move(slot), done = std::move(done)] {
    if (!slot || !slot->open) {
      done(slot, {}, "the saved game is not open");
      return;
    }
    std::string error;
    std::optional<Bytes> bytes = Cloud().Read(slot->name, error);
    if (!bytes) {
      done(slot, {}, error);
      return;
    }
    done(slot, *bytes, {});
  });
}

void SimulatedGameServices::WriteSavedGame(SavedGameHandle slot, Bytes bytes,
                                           std::string description, std::chrono::seconds playTime,
                                           SavedGameWritten done) {
  // Written at once, so an upload made while quitting lands before the last frame; only the
  // answer waits for the main loop.
  std::string error;
  if (!slot || !slot->open) {
    error = "the saved game is not open";
  } else {
    Cloud().Write(slot->name, bytes, description, playTime, error);
  }
  // An empty error tells the caller that the write succeeded. The lambda does not use this object.
  Later([slot = std::move(slot), error = std::move(error), done = std::move(done)] {
    done(slot, error);
  });
}

// The guard holds alive_ weakly, so queued work does not prolong the object's life. An explicit
// post_ wins over the engine world; with neither, the callback is not called, though
// WriteSavedGame has already written its bytes.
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
