/*
 * Stands in for the game's windows: calls bump counters or store their arguments, and a test
 * answers the ad question by hand through AnswerYes or AnswerNo.
 */
#pragma once
// An OnlineHost that records what the online layer showed and asked.
#include <functional>
#include <string>

#include "game/online/OnlineHost.h"

namespace game::testing {

class RecordingOnlineHost : public OnlineHost {
 public:
  int confirms = 0;
  std::string confirmMessage;
  std::string confirmSubText;
  Action yes;
  Action no;
  // Tests may also clear this directly, which closes the question with neither action run.
  bool confirmOpen = false;
  int noAdMessages = 0;
  bool inputBlocked = false;
  int openWindows = 0;
  int shopOpens = 0;

  void ConfirmAd(const std::string& message, const std::string& subText, Action y,
                 Action n) override {
    ++confirms;
    confirmMessage = message;
    confirmSubText = subText;
    yes = std::move(y);
    no = std::move(n);
    confirmOpen = true;
  }
  bool IsAdConfirmOpen() override { return confirmOpen; }
  void ShowNoAdMessage() override { ++noAdMessages; }
  void DisableInput(bool disable) override { inputBlocked = disable; }
  int OpenWindowCount() override { return openWindows; }
  void OpenShop() override { ++shopOpens; }

  void AnswerYes() {
    // Closed before the action runs, so code called from it already sees IsAdConfirmOpen() return
    // false.
    confirmOpen = false;
    if (yes) yes();
  }
  void AnswerNo() {
    confirmOpen = false;
    if (no) no();
  }
};

}  // namespace game::testing
