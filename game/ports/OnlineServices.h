#pragma once
// What player data and the shell need of the online services: the account-server client, the
// rewarded-ad broker and the store. Every operation has a harmless default, which is what a run
// without the online layer (headless tools, core tests) gets.
#include <functional>
#include <string>

namespace game {

class OnlineServices {
 public:
  virtual ~OnlineServices() = default;

  // ---- account server ----
  virtual std::string GetNotice() { return {}; }
  virtual void GotoStore() {}
  virtual void CheckBlock() {}

  // ---- rewarded ads ----
  virtual void InitRewardedAds() {}
  virtual bool IsAnyAdsReady() { return false; }
  // Confirms, shows an ad and runs reward one frame after it was earned; a declined, failed or
  // missing ad never runs reward (cancel runs instead, when given).
  virtual void ShowRewardedAds(std::function<void()> /*reward*/, std::function<void()> cancel,
                               const std::string& /*message*/, const std::string& /*amount*/) {
    if (cancel) cancel();
  }

  // ---- store ----
  virtual void InitStore() {}
  virtual bool IsStoreInitialized() { return false; }
  virtual std::string GetPrice(const std::string& /*productId*/) { return {}; }
  virtual void Purchase(const std::string& /*productId*/) {}
};

}  // namespace game
