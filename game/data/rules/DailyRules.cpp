#include "game/data/rules/DailyRules.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "game/data/AssetManager.h"
#include "game/data/rules/NotBuilt.h"
#include "services/random/Random.h"

namespace game {
namespace {

void NotBuilt(std::string_view operation) { WarnNotBuilt("DailyRules", operation); }

}  // namespace

void DailyRules::ResetDailyReward() {
  // Candidates are taken highest probability first. The order is a view of its own, so the
  // sheet stays in file order for every other reader.
  std::vector<const Entity_DailyReward::Param*> rows;
  for (const auto& row : AssetManager::Instance().Get<Entity_DailyReward>().list) {
    rows.push_back(&row);
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto* a, const auto* b) { return a->probability > b->probability; });

  services::Random& random = services::Random::Current();
  for (std::size_t slot = 0; slot < data_.dailyRewards.size(); ++slot) {
    const int roll = random.GetRandom(1000);
    std::vector<int> candidates;
    for (const auto* row : rows) {
      if (roll >= 1000 - row->probability) candidates.push_back(row->index);
    }
    if (candidates.empty()) {
      engine::LogWarning("Daily reward slot ", slot, ": no Entity_DailyReward row can be drawn at ",
                         roll, " (a row of probability 1000 is missing); the slot stays empty");
      data_.dailyRewards[slot] = 0;
      continue;
    }
    data_.dailyRewards[slot] =
        candidates[static_cast<std::size_t>(random.GetRandom(static_cast<int>(candidates.size())))];
  }
  SaveDailyRewards();
}

void DailyRules::RefreshDailyFurniture() {
  data_.dailyFurniture.clear();
  std::vector<int> candidates;
  for (const auto& row : AssetManager::Instance().Get<Entity_Furniture>().list) {
    if (row.eventType == 0) candidates.push_back(row.index);
  }
  services::Random& random = services::Random::Current();
  for (int offer = 0; offer < 3; ++offer) {
    if (candidates.empty()) {
      engine::LogWarning("Daily furniture: only ", offer,
                         " Entity_Furniture rows of event type 0; the offer is short");
      break;
    }
    const auto pick =
        static_cast<std::size_t>(random.GetRandom(static_cast<int>(candidates.size())));
    data_.dailyFurniture.push_back(candidates[pick]);
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
  }
  SaveNow(SavedValue::DailyFurniture);
}

void DailyRules::GetDailyReward() { NotBuilt("GetDailyReward"); }

bool DailyRules::MarkDailyFurnitureSold(int /*slot*/) {
  NotBuilt("MarkDailyFurnitureSold");
  return false;
}

void DailyRules::ResetAdCount() { NotBuilt("ResetAdCount"); }

int DailyRules::GetAdCount() const {
  NotBuilt("GetAdCount");
  return 0;
}

void DailyRules::AddAdCount() { NotBuilt("AddAdCount"); }

bool DailyRules::MarkPushEventDone(int /*position*/) {
  NotBuilt("MarkPushEventDone");
  return false;
}

bool DailyRules::IsPushEventDone(int /*position*/) const {
  NotBuilt("IsPushEventDone");
  return false;
}

void DailyRules::ClearPushEvents() { NotBuilt("ClearPushEvents"); }

services::DateTime DailyRules::GetDayStartAfter(services::DateTime /*t*/, int /*days*/) {
  NotBuilt("GetDayStartAfter");
  return {};
}

services::DateTime DailyRules::GetNextMidnight() const {
  NotBuilt("GetNextMidnight");
  return {};
}

}  // namespace game
