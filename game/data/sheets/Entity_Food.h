/*
 * Maps Entity_Food.csv to recipe rows, with the schema tying each CSV column to the field it
 * fills.
 */
#pragma once
// One row per food (recipe); `type` 0 to 2 is the food category. Indexes start at 1.
#include <vector>

#include "game/data/sheets/SheetSchema.h"

namespace game {

struct Entity_Food {
  struct Param {
    services::MaskedInt index;
    services::MaskedString name;
    services::MaskedInt type;
    services::MaskedString resName;
    services::MaskedInt grade;
    // A fraction such as 1.5 is fine here, while `price` and `costDigit` are integer columns and
    // would have the row refused for it.
    services::MaskedFloat cost;
    services::MaskedInt price;
    services::MaskedInt costDigit;
    services::MaskedInt workIndex;
  };
  // Positions start at 0 but food indexes at 1, so in a file that counts up without gaps index 1
  // is at position 0. A refused row moves the later ones up by one more.
  std::vector<Param> list;

  static const SheetSchema<Param>& Schema() {
    static const SheetSchema<Param> schema{"Entity_Food",
                                           {
                                               Column("index", &Param::index),
                                               Column("name", &Param::name),
                                               Column("type", &Param::type),
                                               Column("resName", &Param::resName),
                                               Column("grade", &Param::grade),
                                               Column("cost", &Param::cost),
                                               Column("price", &Param::price),
                                               Column("costDigit", &Param::costDigit),
                                               Column("workIndex", &Param::workIndex),
                                           }};
    return schema;
  }
};

}  // namespace game
