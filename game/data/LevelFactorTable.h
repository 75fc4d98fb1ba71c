#pragma once
// The per-level multipliers of Entity_LFactor, in row order: entry k is the factor of level k + 1.
#include <cstdint>
#include <vector>

#include "game/data/sheets/Entity_LFactor.h"
#include "services/common/Singleton.h"
#include "services/masked/Masked.h"

namespace game {

class LevelFactorTable : public services::Singleton<LevelFactorTable> {
 public:
  LevelFactorTable();  // from the loaded sheets of AssetManager
  explicit LevelFactorTable(const Entity_LFactor& sheet);

  const std::vector<services::MaskedInt>& Factors() const { return factors_; }

  // Level L reads entry L - 1; level 0 (or below) reads entry 0 as well. A level past the table
  // reads the last entry, and an empty table gives 0.
  std::int32_t FactorOfLevel(std::int32_t level) const;

 private:
  std::vector<services::MaskedInt> factors_;
  mutable bool warnedPastEnd_ = false;
};

}  // namespace game
