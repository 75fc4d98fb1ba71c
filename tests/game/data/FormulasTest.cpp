/*
 * Checks the money, upgrade, food, offline and night formulas against results worked out by hand.
 * BigNumber results go through ExpectNear, which turns them back into a double and allows a small
 * relative error, while counts and yes-or-no answers are compared exactly. The tests share no
 * state, so their order does not matter.
 */
#include "game/data/Formulas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace game {
namespace {

double Value(const BigNumber& number) {
  return static_cast<double>(number.Mantissa()) * std::pow(10.0, number.Exponent());
}

// The tolerance grows with the expected value: 400 may be off by 0.008 and 28802.552 by about
// 0.58. An expected 0 would leave no tolerance.
void ExpectNear(const BigNumber& actual, double expected, const std::string& what) {
  EXPECT_NEAR(Value(actual), expected, std::abs(expected) * 2e-5) << what;
}

TEST(FormulasTest, GradeValueIsTheRateTimesCostGrownByATenthPerLevelPlus400) {
  ExpectNear(WorkGradeValue(2.0f, 4, 0, 1.0f), 1400, "0.05 x 20000 + 400");
  ExpectNear(WorkGradeValue(3.0f, 2, 1, 1.0f), 416.5, "0.05 x 300 x 1.1 + 400");
  ExpectNear(WorkGradeValue(3.0f, 2, 2, 1.0f), 418.15, "15 x 1.21 + 400");
  ExpectNear(WorkGradeValue(3.0f, 2, 2, 1.5f), 427.225, "15 x 1.21 x 1.5 + 400");
  // A cost digit above 4 starts at a rate of 0.001 and reaches 0.05 at level 32.
  ExpectNear(WorkGradeValue(1.0f, 6, 0, 1.0f), 1400, "0.001 x 10^6 + 400");
  // The rate climbs evenly over the 32 levels: 0.001 + 8 x 0.049 / 32 = 0.01325, and 1.1^8 =
  // 2.1435888.
  ExpectNear(WorkGradeValue(1.0f, 6, 8, 1.0f), 28802.552, "0.01325 x 10^6 x 2.1435888 + 400");
  ExpectNear(WorkGradeValue(0.0f, 2, 30, 2.0f), 400, "nothing but the floor");
}

TEST(FormulasTest, UpgradePriceIsFiftyGradeValuesPlusTenPerDigitLessTheDiscount) {
  ExpectNear(WorkUpgradePrice(BigNumber(400, 0), 0.0f), 20000, "3 digits: x 50");
  ExpectNear(WorkUpgradePrice(BigNumber(1400, 0), 0.0f), 84000, "4 digits: x 60");
  // Each digit after the third adds 10 to the factor, so seven digits give 50 + 4 x 10 = 90.
  ExpectNear(WorkUpgradePrice(BigNumber(2.5f, 6), 0.0f), 2.5e6 * 90, "7 digits: x 90");
  ExpectNear(WorkUpgradePrice(BigNumber(1400, 0), 0.1f), 75600, "a tenth off");
}

TEST(FormulasTest, EquipNeedsLevelTimesTenPlusTenPiecesBelowTheTop) {
  EXPECT_EQ(EquipUpgradeNeed(0), 10);
  EXPECT_EQ(EquipUpgradeNeed(4), 50);
  EXPECT_EQ(EquipUpgradeNeed(9), 100);
  EXPECT_EQ(EquipUpgradeNeed(10), 0);
  EXPECT_EQ(EquipUpgradeNeed(-1), 0);
}

TEST(FormulasTest, FoodPriceAddsTheFactorToTheMaterialAndTakesTheBooster) {
  EXPECT_EQ(FoodPriceFactor(50, 1), 50);
  // Each step of the second argument away from 1 moves the factor by ten: 100 + 2 x 10 here, 100 -
  // 10 below.
  EXPECT_EQ(FoodPriceFactor(100, 3), 120);
  EXPECT_EQ(FoodPriceFactor(100, 0), 90);
  ExpectNear(FoodPrice(BigNumber(100, 0), 50, 1.0f), 150, "100 x 1.5");
  ExpectNear(FoodPrice(BigNumber(100, 0), 120, 1.1f), 242, "100 x 2.2 x 1.1");
  ExpectNear(FoodPrice(BigNumber(4, 3), 0, 1.0f), 4000, "no factor");
}

TEST(FormulasTest, OfflineSumsCountWholeCyclesAndTheCountersRoom) {
  using services::TimeSpan;
  EXPECT_EQ(WholeCycles(TimeSpan(95 * TimeSpan::TicksPerSecond), 10), 9);
  EXPECT_EQ(WholeCycles(TimeSpan(10 * TimeSpan::TicksPerSecond), 10), 1);
  EXPECT_EQ(WholeCycles(TimeSpan(9 * TimeSpan::TicksPerSecond), 10), 0);
  // A negative span rounds towards zero, so -2.5 cycles give -2 and not -3.
  EXPECT_EQ(WholeCycles(TimeSpan(-25 * TimeSpan::TicksPerSecond), 10), -2);
  EXPECT_EQ(WholeCycles(TimeSpan(30LL * 24 * 3600 * TimeSpan::TicksPerSecond), 60), 43200);

  // The smaller of the amount and the space left: 8 - 5 = 3 of the 10 fit. A counter already past
  // its limit gives 0, not a negative.
  EXPECT_EQ(CounterRoom(5, 10, 8), 3);
  EXPECT_EQ(CounterRoom(0, 2, 8), 2);
  EXPECT_EQ(CounterRoom(9, 4, 8), 0);

  // 100 / 10 s + 150 / 15 s + 300 / 20 s.
  ExpectNear(
      AverageGoldIncome({BigNumber(100, 0), BigNumber(150, 0), BigNumber(300, 0)}, {10, 15, 20}),
      35, "three kitchens");
  // A category without a price or a cycle adds nothing.
  ExpectNear(AverageGoldIncome({BigNumber(100, 0), BigNumber(), BigNumber(300, 0)}, {10, 15, 0}),
             10, "one kitchen counts");
}

TEST(FormulasTest, NightIsATickOfTheDayAboveSix) {
  EXPECT_FALSE(IsNightTick(6, 12));
  EXPECT_TRUE(IsNightTick(7, 12));
  EXPECT_FALSE(IsNightTick(13, 12));  // the next day's first tick
  // With a day length of 0 the tick is judged as it stands, with no division by zero.
  EXPECT_TRUE(IsNightTick(8, 0));
}

}  // namespace
}  // namespace game
