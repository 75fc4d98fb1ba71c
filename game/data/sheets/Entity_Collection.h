/*
 * Maps Entity_Collection.csv to rows in which a set's members stay packed in one text cell.
 */
#pragma once
// The sets of the collection book; `value` lists the set's members.
#include <vector>

#include "game/data/sheets/SheetSchema.h"

namespace game {

struct Entity_Collection {
  struct Param {
    services::MaskedInt index;
    services::MaskedString resName;
    services::MaskedInt type;
    services::MaskedString value;  // member indexes, "1,2,3"
    // Spelled with a small i, unlike `subIndex` in Entity_Ability; header names are compared
    // exactly, so the case matters.
    services::MaskedInt subindex;
    services::MaskedInt ability;
    services::MaskedInt abilityLv;
  };
  std::vector<Param> list;

  // `value` is checked as a list of integers but stored as its text, so code that needs the
  // members has to split it again. A list such as "1,2,3" needs quotes in the file, since commas
  // also separate the cells.
  static const SheetSchema<Param>& Schema() {
    static const SheetSchema<Param> schema{"Entity_Collection",
                                           {
                                               Column("index", &Param::index),
                                               Column("resName", &Param::resName),
                                               Column("type", &Param::type),
                                               IntListColumn("value", &Param::value),
                                               Column("subindex", &Param::subindex),
                                               Column("ability", &Param::ability),
                                               Column("abilityLv", &Param::abilityLv),
                                           }};
    return schema;
  }
};

}  // namespace game
