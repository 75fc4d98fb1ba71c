/*
 * Checks how a sheet of float rows becomes named constants: which row each getter reads, how
 * whole-number values are converted, and what a sheet with too few rows gives. Each test builds
 * its own InitConstants from a sheet made in memory, so neither the shared instance nor the
 * fixture sheets are involved.
 */
#include "game/data/InitConstants.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"

namespace game {
namespace {

Entity_Init SheetOf(const std::vector<float>& values) {
  Entity_Init sheet;
  for (std::size_t i = 0; i < values.size(); ++i) {
    // The index column is not consulted: give it values that disagree with the position.
    sheet.list.push_back({static_cast<std::int32_t>(100 - i), values[i]});
  }
  return sheet;
}

TEST(InitConstants, EachValueComesFromItsRow) {
  std::vector<float> values;
  // Every row gets a different value, so a getter reading the wrong row is caught. The fraction
  // 0.75 is exact in a float and tells truncation from rounding: row 13 holds 13.75, which must
  // read as 13, not 14.
  for (int row = 0; row < 27; ++row) values.push_back(static_cast<float>(row) + 0.75f);
  const InitConstants constants(SheetOf(values));

  using Get = std::function<double(const InitConstants&)>;
  // One getter with the row it must read; isInt marks those that drop the fraction. Get returns
  // double so that int and float getters fit the same table.
  struct Value {
    int row;
    const char* name;
    Get get;
    bool isInt;
  };
  const std::vector<Value> table = {
      {0, "OfflineBaseMinutes", &InitConstants::OfflineBaseMinutes, true},
      {1, "StartGold", &InitConstants::StartGold, true},
      {2, "StartEnergy", &InitConstants::StartEnergy, true},
      {3, "StartGem", &InitConstants::StartGem, true},
      {4, "StartCoin", &InitConstants::StartCoin, true},
      {5, "EquipPiecesMin", &InitConstants::EquipPiecesMin, true},
      {6, "EquipPiecesMax", &InitConstants::EquipPiecesMax, true},
      {7, "BalloonTapLimit", &InitConstants::BalloonTapLimit, true},
      {8, "BoluIncomeFactor", &InitConstants::BoluIncomeFactor, true},
      {9, "BalloonIncomeFactor", &InitConstants::BalloonIncomeFactor, true},
      {10, "SpecialOrderRewardFactor", &InitConstants::SpecialOrderRewardFactor, true},
      {11, "FrogRewardFactor", &InitConstants::FrogRewardFactor, true},
      {12, "ScreenshotGoldFactor", &InitConstants::ScreenshotGoldFactor, true},
      {13, "TickSeconds", &InitConstants::TickSeconds, true},
      {14, "TicksPerDay", &InitConstants::TicksPerDay, true},
      {15, "CriticalFoodPriceFactor", &InitConstants::CriticalFoodPriceFactor, true},
      {16, "OfflineAdMultiplier", &InitConstants::OfflineAdMultiplier, true},
      {17, "SpeedBoostTimeFactor", &InitConstants::SpeedBoostTimeFactor, false},
      {18, "CriticalFoodChance", &InitConstants::CriticalFoodChance, false},
      {19, "NightEnergyFactor", &InitConstants::NightEnergyFactor, false},
      {20, "UpgradeDiscount", &InitConstants::UpgradeDiscount, false},
      {21, "BuildOfferCostFactor", &InitConstants::BuildOfferCostFactor, false},
      {22, "OfflineProductionFactor", &InitConstants::OfflineProductionFactor, false},
      {23, "EquipRewardDraws", &InitConstants::EquipRewardDraws, true},
      {24, "EquipGemBoxDraws", &InitConstants::EquipGemBoxDraws, true},
      {25, "FixedEquipPieces", &InitConstants::FixedEquipPieces, true},
      {26, "FallbackAdDailyLimit", &InitConstants::FallbackAdDailyLimit, true},
  };
  // A constant added to kCount without a line in the table stops the test here.
  ASSERT_EQ(table.size(), InitConstants::kCount);
  for (const Value& v : table) {
    SCOPED_TRACE(v.name);
    // For example, TickSeconds must give 13 from row 13, while SpeedBoostTimeFactor keeps the
    // whole 17.75 of row 17.
    EXPECT_DOUBLE_EQ(v.get(constants), v.isInt ? v.row : v.row + 0.75);
  }
}

TEST(InitConstants, IntValuesTruncateTowardZero) {
  // All 27 rows are present, so only the conversion is under test.
  std::vector<float> values(27, 0.0f);
  values[1] = 2.9f;
  values[2] = -2.9f;
  values[3] = 5e9f;  // past the int range: clamped, not undefined
  const InitConstants constants(SheetOf(values));
  EXPECT_EQ(constants.StartGold(), 2);
  // Rounding down would give -3 here.
  EXPECT_EQ(constants.StartEnergy(), -2);
  EXPECT_EQ(constants.StartGem(), 2147483647);
}

TEST(InitConstants, ShortSheetReadsZerosAndSaysSo) {
  // Capturing starts before the constants are built, so a message logged during construction is
  // caught too.
  engine::LogCapture capture;
  const InitConstants constants(SheetOf({120, 500, 100}));
  // Row 2 is the last one present and still reads normally; row 26 is absent and gives zero.
  EXPECT_EQ(constants.StartEnergy(), 100);
  EXPECT_EQ(constants.FallbackAdDailyLimit(), 0);
  EXPECT_TRUE(capture.Contains("Entity_Init holds 3 rows, 27 expected"));
}

}  // namespace
}  // namespace game
