#include "game/data/InitConstants.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "game/data/AssetManager.h"

namespace game {

InitConstants::InitConstants() : InitConstants(AssetManager::Instance().Get<Entity_Init>()) {}

InitConstants::InitConstants(const Entity_Init& sheet) : values_(kCount, 0.0f) {
  // The loader refuses a shorter sheet; one built by hand still gets zeros rather than a crash.
  if (sheet.list.size() < kCount) {
    engine::LogWarning("Entity_Init holds ", sheet.list.size(), " rows, ", kCount,
                       " expected; the missing tuning values read as 0");
  }
  for (std::size_t row = 0; row < kCount && row < sheet.list.size(); ++row) {
    values_[row] = sheet.list[row].value.Get();
  }
}

std::int32_t InitConstants::Int(std::size_t row) const {
  const float value = std::trunc(values_[row].Get());
  // Converting a float outside the int range is undefined; clamp instead.
  constexpr auto kLow = static_cast<float>(std::numeric_limits<std::int32_t>::min());
  constexpr auto kHigh = static_cast<float>(std::numeric_limits<std::int32_t>::max());
  if (!std::isfinite(value)) return 0;
  if (value <= kLow) return std::numeric_limits<std::int32_t>::min();
  if (value >= kHigh) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(value);
}

}  // namespace game
