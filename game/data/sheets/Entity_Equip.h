/*
 * Maps Entity_Equip.csv to item rows that SheetLoader checks and appends to `list`.
 */
#pragma once
// One row per equipment item; `index` 0 stands for an empty slot. `type` 0 to 2 is the kind.
#include <vector>

#include "game/data/sheets/SheetSchema.h"

namespace game {

struct Entity_Equip {
  struct Param {
    services::MaskedInt index;
    services::MaskedString name;
    services::MaskedInt type;
    services::MaskedString resName;
    services::MaskedInt ability;
    // The hide columns are integers, not bools, so the word "true" in a cell is reported and the
    // row dropped.
    services::MaskedInt hideEar;
    services::MaskedInt hideAcce;
    services::MaskedInt eventType;
    services::MaskedInt bk;
  };
  // Rows keep the file's order and a refused row leaves no gap, so position and `index` can part:
  // if the file starts with 0, 1, 2 and row 1 is refused, item 2 sits at position 1.
  std::vector<Param> list;

  static const SheetSchema<Param>& Schema() {
    static const SheetSchema<Param> schema{"Entity_Equip",
                                           {
                                               Column("index", &Param::index),
                                               Column("name", &Param::name),
                                               Column("type", &Param::type),
                                               Column("resName", &Param::resName),
                                               Column("ability", &Param::ability),
                                               Column("hideEar", &Param::hideEar),
                                               Column("hideAcce", &Param::hideAcce),
                                               Column("eventType", &Param::eventType),
                                               Column("bk", &Param::bk),
                                           }};
    return schema;
  }
};

}  // namespace game
