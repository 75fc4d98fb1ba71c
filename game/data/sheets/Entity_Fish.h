/*
 * Maps Entity_Fish.csv to fish rows through the schema that SheetLoader checks the file against.
 */
#pragma once
// The fish that can be caught and the affection that feeding one gives.
#include <vector>

#include "game/data/sheets/SheetSchema.h"

namespace game {

struct Entity_Fish {
  struct Param {
    services::MaskedInt index;
    services::MaskedString name;
    services::MaskedInt probability;
    services::MaskedInt heartValue;
    services::MaskedInt grade;
    services::MaskedFloat size;
  };
  // If two rows that are otherwise valid have index 4, the first is kept and the second reported.
  // The rows are not sorted, so their order is that of the file.
  std::vector<Param> list;

  static const SheetSchema<Param>& Schema() {
    static const SheetSchema<Param> schema{"Entity_Fish",
                                           {
                                               Column("index", &Param::index),
                                               Column("name", &Param::name),
                                               Column("probability", &Param::probability),
                                               Column("heartValue", &Param::heartValue),
                                               Column("grade", &Param::grade),
                                               Column("size", &Param::size),
                                           }};
    return schema;
  }
};

}  // namespace game
