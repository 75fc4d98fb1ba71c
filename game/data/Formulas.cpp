/*
 * Turns costs, levels and time spans into prices, food counts and income, and keeps no state
 * between calls. The grade value WorkGradeValue returns is what WorkUpgradePrice takes as its
 * input, and a cycle count from WholeCycles is in the form CounterRoom caps.
 */
#include "game/data/Formulas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace game {

BigNumber WorkGradeValue(float cost, int costDigit, int level, float abilityFactor) {
  const float t = std::clamp(static_cast<float>(level) * 0.03125f, 0.0f, 1.0f);
  const float rate = costDigit > 4 ? std::lerp(0.001f, 0.05f, t) : 0.05f;
  const BigNumber base(rate * cost, costDigit);
  // 1.1^level as a big number: the power of ten split into its whole and fractional parts.
  const float h = static_cast<float>(level) * 0.0413927f;
  // Level 50 gives h of about 2.07, so k is 2 and the mantissa about 1.17, or 117 in all; pow
  // stays below 10 however high the level.
  const int k = static_cast<int>(h);
  const BigNumber growth(std::pow(10.0f, h - static_cast<float>(k)), k);
  return (base * growth) * abilityFactor + 400.0f;
}

BigNumber WorkUpgradePrice(const BigNumber& gradeValue, float discountShare) {
  // The exponent sets the multiplier below, so it has to be the normalised one: exponent 2 gives
  // 50, exponent 5 gives 80.
  const BigNumber grade = BigNumber::Normalize(gradeValue);
  // Each decimal digit of the grade value adds ten times the value to the price.
  BigNumber price = grade * static_cast<float>((grade.Exponent() - 2) * 10 + 50);
  if (discountShare != 0.0f) price = price * (1.0f - discountShare);
  return price;
}

BigNumber WorkCopyCost(float cost, int costDigit, float kitchenCost) {
  return BigNumber(cost + kitchenCost, costDigit);
}

BigNumber FoodPrice(const BigNumber& material, int priceFactorPercent, float boosterFactor) {
  return (material * (static_cast<float>(priceFactorPercent) * 0.01f + 1.0f)) * boosterFactor;
}

std::int64_t WholeCycles(services::TimeSpan span, int cycleSeconds) {
  // The part cycle is dropped: 95 seconds at 30 a cycle make 3.
  return span.Ticks() / (std::int64_t{cycleSeconds} * services::TimeSpan::TicksPerSecond);
}

std::int64_t CounterRoom(int counterCount, std::int64_t cycles, int counterSize) {
  // The max keeps the upper bound at 0 or more, as std::clamp needs. With 15 of 20 places taken, 8
  // cycles add 5 foods.
  return std::clamp<std::int64_t>(std::int64_t{counterSize} - counterCount, 0,
                                  std::max<std::int64_t>(cycles, 0));
}

BigNumber AverageGoldIncome(const std::array<BigNumber, 3>& averageFoodPrice,
                            const std::array<int, 3>& cookCycleSeconds) {
  BigNumber sum(0.0f, 0);
  for (std::size_t i = 0; i < averageFoodPrice.size(); ++i) {
    if (averageFoodPrice[i].IsZero() || cookCycleSeconds[i] <= 0) continue;
    sum = sum + averageFoodPrice[i] / cookCycleSeconds[i];
  }
  return sum;
}

}  // namespace game
