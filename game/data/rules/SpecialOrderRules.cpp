/*
 * Keeps one special order in the saved record: draws a food and a target, counts deliveries and
 * pays gold for the finished order. CheckSpecialOrder replaces a missing or finished order through
 * RefreshSpecialOrder, which also clears the paid mark. The check does not look at that mark, so
 * PaySpecialOrderReward has to run on a finished order before the next check, or the reward is
 * lost with the old order.
 */
#include "game/data/rules/SpecialOrderRules.h"

#include <cstddef>

#include "engine/core/Log.h"
#include "game/data/AssetManager.h"
#include "game/data/InitConstants.h"
#include "game/data/QuestType.h"
#include "game/data/rules/CurrencyRules.h"
#include "game/data/rules/FoodRules.h"
#include "game/data/rules/OfflineRules.h"
#include "game/data/rules/ProductionRules.h"
#include "game/data/rules/QuestRules.h"
#include "game/ports/Ports.h"
#include "services/random/Random.h"

namespace game {
namespace {

constexpr int kTargetMin = 3;
constexpr int kTargetEnd = 7;  // exclusive

// Unscoped with a size_t base, so the names index the order array without a cast.
enum Slot : std::size_t { kFood = 0, kTarget = 1, kDelivered = 2 };

}  // namespace

SpecialOrderRules::SpecialOrderRules(PlayerStore& store, CurrencyRules& currency, FoodRules& food,
                                     OfflineRules& offline, ProductionRules& production,
                                     QuestRules& quest)
    : store_(store),
      data_(store.Data()),
      derived_(store.Derived()),
      currency_(currency),
      food_(food),
      offline_(offline),
      production_(production),
      quest_(quest) {}

const SpecialOrderRules::SpecialOrder& SpecialOrderRules::GetSpecialOrder() const {
  return data_.specialOrder;
}

void SpecialOrderRules::CheckSpecialOrder() {
  const SpecialOrder& order = data_.specialOrder;
  const int food = order[kFood];
  const int target = order[kTarget];
  if (food != 0 && target == 0) {
    engine::LogWarning("Special order for food ", food, " has no target; a new one is drawn");
  }
  // Delivered past the target still counts as complete: two foods can arrive before a check.
  if (food == 0 || target == 0 || order[kDelivered] >= target) RefreshSpecialOrder();
}

// With 2 kitchens the foods of categories 0 and 1 come in. A food with no recipe record, or one at
// level 0, stays out, so the result can be empty.
std::vector<int> SpecialOrderRules::SpecialOrderCandidates() {
  // The kitchens live on the stage; outside it there is nothing to cook an order with.
  const int kitchens = Ports::Stage().CookWorkCount();
  const auto& rows = AssetManager::Instance().Get<Entity_Food>().list;
  std::vector<int> foods;
  // Category by category, each in sheet order: the draw's position depends on this order.
  for (int category = 0; category < kitchens; ++category) {
    for (const Entity_Food::Param& row : rows) {
      if (row.type != category) continue;
      const auto recipe = food_.GetRecipe(row.index);
      if (recipe && recipe->level > 0) foods.push_back(row.index);
    }
  }
  return foods;
}

void SpecialOrderRules::RefreshSpecialOrder() {
  SpecialOrder& order = data_.specialOrder;
  // Cleared before the draw, so it also holds when no order follows. A mark left set would make
  // PaySpecialOrderReward turn down the next order.
  data_.specialOrderPaid = false;
  const std::vector<int> foods = SpecialOrderCandidates();
  if (foods.empty()) {
    engine::LogWarning("No learned recipe of a built kitchen to order; no special order for now");
    // Food 0 is the state without an order. The next CheckSpecialOrder sees it and draws again, so
    // a recipe learned in between can bring an order.
    order = {0, 0, 0};
  } else {
    services::Random& random = services::Random::Current();
    const int pick = random.GetRandom(static_cast<int>(foods.size()));
    order[kFood] = foods[static_cast<std::size_t>(pick)];
    order[kTarget] = random.Range(kTargetMin, kTargetEnd);
    order[kDelivered] = 0;
  }
  // The new order and the cleared mark land together.
  store_.QueueSave(SavedValue::SpecialOrderPaid);
  store_.Save(SavedValue::SpecialOrder);
}

bool SpecialOrderRules::AddSpecialOrderCount(int foodIndex) {
  SpecialOrder& order = data_.specialOrder;
  // Without an order the stored food is 0, so an index of 0 would match it and count a delivery
  // for nothing.
  if (foodIndex == 0 || foodIndex != order[kFood]) return false;
  order[kDelivered] = order[kDelivered] + 1;
  store_.Save(SavedValue::SpecialOrder);
  return true;
}

// Average income times the configured seconds times the ability factor: an income of 50, 600
// seconds and a factor of 1.2 give 36000.
BigNumber SpecialOrderRules::CalculateSpecialOrderReward() {
  const float factor = production_.GetAbilityFactor(ProductionRules::kSpecialOrderAbility);
  const auto seconds = static_cast<float>(InitConstants::Instance().SpecialOrderRewardFactor());
  return (offline_.GetAverageGoldIncome() * seconds) * factor;
}

void SpecialOrderRules::PaySpecialOrderReward() {
  const SpecialOrder& order = data_.specialOrder;
  const int target = order[kTarget];
  // The target is tested on its own because an order with target 0 and 0 delivered would pass the
  // last comparison.
  if (order[kFood] == 0 || target <= 0 || order[kDelivered] < target) {
    engine::LogWarning("Special order (food ", order[kFood].Get(), ", ", order[kDelivered].Get(),
                       " of ", target, ") is not delivered; nothing paid");
    return;
  }
  if (data_.specialOrderPaid) {
    engine::LogInfo("Special order for food ", order[kFood].Get(), " is already paid");
    return;
  }
  // The gold, the quest count and the paid mark are written in one transaction: a restart
  // between them would pay the order twice.
  store_.WriteTogether([&] {
    // When the gold is not added, neither the quest nor the mark changes, so the same order can
    // still be paid by a later call.
    if (!currency_.AddGold(CalculateSpecialOrderReward())) return;
    quest_.AddQuestValue(QuestType::SpecialOrder);
    data_.specialOrderPaid = true;
    store_.Save(SavedValue::SpecialOrderPaid);
  });
}

}  // namespace game
