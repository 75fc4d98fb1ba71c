/*
 * Describes the breed rows of Entity_CatType.csv: SheetLoader takes the columns from the schema,
 * converts each cell into the bound field and appends the rows that pass to `list`.
 */
#pragma once
// One row per cat breed and its body shape.
#include <vector>

#include "game/data/sheets/SheetSchema.h"

namespace game {

struct Entity_CatType {
  struct Param {
    services::MaskedInt index;
    services::MaskedString resName;
    // The float columns need a finite number with a decimal point: a quoted "1,5" is reported and
    // costs the breed its whole row.
    services::MaskedFloat fatFactor;
    services::MaskedFloat earSizeX;
    services::MaskedFloat earSizeY;
    services::MaskedFloat earSizeZ;
    services::MaskedFloat neckSize;
    services::MaskedFloat cheekSize;
    services::MaskedInt eyeColor;
    services::MaskedInt skill;
    // A text here, unlike the integer `type` of sheets such as Entity_Equip, so the loader stores
    // whatever the cell holds.
    services::MaskedString type;
  };
  std::vector<Param> list;

  // The schema is built on the first call, and later calls return the same object.
  static const SheetSchema<Param>& Schema() {
    static const SheetSchema<Param> schema{"Entity_CatType",
                                           {
                                               Column("index", &Param::index),
                                               Column("resName", &Param::resName),
                                               Column("fatFactor", &Param::fatFactor),
                                               Column("earSizeX", &Param::earSizeX),
                                               Column("earSizeY", &Param::earSizeY),
                                               Column("earSizeZ", &Param::earSizeZ),
                                               Column("neckSize", &Param::neckSize),
                                               Column("cheekSize", &Param::cheekSize),
                                               Column("eyeColor", &Param::eyeColor),
                                               Column("skill", &Param::skill),
                                               Column("type", &Param::type),
                                           }};
    return schema;
  }
};

}  // namespace game
