#pragma once
// What the town earns while the game is closed, waiting in the record until the player claims
// it, and the average gold and energy incomes per second from which every payout worth some
// seconds of income is derived (Bolu, balloon, photo, frog, ghost house, umbrella).
#include <array>
#include <memory>
#include <set>

#include "engine/core/Math.h"
#include "game/data/BigNumber.h"
#include "game/data/PlayerStore.h"
#include "services/clock/DateTime.h"

namespace game {

class CurrencyRules;
class FoodRules;
class ProductionRules;
class QuestRules;
class WorkRules;
class WorkTimerRules;

class WorkPlace;

// The Bolu payout and the factor of average gold income it is worth.
struct BoluIncome {
  BigNumber amount;
  float factor = 0.0f;
};

class OfflineRules {
 public:
  // Works on the store's record; the areas given are the ones it calls.
  OfflineRules(PlayerStore& store, CurrencyRules& currency, FoodRules& food,
               ProductionRules& production, QuestRules& quest, WorkTimerRules& workTimer,
               WorkRules& work);
  OfflineRules(const OfflineRules&) = delete;
  OfflineRules& operator=(const OfflineRules&) = delete;

  // ---- minutes away, capped at maxOfflineMinutes ----
  // When the player left: one tick before the game clock's next tick, which the running clock
  // keeps ahead of the present. Never after now, so a first start counts nothing.
  services::DateTime GetOfflineStart(services::DateTime now) const;
  int GetOfflineMinutes() const;
  void AddOfflineMinutes(int minutes);  // not saved
  void FillOfflineMinutes();            // up to the cap; not saved
  bool IsOfflineCapReached() const;
  void SaveOfflineMinutes();
  void ResetOfflineMinutes();  // 0, saved

  // ---- earnings waiting to be claimed ----
  BigNumber GetOfflineGold() const;
  BigNumber GetOfflineEnergy() const;
  void AddOfflineGold(BigNumber amount);  // not saved
  void AddOfflineEnergy(BigNumber amount);
  void SaveOfflineGold();
  void SaveOfflineEnergy();
  // Pays what waits (times the ad multiplier after an ad), empties it and saves; nothing
  // waiting does nothing.
  void ClaimOfflineGold(bool ad);
  void ClaimOfflineEnergy(bool ad);

  // Books one workplace's production while away: kitchen foods up to a full counter and
  // offline gold, rest energy, timer counters; moves its cycle start up to now. True when the
  // cycle start moved.
  bool CalculateOfflineWork(WorkPlace& work, int counterCount, services::DateTime productionEnd,
                            services::DateTime now, bool capReached);

  // Recomputes the mean food price of the category for this material (or the material of the
  // category's kitchen).
  void RefreshAverageFoodPrice(int category, BigNumber material);
  void RefreshAverageFoodPrice(int category);
  // Gold per second of the kitchens on the stage; energy per second of its rest workplaces.
  BigNumber GetAverageGoldIncome();
  BigNumber GetAverageEnergyIncome();

  // ---- payouts worth some seconds of income ----
  BoluIncome CheckBoluIncome();
  // Pays Bolu's income when the jar is full, and empties the jar.
  void GetBoluIncome();
  BigNumber CheckBalloonIncome();
  void PayBalloonIncome();
  BigNumber GetScreenShotGold();
  void PayScreenShotGold();
  BigNumber GetFrogReward();
  void PayFrogReward();
  // The ghost house's energy; zero without the ghost house.
  BigNumber GetGhostIncome();
  // Pays the ghost house's energy when it is ready, and empties it.
  void ClaimGhostIncome();
  // Shows an energy pickup at the point that pays the umbrella's energy for this kitchen.
  void GetUmbrellaEnergy(WorkPlace& work, const engine::Vec3& position);

 private:
  PlayerStore& store_;
  GameData& data_;
  DerivedValues& derived_;
  CurrencyRules& currency_;
  FoodRules& food_;
  ProductionRules& production_;
  QuestRules& quest_;
  WorkTimerRules& workTimer_;
  WorkRules& work_;

  // Pays a waiting offline amount and empties it in one write; kept when the payment fails.
  template <typename Pay>
  void ClaimOffline(BigNumber& waiting, SavedValue value, bool ad, Pay&& pay);
  // A workplace without a cycle length earns no income; said once per workplace index.
  void WarnNoCycle(int workIndex);

  std::set<int> warnedNoCycle_;
  // Pickups collected after this manager is gone (a cloud import replaces it) pay nothing.
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace game
