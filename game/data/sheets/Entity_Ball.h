/*
 * Maps Entity_Ball.csv to prize rows through a schema that SheetLoader walks column by column.
 */
#pragma once
// The balls of the claw machine and their prizes.
#include <vector>

#include "game/data/sheets/SheetSchema.h"

namespace game {

struct Entity_Ball {
  struct Param {
    services::MaskedInt index;
    services::MaskedString resName;
    services::MaskedInt probability;
    services::MaskedInt rewardType;
    services::MaskedInt rewardValue;
  };
  std::vector<Param> list;

  // A `rewardValue` of -1 loads, but -2 is reported and its row left out. `probability` is checked
  // row by row, with no total taken over the sheet.
  static const SheetSchema<Param>& Schema() {
    static const SheetSchema<Param> schema{
        "Entity_Ball",
        {
            Column("index", &Param::index), Column("resName", &Param::resName),
            Column("probability", &Param::probability), Column("rewardType", &Param::rewardType),
            Column("rewardValue", &Param::rewardValue).AtLeast(-1),  // -1: a random fish
        }};
    return schema;
  }
};

}  // namespace game
