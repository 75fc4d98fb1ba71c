/*
 * Maps Entity_EventBeginner.csv to pass steps, each carrying three separate prizes as pairs of
 * type and value.
 */
#pragma once
// The steps of the beginner event pass with their free and premium prizes.
#include <vector>

#include "game/data/sheets/SheetSchema.h"

namespace game {

struct Entity_EventBeginner {
  struct Param {
    services::MaskedInt index;
    services::MaskedInt season;
    services::MaskedInt needUnitCount;
    services::MaskedInt requireValue;
    // A value belongs to the type with the same ending. The pairs are loaded as independent
    // columns, and nothing here compares a value with its type.
    services::MaskedInt rewardType;
    services::MaskedInt rewardValue;
    services::MaskedInt rewardTypeP1;
    services::MaskedInt rewardValueP1;
    services::MaskedInt rewardTypeP2;
    services::MaskedInt rewardValueP2;
  };
  std::vector<Param> list;

  // One bad reward cell drops the whole step, its other two prizes included. Only `index` has to
  // be unique, so many rows can share a `season`.
  static const SheetSchema<Param>& Schema() {
    static const SheetSchema<Param> schema{
        "Entity_EventBeginner",
        {
            Column("index", &Param::index), Column("season", &Param::season),
            Column("needUnitCount", &Param::needUnitCount),
            Column("requireValue", &Param::requireValue), Column("rewardType", &Param::rewardType),
            Column("rewardValue", &Param::rewardValue).AtLeast(-1),  // -1: a random fish
            Column("rewardTypeP1", &Param::rewardTypeP1),
            Column("rewardValueP1", &Param::rewardValueP1).AtLeast(-1),  // -1: a random fish
            Column("rewardTypeP2", &Param::rewardTypeP2),
            Column("rewardValueP2", &Param::rewardValueP2).AtLeast(-1),  // -1: a random fish
        }};
    return schema;
  }
};

}  // namespace game
