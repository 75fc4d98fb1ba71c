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

void RecordingGameServices::OpenSavedGame(const std::string& name, SavedGameOpened done) {
  ++openRequests_;
  pending_.push_back([this, name, done = std::move(done)] {
    if (!signedIn_) {
      done(nullptr, "not signed in");
    } else if (!openError_.empty()) {
      done(nullptr, openError_);
    } else {
      done(std::make_shared<SavedGame>(SavedGame{name, true}), {});
    }
  });
}

void RecordingGameServices::ReadSavedGame(SavedGameHandle slot, SavedGameRead done) {
  pending_.push_back([this, slot = std::move(slot), done = std::move(done)] {
    if (!slot || !slot->open) {
      done(slot, {}, "the saved game is not open");
    } else if (!readError_.empty()) {
      done(slot, {}, readError_);
    } else {
      done(slot, slots_[slot->name], {});
    }
  });
}

void RecordingGameServices::WriteSavedGame(SavedGameHandle slot, Bytes bytes,
                                           std::string description, std::chrono::seconds playTime,
                                           SavedGameWritten done) {
  pending_.push_back([this, slot = std::move(slot), bytes = std::move(bytes),
                      description = std::move(description), playTime, done = std::move(done)] {
    if (!slot || !slot->open) {
      done(slot, "the saved game is not open");
      return;
    }
    if (!writeError_.empty()) {
      done(slot, writeError_);
      return;
    }
    slots_[slot->name] = bytes;
    slotWrites_.push_back({slot->name, bytes, description, playTime});
    done(slot, {});
  });
}

int RecordingGameServices::CompleteSavedGames() {
  int delivered = 0;
  while (!pending_.empty()) {
    std::vector<std::function<void()>> now = std::exchange(pending_, {});
    for (auto& result : now) {
      result();
      ++delivered;
    }
  }
  return delivered;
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
