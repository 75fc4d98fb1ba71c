#pragma once
// The game-services platform on the desktop: there is no account to reach, so signing in always
// succeeds as one local player and every achievement report is accepted. Results are posted to
// the main loop (the current engine world's queue), as the phone's platform delivers them.
#include <functional>
#include <memory>
#include <string>

#include "services/mobile/GameServices.h"

namespace services {

class SimulatedGameServices : public GameServices {
 public:
  using Post = std::function<void(std::function<void()>)>;

  // By default results go to engine::World::Current().mainThread().
  explicit SimulatedGameServices(std::string playerId = "desktop-player", Post post = {});

  void Initialize() override;
  bool IsInitialized() const override { return initialized_; }
  void SignIn() override;
  bool IsSignedIn() const override { return signedIn_; }
  std::string LocalUserId() const override { return signedIn_ ? playerId_ : std::string(); }
  void ReportProgress(const std::string& achievementId, double percent, ReportDone done) override;

 private:
  void Later(std::function<void()> work);

  std::string playerId_;
  Post post_;
  bool initialized_ = false;
  bool signedIn_ = false;
  // Results posted before this object went away find it expired and do nothing.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace services
