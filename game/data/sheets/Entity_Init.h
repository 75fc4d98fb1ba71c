#pragma once
// The tuning values, one per row, read by position into InitConstants.
#include <vector>

#include "game/data/sheets/SheetSchema.h"

namespace game {

struct Entity_Init {
  struct Param {
    services::MaskedInt index;
    services::MaskedFloat value;
  };
  std::vector<Param> list;

  // InitConstants reads 27 values by position.
  static const SheetSchema<Param>& Schema() {
    static const SheetSchema<Param> schema{
        "Entity_Init",
        {
            Column("index", &Param::index),
            Column("value", &Param::value).AnySign(),  // tuning values of every kind
        },
        27};
    return schema;
  }
};

}  // namespace game
