#include "services/mobile/RecordingGameServices.h"

#include <sstream>
#include <utility>

namespace services {

void RecordingGameServices::Initialize() { initialized_ = true; }

void RecordingGameServices::SignIn() {
  ++signInRequests_;
  ++pendingSignIns_;
}

void RecordingGameServices::ReportProgress(const std::string& achievementId, double percent,
                                           ReportDone done) {
  std::ostringstream line;
  line << achievementId << ' ' << percent;
  reportLog_.push_back(line.str());
  reports_.push_back({achievementId, percent, std::move(done)});
}

void RecordingGameServices::CompleteSignIn(bool success, std::string userId) {
  for (; pendingSignIns_ > 0; --pendingSignIns_) {
    signedIn_ = success;
    userId_ = success ? userId : std::string();
    NotifySignIn(success, success ? std::string() : "sign-in refused");
  }
}

void RecordingGameServices::CompleteReports(bool success) {
  std::vector<Report> answered = std::exchange(reports_, {});
  for (Report& report : answered) {
    if (report.done) report.done(success);
  }
}

}  // namespace services
