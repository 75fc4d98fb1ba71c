#pragma once
// The game-services platform on the desktop: there is no account to reach, so signing in always
// succeeds as one local player and every achievement report is accepted. Saved-game slots are
// files of a cloud folder (CloudFolder), where the local player's id is kept too. Results are
// posted to the main loop (the current engine world's queue), as the phone's platform delivers
// them.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "services/mobile/CloudFolder.h"
#include "services/mobile/GameServices.h"

namespace services {

class SimulatedGameServices : public GameServices {
 public:
  using Post = std::function<void(std::function<void()>)>;

  // By default results go to engine::World::Current().mainThread(). An empty player id means
  // the one kept in the cloud folder.
  explicit SimulatedGameServices(std::string playerId = {}, Post post = {});
  // Slots and the player id in folder (see CloudFolder::Resolve for the usual one).
  static std::shared_ptr<SimulatedGameServices> WithCloudFolder(std::filesystem::path folder,
                                                                Post post = {});

  void Initialize() override;
  bool IsInitialized() const override { return initialized_; }
  void SignIn() override;
  bool IsSignedIn() const override { return signedIn_; }
  std::string LocalUserId() const override { return signedIn_ ? playerId_ : std::string(); }
  void ReportProgress(const std::string& achievementId, double percent, ReportDone done) override;
  void OpenSavedGame(const std::string& name, SavedGameOpened done) override;
  void ReadSavedGame(SavedGameHandle slot, SavedGameRead done) override;
  void WriteSavedGame(SavedGameHandle slot, Bytes bytes, std::string description,
                      std::chrono::seconds playTime, SavedGameWritten done) override;

 private:
  void Later(std::function<void()> work);
  // The folder given, else the usual one, settled on first use.
  const CloudFolder& Cloud();

  std::optional<CloudFolder> cloud_;

  std::string playerId_;
  Post post_;
  bool initialized_ = false;
  bool signedIn_ = false;
  // Results posted before this object went away find it expired and do nothing.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace services
