/*
 * Maps Entity_Package.csv to reward rows that shop offers refer to by index.
 */
#pragma once
// The contents of package offers.
#include <vector>

#include "game/data/sheets/SheetSchema.h"

namespace game {

struct Entity_Package {
  struct Param {
    // Entity_Shop lists these numbers in its `subIndex`, and loading does not compare the two
    // sheets, so renumbering a row means editing both.
    services::MaskedInt index;
    services::MaskedString name;
    services::MaskedInt rewardType;
    services::MaskedInt rewardValue;
    services::MaskedInt period;
  };
  std::vector<Param> list;

  static const SheetSchema<Param>& Schema() {
    static const SheetSchema<Param> schema{
        "Entity_Package",
        {
            Column("index", &Param::index),
            Column("name", &Param::name),
            Column("rewardType", &Param::rewardType),
            Column("rewardValue", &Param::rewardValue).AtLeast(-1),  // -1: a random fish
            Column("period", &Param::period),
        }};
    return schema;
  }
};

}  // namespace game
