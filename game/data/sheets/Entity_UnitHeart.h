#pragma once
// A cat's affection levels, read by position: row k is level k.
#include <vector>

#include "game/data/sheets/SheetSchema.h"

namespace game {

struct Entity_UnitHeart {
  struct Param {
    services::MaskedInt index;
    services::MaskedInt exp;
    services::MaskedInt level;
    services::MaskedInt materialUp;
    services::MaskedInt energyUp;
    services::MaskedInt priceUp;
    services::MaskedInt criticalUp;
  };
  std::vector<Param> list;

  // The last row stands for every level past it, so there must be one.
  static const SheetSchema<Param>& Schema() {
    static const SheetSchema<Param> schema{"Entity_UnitHeart",
                                           {
                                               Column("index", &Param::index),
                                               Column("exp", &Param::exp),
                                               Column("level", &Param::level),
                                               Column("materialUp", &Param::materialUp),
                                               Column("energyUp", &Param::energyUp),
                                               Column("priceUp", &Param::priceUp),
                                               Column("criticalUp", &Param::criticalUp),
                                           },
                                           1};
    return schema;
  }
};

}  // namespace game
