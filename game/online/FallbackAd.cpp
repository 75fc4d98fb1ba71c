#include "game/online/FallbackAd.h"

#include "engine/core/Log.h"
#include "game/data/AssetManager.h"
#include "game/online/OnlineHost.h"
#include "services/random/Random.h"

namespace game {

FallbackAd::FallbackAd(OnlineHost& host, std::function<bool(int)> builtWork)
    : host_(host), builtWork_(std::move(builtWork)) {}

std::vector<const Entity_Shop::Param*> FallbackAd::Candidates() const {
  std::vector<const Entity_Shop::Param*> out;
  for (const auto& row : AssetManager::Instance().Get<Entity_Shop>().list) {
    if (row.shopType.Get() != 0) continue;
    const int needWork = row.needWork;
    if (needWork >= 0 && !(builtWork_ && builtWork_(needWork))) continue;
    out.push_back(&row);
  }
  return out;
}

bool FallbackAd::Start(std::function<void()> onFinished) {
  if (running_) return false;
  const auto candidates = Candidates();
  if (candidates.empty()) {
    engine::LogDebug("fallback ad: no package to show");
    return false;
  }
  host_.DisableInput(true);
  shown_ = candidates[static_cast<std::size_t>(
      services::Random::Current().GetRandom(static_cast<int>(candidates.size())))];
  // A design is made once per row and reused; it waits for the interface kit to be drawn.
  madeDesigns_.insert(shown_->index);
  onFinished_ = std::move(onFinished);
  running_ = true;
  elapsed_ = 0.0;
  return true;
}

void FallbackAd::Update(float dt) {
  if (!running_) return;
  // The test comes before the growth, so a run ends on the first frame that finds 10 s passed.
  if (elapsed_ < kDurationSeconds) {
    elapsed_ += static_cast<double>(dt);
    return;
  }
  running_ = false;
  host_.DisableInput(false);
  auto finished = std::move(onFinished_);
  onFinished_ = nullptr;
  if (finished) finished();
  // A window the reward opened counts: the shop opens only over nothing.
  if (host_.OpenWindowCount() == 0) host_.OpenShop();
}

float FallbackAd::Progress() const {
  return static_cast<float>(std::min(1.0, elapsed_ / kDurationSeconds));
}

std::string FallbackAd::TitleKey() const {
  return shown_ ? "fakeads_title_" + std::to_string(shown_->index.Get()) : std::string();
}
std::string FallbackAd::TextKey() const {
  return shown_ ? "fakeads_text_" + std::to_string(shown_->index.Get()) : std::string();
}
std::string FallbackAd::SubTextKey() const {
  return shown_ ? "fakeads_sub_" + std::to_string(shown_->index.Get()) : std::string();
}

}  // namespace game
