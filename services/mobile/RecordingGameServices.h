#pragma once
// A stand-in for the game-services platform in tests: records every call and holds each result
// until the test delivers it, as success or failure. Saved-game slots live in memory; the test
// gives their content, makes opens or reads fail, and delivers the slot results when it wants
// (slow completions are results not yet delivered).
#include <chrono>
#include <functional>
#include <map>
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
  void OpenSavedGame(const std::string& name, SavedGameOpened done) override;
  void ReadSavedGame(SavedGameHandle slot, SavedGameRead done) override;
  void WriteSavedGame(SavedGameHandle slot, Bytes bytes, std::string description,
                      std::chrono::seconds playTime, SavedGameWritten done) override;

  struct SlotWrite {
    std::string slot;
    Bytes bytes;
    std::string description;
    std::chrono::seconds playTime{0};
  };

  // The content a slot holds; an absent slot reads as empty.
  void SetSlot(const std::string& name, Bytes bytes) { slots_[name] = std::move(bytes); }
  const Bytes& Slot(const std::string& name) { return slots_[name]; }
  // A non-empty text makes every later open (or read, or write) fail with it; empty clears it.
  void FailOpens(std::string error) { openError_ = std::move(error); }
  void FailReads(std::string error) { readError_ = std::move(error); }
  void FailWrites(std::string error) { writeError_ = std::move(error); }
  // Delivers the slot results held so far, and those they ask for in turn; returns how many.
  int CompleteSavedGames();
  int PendingSavedGames() const { return static_cast<int>(pending_.size()); }
  int openRequests() const { return openRequests_; }
  const std::vector<SlotWrite>& slotWrites() const { return slotWrites_; }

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
  std::map<std::string, Bytes> slots_;
  std::string openError_;
  std::string readError_;
  std::string writeError_;
  std::vector<std::function<void()>> pending_;
  int openRequests_ = 0;
  std::vector<SlotWrite> slotWrites_;
};

}  // namespace services
