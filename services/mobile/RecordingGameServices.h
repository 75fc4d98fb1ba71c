#pragma once
// A stand-in for the game-services platform in tests: records every call and holds each result
// until the test delivers it, as success or failure.
#include <string>
#include <vector>

#include "services/mobile/GameServices.h"

namespace services {

class RecordingGameServices : public GameServices {
 public:
  struct Report {
    std::string achievementId;
    double percent = 0;
    ReportDone done;
  };

  void Initialize() override;
  bool IsInitialized() const override { return initialized_; }
  void SignIn() override;
  bool IsSignedIn() const override { return signedIn_; }
  std::string LocalUserId() const override { return signedIn_ ? userId_ : std::string(); }
  void ReportProgress(const std::string& achievementId, double percent, ReportDone done) override;

  // Answers the pending sign-in requests.
  void CompleteSignIn(bool success, std::string userId = "player-1");
  // Answers the reports made so far and forgets them.
  void CompleteReports(bool success);

  int signInRequests() const { return signInRequests_; }
  const std::vector<Report>& reports() const { return reports_; }
  // Every report ever made, as "<id> <percent>".
  const std::vector<std::string>& reportLog() const { return reportLog_; }

 private:
  bool initialized_ = false;
  bool signedIn_ = false;
  std::string userId_;
  int signInRequests_ = 0;
  int pendingSignIns_ = 0;
  std::vector<Report> reports_;
  std::vector<std::string> reportLog_;
};

}  // namespace services
