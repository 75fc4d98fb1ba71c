#pragma once
// The phone's game-services platform as the shell uses it: initialising, signing the player in,
// the player's id there, and achievements. Results never arrive inside the call that asked for
// them: they come later, on the main loop. Game code reaches the platform through Current();
// tests put a RecordingGameServices there.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace services {

class GameServices {
 public:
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
