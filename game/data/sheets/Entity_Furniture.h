/*
 * Maps Entity_Furniture.csv to furniture rows that SheetLoader fills through the bound members.
 */
#pragma once
// One row per furniture piece; `type` 1 to 6 picks its room slot.
#include <vector>

#include "game/data/sheets/SheetSchema.h"

namespace game {

struct Entity_Furniture {
  struct Param {
    services::MaskedInt index;
    services::MaskedString resName;
    services::MaskedInt type;
    services::MaskedInt onTable;
    services::MaskedInt eventType;
    services::MaskedInt subType;
    // An integer, unlike the float `cost` of Entity_Food, so a fraction here drops the row.
    services::MaskedInt cost;
  };
  std::vector<Param> list;

  // The order of the columns is that of the CSV, not necessarily that of Param: each Column names
  // its member, so fields can move within Param without touching the file.
  static const SheetSchema<Param>& Schema() {
    static const SheetSchema<Param> schema{"Entity_Furniture",
                                           {
                                               Column("index", &Param::index),
                                               Column("resName", &Param::resName),
                                               Column("type", &Param::type),
                                               Column("onTable", &Param::onTable),
                                               Column("eventType", &Param::eventType),
                                               Column("subType", &Param::subType),
                                               Column("cost", &Param::cost),
                                           }};
    return schema;
  }
};

}  // namespace game
