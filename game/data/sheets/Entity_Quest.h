/*
 * Maps Entity_Quest.csv to quest rows, which reach `list` in the order of the file.
 */
#pragma once
// The repeating quests, one row per quest id in id order.
#include <vector>

#include "game/data/sheets/SheetSchema.h"

namespace game {

struct Entity_Quest {
  struct Param {
    services::MaskedInt index;
    services::MaskedString name;
    services::MaskedInt type;
    services::MaskedInt maxValue;
    services::MaskedInt addFactor;
    services::MaskedInt subFactor;
    services::MaskedInt rewardType;
    services::MaskedInt rewardValue;
    services::MaskedInt maxLv;
  };
  // The loader does not sort, so the id order comes from the file. A refused row closes up: if the
  // third of five rows fails, the fourth moves to position 2, counted from 0.
  std::vector<Param> list;

  static const SheetSchema<Param>& Schema() {
    static const SheetSchema<Param> schema{
        "Entity_Quest",
        {
            Column("index", &Param::index),
            Column("name", &Param::name),
            Column("type", &Param::type),
            Column("maxValue", &Param::maxValue),
            Column("addFactor", &Param::addFactor),
            Column("subFactor", &Param::subFactor),
            Column("rewardType", &Param::rewardType),
            Column("rewardValue", &Param::rewardValue).AtLeast(-1),  // -1: a random fish
            Column("maxLv", &Param::maxLv),
        }};
    return schema;
  }
};

}  // namespace game
