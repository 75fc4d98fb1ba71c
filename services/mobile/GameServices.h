#pragma once
// The phone's game-services platform as the shell uses it: initialising, signing the player in,
// the player's id there, achievements, and saved-game slots opened by name. Results never arrive inside the call that asked for
// them: they come later, on the main loop. Game code reaches the platform through Current();
// tests put a RecordingGameServices there.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace services {

// A saved-game slot as the platform hands it out: its name and whether it is still open.
struct SavedGame {
  std::string name;
  bool open = false;
};
using SavedGameHandle = std::shared_ptr<SavedGame>;

class GameServices {
 public:
  using Bytes = std::vector<std::uint8_t>;
  // With an error the handle may be none.
  using SavedGameOpened = std::function<void(SavedGameHandle, const std::string& error)>;
  using SavedGameRead =
      std::function<void(SavedGameHandle, const Bytes& bytes, const std::string& error)>;
  using SavedGameWritten = std::function<void(SavedGameHandle, const std::string& error)>;

  // error is empty on success, else a message for the log.
  using SignInListener = std::function<void(bool success, const std::string& error)>;
  using ReportDone = std::function<void(bool success)>;

  virtual ~GameServices() = default;

  virtual void Initialize() = 0;
  virtual bool IsInitialized() const = 0;
  // The result goes to every sign-in listener.
  virtual void SignIn() = 0;
  virtual bool IsSignedIn() const = 0;
  // Empty until signed in.
  virtual std::string LocalUserId() const = 0;
  // Progress of an achievement, 0 to 100.
  virtual void ReportProgress(const std::string& achievementId, double percent,
                              ReportDone done) = 0;

  // Opens (creating when absent) the slot of that name; conflicts between devices are settled
  // by the platform, the newest write winning.
  virtual void OpenSavedGame(const std::string& name, SavedGameOpened done) = 0;
  // The whole content of an open slot; empty for a slot never written.
  virtual void ReadSavedGame(SavedGameHandle slot, SavedGameRead done) = 0;
  // Replaces the whole content of an open slot.
  virtual void WriteSavedGame(SavedGameHandle slot, Bytes bytes, std::string description,
                              std::chrono::seconds playTime, SavedGameWritten done) = 0;

  int AddSignInListener(SignInListener listener);
  void RemoveSignInListener(int id);

  // The process-wide platform; a SimulatedGameServices until SetCurrent is called.
  static GameServices& Current();
  // nullptr puts a fresh simulated one back.
  static void SetCurrent(std::shared_ptr<GameServices> services);

 protected:
  void NotifySignIn(bool success, const std::string& error);

 private:
  std::vector<std::pair<int, SignInListener>> listeners_;
  int nextListenerId_ = 1;
};

}  // namespace services
