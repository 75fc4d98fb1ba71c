#pragma once
// The pure calculations of the player data: values in, a value out, no record, sheet, stage or
// clock read. The rules feed them; FormulasTest checks them with numbers worked out by hand.
#include <array>
#include <cstdint>

#include "game/data/BigNumber.h"
#include "services/clock/TimeSpan.h"

namespace game {

// Night is a tick within the day above 6; a day of 0 ticks counts the ticks as they are.
constexpr bool IsNightTick(int tickCount, int ticksPerDay) {
  const int tick = ticksPerDay == 0 ? tickCount : tickCount % ticksPerDay;
  return tick > 6;
}

// ---- workplaces ----
// A workplace row's base value at a level: rate x cost x 10^costDigit x 1.1^level x abilityFactor
// + 400. The rate is 0.05, except for a cost digit above 4, where it climbs from 0.001 at level 0
// to 0.05 at level 32.
BigNumber WorkGradeValue(float cost, int costDigit, int level, float abilityFactor);
// The price of one level raise from the grade value at that level: the grade value times 50, plus
// 10 for each decimal digit above the third, less the discount share (0: no discount).
BigNumber WorkUpgradePrice(const BigNumber& gradeValue, float discountShare);

// The price of a second or third copy of an ingredient workplace: the kitchen's cost mantissa
// added to the row's, at the row's own power of ten, not normalised. Adding the kitchen's power
// of ten as well would price a copy by where that kitchen stands (100 and 10,000,000 times the
// first copy), so no copy would ever pay for itself.
BigNumber WorkCopyCost(float cost, int costDigit, float kitchenCost);

// ---- equipment ----
inline constexpr int kMaxEquipLevel = 10;
// Pieces needed to raise an item from this level: level x 10 + 10; 0 at or past the top level.
constexpr int EquipUpgradeNeed(int level) {
  return level < 0 || level >= kMaxEquipLevel ? 0 : level * 10 + 10;
}

// ---- food ----
// A food's price factor, in percent above its material: the row's price + 10 per level above 1.
constexpr int FoodPriceFactor(int rowPrice, int level) { return rowPrice + 10 * level - 10; }
// The price of one food: material x (1 + factor / 100) x the price booster's factor (1 without).
BigNumber FoodPrice(const BigNumber& material, int priceFactorPercent, float boosterFactor);

// ---- offline sums ----
// Whole cycles of cycleSeconds (above 0) in the span, by division: negative for a span that runs
// backwards, so a month away costs what a minute does.
std::int64_t WholeCycles(services::TimeSpan span, int cycleSeconds);
// How many of the cycles' foods the counter of that size still takes.
std::int64_t CounterRoom(int counterCount, std::int64_t cycles, int counterSize);
// Gold per second of the kitchens: the sum over food categories of the mean food price divided
// by the kitchen's cycle; a category without a price or a cycle adds nothing.
BigNumber AverageGoldIncome(const std::array<BigNumber, 3>& averageFoodPrice,
                            const std::array<int, 3>& cookCycleSeconds);

}  // namespace game
