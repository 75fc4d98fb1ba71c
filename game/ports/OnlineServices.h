#pragma once
// What player data and the shell need of the online services: the account-server client, the
// rewarded-ad broker and the store. NullOnlineServices, beside it, is what a run without the
// online layer (headless tools, core tests) gets.
#include <functional>
#include <string>

namespace game {

class OnlineServices {
 public:
  virtual ~OnlineServices() = default;

  // ---- account server ----
  virtual std::string GetNotice() = 0;
  virtual void GotoStore() = 0;
  virtual void CheckBlock() = 0;

  // ---- rewarded ads ----
  virtual void InitRewardedAds() = 0;
  virtual bool IsAnyAdsReady() = 0;
  // Confirms, shows an ad and runs reward one frame after it was earned; a declined, failed or
  // missing ad never runs reward (cancel runs instead, when given).
  virtual void ShowRewardedAds(std::function<void()> reward, std::function<void()> cancel,
                               const std::string& message, const std::string& amount) = 0;

  // ---- store ----
  virtual void InitStore() = 0;
  virtual bool IsStoreInitialized() = 0;
  virtual std::string GetPrice(const std::string& productId) = 0;
  virtual void Purchase(const std::string& productId) = 0;
};

// A run without the online layer (headless tools, core tests): no notice, no ads, no store; a
// rewarded ad never runs its reward.
class NullOnlineServices : public OnlineServices {
 public:
  std::string GetNotice() override { return {}; }
  void GotoStore() override {}
  void CheckBlock() override {}
  void InitRewardedAds() override {}
  bool IsAnyAdsReady() override { return false; }
  void ShowRewardedAds(std::function<void()> /*reward*/, std::function<void()> cancel,
                       const std::string& /*message*/, const std::string& /*amount*/) override {
    if (cancel) cancel();
  }
  void InitStore() override {}
  bool IsStoreInitialized() override { return false; }
  std::string GetPrice(const std::string& /*productId*/) override { return {}; }
  void Purchase(const std::string& /*productId*/) override {}
};

}  // namespace game
