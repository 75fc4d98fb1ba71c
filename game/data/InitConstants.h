#pragma once
// The 27 tuning values of Entity_Init, taken by row position (row n is value n; the `index`
// column is not read). Int values are the row's float truncated toward zero.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/data/sheets/Entity_Init.h"
#include "services/common/Singleton.h"
#include "services/masked/Masked.h"

namespace game {

class InitConstants : public services::Singleton<InitConstants> {
 public:
  static constexpr std::size_t kCount = 27;

  InitConstants();  // from the loaded sheets of AssetManager
  explicit InitConstants(const Entity_Init& sheet);

  std::int32_t OfflineBaseMinutes() const { return Int(0); }
  std::int32_t StartGold() const { return Int(1); }
  std::int32_t StartEnergy() const { return Int(2); }
  std::int32_t StartGem() const { return Int(3); }
  std::int32_t StartCoin() const { return Int(4); }
  std::int32_t EquipPiecesMin() const { return Int(5); }  // inclusive
  std::int32_t EquipPiecesMax() const { return Int(6); }  // exclusive
  std::int32_t BalloonTapLimit() const { return Int(7); }
  std::int32_t BoluIncomeFactor() const { return Int(8); }
  std::int32_t BalloonIncomeFactor() const { return Int(9); }
  std::int32_t SpecialOrderRewardFactor() const { return Int(10); }
  std::int32_t FrogRewardFactor() const { return Int(11); }
  std::int32_t ScreenshotGoldFactor() const { return Int(12); }
  std::int32_t TickSeconds() const { return Int(13); }
  std::int32_t TicksPerDay() const { return Int(14); }
  std::int32_t CriticalFoodPriceFactor() const { return Int(15); }
  std::int32_t OfflineAdMultiplier() const { return Int(16); }
  float SpeedBoostTimeFactor() const { return Float(17); }
  float CriticalFoodChance() const { return Float(18); }  // percent
  float NightEnergyFactor() const { return Float(19); }
  float UpgradeDiscount() const { return Float(20); }  // fraction taken off
  // On the base cost of the highest built workplace: the price of a map expansion.
  float BuildOfferCostFactor() const { return Float(21); }
  // On gold and energy earned while away, and on foods the full counter sells by itself.
  float OfflineProductionFactor() const { return Float(22); }
  std::int32_t EquipRewardDraws() const { return Int(23); }
  std::int32_t EquipGemBoxDraws() const { return Int(24); }
  std::int32_t FixedEquipPieces() const { return Int(25); }
  std::int32_t FallbackAdDailyLimit() const { return Int(26); }

 private:
  std::int32_t Int(std::size_t row) const;
  float Float(std::size_t row) const { return values_[row]; }

  std::vector<services::MaskedFloat> values_;  // always kCount entries
};

}  // namespace game
