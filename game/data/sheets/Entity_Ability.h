/*
 * Binds the ability columns to typed row fields, so that SheetLoader can check Entity_Ability.csv
 * and fill `list` from it.
 */
#pragma once
// One row per ability: cat skills, equipment and collection bonuses.
#include <vector>

#include "game/data/sheets/SheetSchema.h"

namespace game {

struct Entity_Ability {
  struct Param {
    services::MaskedInt index;
    services::MaskedString name;
    services::MaskedInt type;
    services::MaskedInt subIndex;
    services::MaskedFloat initValue;
    services::MaskedInt maxLv;
    services::MaskedInt eventType;
  };
  std::vector<Param> list;

  // The CSV header must carry exactly these names in this order, or the loader reports it and the
  // list stays empty. A field added to Param alone is never filled: it needs a Column here and a
  // column in the file.
  static const SheetSchema<Param>& Schema() {
    static const SheetSchema<Param> schema{"Entity_Ability",
                                           {
                                               Column("index", &Param::index),
                                               Column("name", &Param::name),
                                               Column("type", &Param::type),
                                               Column("subIndex", &Param::subIndex),
                                               Column("initValue", &Param::initValue),
                                               Column("maxLv", &Param::maxLv),
                                               Column("eventType", &Param::eventType),
                                           }};
    return schema;
  }
};

}  // namespace game
