#pragma once
// The online services the core reaches through its port: the account-server client and its check
// chain, the rewarded-ad broker with the fallback ad, and the store. Built from the platform
// stand-ins it is given, so tests and the desktop differ only in what they pass in.
#include <array>
#include <memory>
#include <string>

#include "game/online/FallbackAd.h"
#include "game/online/IAPPurchase.h"
#include "game/online/RewardedAdManager.h"
#include "game/online/ServerCheckChain.h"
#include "game/online/ServerManager.h"
#include "game/ports/OnlineServices.h"

namespace game {

class OnlineLayer final : public OnlineServices {
 public:
  struct Parts {
    services::HttpClient* http = nullptr;
    std::string serverUrl;  // empty: offline
    std::array<services::AdNetwork*, 3> networks{};
    services::Store* store = nullptr;
    OnlineHost* host = nullptr;
    ServerChainHost* chainHost = nullptr;
    // Moves simulated platform services on by a frame (none for real ones).
    std::function<void(float dt)> tickPlatform;
  };

  OnlineLayer(Parts parts, engine::MainThreadQueue& queue, DataManager& data);

  // The stage start's call: the server check chain.
  void CheckNotice() { chain_.CheckNotice(); }
  int GetShopEvent(int shopRowIndex) const { return chain_.GetShopEvent(shopRowIndex); }
  int GetSeasonEvent() const { return chain_.GetSeasonEvent(); }
  // The per-frame call: ad rewards and the fallback ad.
  void Update(float dt);

  ServerManager& Server() { return server_; }
  ServerCheckChain& Chain() { return chain_; }
  RewardedAdManager& Ads() { return ads_; }
  FallbackAd& Fallback() { return fallback_; }
  IAPPurchase& Purchases() { return iap_; }

  // ---- OnlineServices ----
  std::string GetNotice() override { return chain_.GetNotice(); }
  void GotoStore() override;
  void CheckBlock() override { chain_.CheckBlock(); }
  void InitRewardedAds() override;
  bool IsAnyAdsReady() override { return ads_.IsAnyAdsReady(); }
  void ShowRewardedAds(std::function<void()> reward, std::function<void()> cancel,
                       const std::string& message, const std::string& amount) override;
  void InitStore() override { iap_.Init(); }
  bool IsStoreInitialized() override { return iap_.IsInitialized(); }
  std::string GetPrice(const std::string& productId) override { return iap_.GetPrice(productId); }
  void Purchase(const std::string& productId) override { iap_.Purchase(productId); }

 private:
  Parts parts_;
  ServerManager server_;
  ServerCheckChain chain_;
  FallbackAd fallback_;
  RewardedAdManager ads_;
  IAPPurchase iap_;
  bool adsStarted_ = false;
};

}  // namespace game
