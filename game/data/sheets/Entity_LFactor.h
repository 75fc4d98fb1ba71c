#pragma once
// The level factors, one per row, read by position into LevelFactorTable.
#include <vector>

#include "game/data/sheets/SheetSchema.h"

namespace game {

struct Entity_LFactor {
  struct Param {
    services::MaskedInt index;
    services::MaskedInt value;
  };
  std::vector<Param> list;

  // Equipment levels run up to 10, so the factors must reach level 10.
  static const SheetSchema<Param>& Schema() {
    static const SheetSchema<Param> schema{"Entity_LFactor",
                                           {
                                               Column("index", &Param::index),
                                               Column("value", &Param::value),
                                           },
                                           10};
    return schema;
  }
};

}  // namespace game
