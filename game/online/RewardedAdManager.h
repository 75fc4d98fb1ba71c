#pragma once
// The one place the game asks for a rewarded video. Three ad networks are asked in a fixed order;
// when none has an ad, the fallback ad runs while today's count is below its limit. A reward runs
// on the second per-frame call after the network reported it, on the game thread. Every network
// report, from whatever thread, is applied on the game thread.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "services/ads/AdNetwork.h"

namespace engine {
class MainThreadQueue;
}

namespace game {

class FallbackAd;
class OnlineHost;

class RewardedAdManager {
 public:
  using Action = std::function<void()>;
  // Today's fallback count and its limit, read and raised through the player data.
  struct FallbackCount {
    std::function<int()> get;
    std::function<void()> add;
    std::function<int()> limit;
  };

  // The networks in the order they are asked.
  RewardedAdManager(std::array<services::AdNetwork*, 3> networks, engine::MainThreadQueue& queue,
                    OnlineHost& host, FallbackAd& fallback, FallbackCount count);

  void Init();
  bool IsAnyAdsReady() const;
  void ShowRewardedAds(Action reward, Action cancel, const std::string& message,
                       const std::string& subText);
  // The per-frame call: grants a pending reward and notices a confirmation that went away.
  void Update();

  bool IsShowingAd() const { return isShowingAd_; }

 private:
  enum class Source { None, First, Second, Third, Fallback };

  bool FirstReady() const;
  Source ChooseSource() const;
  void OnReport(int network, services::AdReport report, const std::string& detail);
  void OnFirstReport(services::AdReport report, const std::string& detail);
  void OnSecondReport(services::AdReport report, const std::string& detail);
  void OnThirdReport(services::AdReport report);
  void CreateAndLoadRewardedAd();
  void QueueReward();
  void GrantReward();

  std::array<services::AdNetwork*, 3> networks_;
  engine::MainThreadQueue& queue_;
  OnlineHost& host_;
  FallbackAd& fallback_;
  FallbackCount count_;

  bool firstAlive_ = false;  // the first network's ad cycle; a failed load ends it for the run
  bool isShowingAd_ = false;
  bool confirming_ = false;
  Action rewardAction_;
  Action cancelAction_;
  bool skipOneFrame_ = false;
  bool pendingReward_ = false;
  // Reports that arrive after the broker is gone are dropped.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
