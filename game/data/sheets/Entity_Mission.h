/*
 * Maps Entity_Mission.csv to mission rows through the schema that SheetLoader reads.
 */
#pragma once
// The daily missions.
#include <vector>

#include "game/data/sheets/SheetSchema.h"

namespace game {

struct Entity_Mission {
  struct Param {
    services::MaskedInt index;
    services::MaskedString name;
    services::MaskedInt type;
    services::MaskedInt rewardType;
    services::MaskedInt rewardValue;
    services::MaskedInt maxValue;
  };
  std::vector<Param> list;

  // Only `rewardValue` has its minimum set to -1 here; a row with -2 is reported and left out,
  // while the missions around it still load.
  static const SheetSchema<Param>& Schema() {
    static const SheetSchema<Param> schema{
        "Entity_Mission",
        {
            Column("index", &Param::index),
            Column("name", &Param::name),
            Column("type", &Param::type),
            Column("rewardType", &Param::rewardType),
            Column("rewardValue", &Param::rewardValue).AtLeast(-1),  // -1: a random fish
            Column("maxValue", &Param::maxValue),
        }};
    return schema;
  }
};

}  // namespace game
