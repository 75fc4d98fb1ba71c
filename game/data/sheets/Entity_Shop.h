/*
 * Maps Entity_Shop.csv to offer rows and ties package offers to Entity_Package through a list of
 * indexes kept as text.
 */
#pragma once
// One row per shop offer. `subIndex` lists the package rows of a package offer.
#include <vector>

#include "game/data/sheets/SheetSchema.h"

namespace game {

struct Entity_Shop {
  struct Param {
    services::MaskedInt index;
    services::MaskedString name;
    services::MaskedString resName;
    // An integer column, whatever `costType` says, so a price with a fraction is refused.
    services::MaskedInt cost;
    services::MaskedInt slotIndex;
    services::MaskedInt costType;
    services::MaskedInt shopType;
    services::MaskedInt rewardType;
    services::MaskedInt rewardIndex;
    services::MaskedString productID;
    services::MaskedInt duration;  // -1 once only, 0 no limit, above 0 days
    services::MaskedInt bonus;
    services::MaskedString subIndex;  // Entity_Package indexes, "1,2" (or nothing)
    services::MaskedInt needWork;
    services::MaskedInt vipPoint;
  };
  std::vector<Param> list;

  // With the minimum of -1, a `duration` of -1, 0 or 7 loads and -2 drops the offer. `subIndex`
  // must parse as an integer list, but its text is what gets stored, so users split it themselves.
  // Several packages need a quoted cell, because the comma also ends a CSV field.
  static const SheetSchema<Param>& Schema() {
    static const SheetSchema<Param> schema{
        "Entity_Shop",
        {
            Column("index", &Param::index),
            Column("name", &Param::name),
            Column("resName", &Param::resName),
            Column("cost", &Param::cost),
            Column("slotIndex", &Param::slotIndex),
            Column("costType", &Param::costType),
            Column("shopType", &Param::shopType),
            Column("rewardType", &Param::rewardType),
            Column("rewardIndex", &Param::rewardIndex),
            Column("productID", &Param::productID),
            Column("duration", &Param::duration).AtLeast(-1),
            Column("bonus", &Param::bonus),
            IntListColumn("subIndex", &Param::subIndex),
            Column("needWork", &Param::needWork).AtLeast(-1),  // -1: none
            Column("vipPoint", &Param::vipPoint),
        }};
    return schema;
  }
};

}  // namespace game
