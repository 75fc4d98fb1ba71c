/*
 * Picks a source for a rewarded video, asks the player to confirm a network's ad, shows it, and
 * turns the network's reports into the reward or cancel action. Each report is posted to the
 * main-thread queue and routed by network index to that network's own handler. isShowingAd_ turns
 * away overlapping requests, and the stored actions carry a request from its confirmation to the
 * report that settles it. The handlers only flag a reward; the per-frame Update runs it.
 */
#include "game/online/RewardedAdManager.h"

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "game/online/FallbackAd.h"
#include "game/online/OnlineHost.h"

namespace game {

using services::AdReport;

RewardedAdManager::RewardedAdManager(std::array<services::AdNetwork*, 3> networks,
                                     engine::MainThreadQueue& queue, OnlineHost& host,
                                     FallbackAd& fallback, FallbackCount count)
    : networks_(networks),
      queue_(queue),
      host_(host),
      fallback_(fallback),
      count_(std::move(count)) {}

void RewardedAdManager::Init() {
  for (int i = 0; i < 3; ++i) {
    if (networks_[static_cast<std::size_t>(i)] == nullptr) continue;
    // Reports may come from a network's own thread: they are carried over to the game thread
    // before they touch anything.
    networks_[static_cast<std::size_t>(i)]->Initialize(
        [this, i, alive = std::weak_ptr<bool>(alive_)](AdReport report, const std::string& detail) {
          // The weak pointer is tested inside the posted call, because the manager may be
          // destroyed while the report waits in the queue.
          queue_.Post([this, i, alive, report, detail] {
            if (!alive.expired()) OnReport(i, report, detail);
          });
        });
  }
  if (networks_[0] != nullptr) networks_[0]->SetVolume(0.3f);
}

bool RewardedAdManager::FirstReady() const {
  return networks_[0] != nullptr && firstAlive_ && networks_[0]->IsReady();
}

RewardedAdManager::Source RewardedAdManager::ChooseSource() const {
  if (FirstReady()) return Source::First;
  if (networks_[1] != nullptr && networks_[1]->IsReady()) return Source::Second;
  if (networks_[2] != nullptr && networks_[2]->IsReady()) return Source::Third;
  // With a limit of 3, counts 0, 1 and 2 still allow the fallback, and 3 gives None.
  if (count_.get() < count_.limit()) return Source::Fallback;
  return Source::None;
}

bool RewardedAdManager::IsAnyAdsReady() const { return ChooseSource() != Source::None; }

void RewardedAdManager::ShowRewardedAds(Action reward, Action cancel, const std::string& message,
                                        const std::string& subText) {
  if (isShowingAd_) return;
  isShowingAd_ = true;
  const Source source = ChooseSource();
  if (source == Source::First || source == Source::Second || source == Source::Third) {
    // Source numbers the networks from 1 because None is 0, so First becomes index 0 and Third
    // index 2.
    services::AdNetwork* network = networks_[static_cast<std::size_t>(source) - 1];
    confirming_ = true;
    host_.ConfirmAd(
        message, subText,
        [this, source, network, reward, cancel] {
          confirming_ = false;
          isShowingAd_ = true;  // busy again should the answer come after the popup went away
          host_.DisableInput(true);
          rewardAction_ = reward;
          // Only the second network's handler reads cancelAction_, so it is stored for that source
          // alone.
          if (source == Source::Second) cancelAction_ = cancel;
          network->Show();
        },
        [this, cancel] {
          confirming_ = false;
          // cancel runs while isShowingAd_ is still true, so a new ad request made from inside it
          // is ignored.
          if (cancel) cancel();
          isShowingAd_ = false;
        });
    return;
  }
  if (source == Source::Fallback) {
    // No confirmation for the fallback ad; the day's count rises as it starts.
    if (!fallback_.Start([this, reward] {
          // Cleared before the reward runs, so the reward itself may ask for another ad.
          isShowingAd_ = false;
          if (reward) reward();
        })) {
      isShowingAd_ = false;
      host_.ShowNoAdMessage();
      return;
    }
    count_.add();
    return;
  }
  isShowingAd_ = false;
  host_.ShowNoAdMessage();
}

void RewardedAdManager::Update() {
  // A confirmation replaced by another popup answered neither way: the request is over.
  if (confirming_ && !host_.IsAdConfirmOpen()) {
    confirming_ = false;
    isShowingAd_ = false;
    engine::LogDebug("ads: the confirmation went away unanswered");
  }
  // A rewarded report sets both flags. If that happens just before frame 10's call, frame 10
  // clears skipOneFrame_ and returns, and frame 11 finds pendingReward_ and grants.
  if (skipOneFrame_) {
    skipOneFrame_ = false;
    return;
  }
  if (pendingReward_) {
    pendingReward_ = false;
    GrantReward();
  }
}

void RewardedAdManager::OnReport(int network, AdReport report, const std::string& detail) {
  engine::LogDebug("ads: ", networks_[static_cast<std::size_t>(network)]->Name(), " ",
                   services::ToString(report), detail.empty() ? "" : ": ", detail);
  switch (network) {
    case 0:
      return OnFirstReport(report, detail);
    case 1:
      return OnSecondReport(report, detail);
    default:
      return OnThirdReport(report);
  }
}

void RewardedAdManager::OnFirstReport(AdReport report, const std::string&) {
  switch (report) {
    case AdReport::Initialized:
      return CreateAndLoadRewardedAd();
    case AdReport::FailedToLoad:
      // From here FirstReady fails whatever the network says, and requests pass to the other
      // sources; only CreateAndLoadRewardedAd sets the flag again.
      firstAlive_ = false;
      return;
    case AdReport::Rewarded:
      return QueueReward();
    case AdReport::Closed:
      host_.DisableInput(false);
      CreateAndLoadRewardedAd();
      isShowingAd_ = false;
      return;
    case AdReport::FailedToShow:
      rewardAction_ = nullptr;
      isShowingAd_ = false;
      host_.DisableInput(false);
      return;
    default:
      return;
  }
}

void RewardedAdManager::OnSecondReport(AdReport report, const std::string&) {
  switch (report) {
    case AdReport::Finished:
      isShowingAd_ = false;
      // Input stays disabled here; GrantReward enables it again when the queued reward runs.
      return QueueReward();
    case AdReport::Skipped:
    case AdReport::Failed: {
      isShowingAd_ = false;
      // The action is moved out and the state cleared before the call, so whatever a new request
      // made by cancel stores is not wiped afterwards.
      Action cancel = std::move(cancelAction_);
      rewardAction_ = nullptr;
      cancelAction_ = nullptr;
      host_.DisableInput(false);
      if (cancel) cancel();
      return;
    }
    case AdReport::Error:
      isShowingAd_ = false;
      host_.DisableInput(false);
      rewardAction_ = nullptr;
      cancelAction_ = nullptr;
      return;
    default:
      return;
  }
}

void RewardedAdManager::OnThirdReport(AdReport report) {
  switch (report) {
    case AdReport::Initialized:
      networks_[2]->Load();
      return;
    case AdReport::Rewarded:
      return QueueReward();
    case AdReport::Closed:
      isShowingAd_ = false;
      host_.DisableInput(false);
      return;
    default:
      return;
  }
}

void RewardedAdManager::CreateAndLoadRewardedAd() {
  firstAlive_ = true;
  networks_[0]->Load();
}

void RewardedAdManager::QueueReward() {
  // Both are plain flags, so two reports before the grant give one reward and restart the wait.
  skipOneFrame_ = true;
  pendingReward_ = true;
}

void RewardedAdManager::GrantReward() {
  host_.DisableInput(false);
  isShowingAd_ = false;
  Action reward = std::move(rewardAction_);
  rewardAction_ = nullptr;
  if (reward) reward();
}

}  // namespace game
