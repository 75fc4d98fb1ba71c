/*
 * Assembles the online services from the parts passed in and forwards the port's calls to them.
 * The constructor ties the broker to the fallback ad and the daily ad count, InitRewardedAds
 * starts the broker once, and Update moves the ads on each frame.
 */
#include "game/online/OnlineLayer.h"

#include "game/data/DataManager.h"
#include "game/data/InitConstants.h"
#include "game/online/ServerChainHost.h"
#include "game/ports/Ports.h"

namespace game {

namespace {

// Asked by the fallback ad only for rows with needWork of 0 or more: 3 leads to FindWork(3), while
// -1 skips the call.
bool IsBuilt(int workIndex) {
  const WorkPlace* work = Ports::Stage().FindWork(workIndex);
  return work != nullptr;
}

}  // namespace

// Members are built in the order the class declares them: parts_ must come first, as the rest
// dereference its pointers, and fallback_ before ads_, which receives it. The http, store, host
// and chainHost pointers must not be null.
OnlineLayer::OnlineLayer(Parts parts, engine::MainThreadQueue& queue, DataManager& data)
    : parts_(std::move(parts)),
      server_(*parts_.http, parts_.serverUrl),
      chain_(server_, data, *parts_.chainHost),
      fallback_(*parts_.host, IsBuilt),
      ads_(parts_.networks, queue, *parts_.host, fallback_,
           {[&data] { return data.Daily().GetAdCount(); }, [&data] { data.Daily().AddAdCount(); },
            [] { return static_cast<int>(InitConstants::Instance().FallbackAdDailyLimit()); }}),
      iap_(*parts_.store, queue, data) {}

void OnlineLayer::GotoStore() { parts_.chainHost->GotoStore(); }

void OnlineLayer::InitRewardedAds() {
  if (adsStarted_) return;
  adsStarted_ = true;
  ads_.Init();
}

void OnlineLayer::ShowRewardedAds(std::function<void()> reward, std::function<void()> cancel,
                                  const std::string& message, const std::string& amount) {
  ads_.ShowRewardedAds(std::move(reward), std::move(cancel), message, amount);
}

void OnlineLayer::Update(float dt) {
  // Simulated services move first, so the ad updates below run after them in the same frame.
  if (parts_.tickPlatform) parts_.tickPlatform(dt);
  ads_.Update();
  fallback_.Update(dt);
}

}  // namespace game
