/*
 * Maps Entity_Work.csv to workplace rows, with costs, animation names and links to other
 * conditions side by side in one flat record.
 */
#pragma once
// One row per kind of workplace; `index` is the workplace index used everywhere. The base
// build cost is the amount (cost, costDigit).
#include <vector>

#include "game/data/sheets/SheetSchema.h"

namespace game {

struct Entity_Work {
  struct Param {
    services::MaskedInt index;
    services::MaskedString name;
    services::MaskedInt completeTime;
    services::MaskedInt needUnit;
    services::MaskedInt type;
    services::MaskedInt maxValue;
    // Only this part of the amount can hold a fraction; `costDigit` is an integer and has to be
    // read together with it.
    services::MaskedFloat cost;
    services::MaskedInt costDigit;
    services::MaskedInt costDigit1;
    services::MaskedInt costDigit2;
    services::MaskedString workAnim;
    services::MaskedString reloadAnim;
    services::MaskedInt riding;
    services::MaskedInt dailyCount;
    services::MaskedInt baseTile;
    services::MaskedInt eventType;
    services::MaskedInt needWork;
  };
  std::vector<Param> list;

  // Some source lines hold two columns; the CSV order runs left to right, then down. Swapping two
  // entries here without swapping them in the file makes the header check fail and leaves the
  // sheet empty. `riding` and `needWork` accept -1, whereas a `maxValue` of -5 is below its
  // minimum of 0 and drops the row.
  static const SheetSchema<Param>& Schema() {
    static const SheetSchema<Param> schema{
        "Entity_Work",
        {
            Column("index", &Param::index), Column("name", &Param::name),
            Column("completeTime", &Param::completeTime), Column("needUnit", &Param::needUnit),
            Column("type", &Param::type), Column("maxValue", &Param::maxValue),
            Column("cost", &Param::cost), Column("costDigit", &Param::costDigit),
            Column("costDigit1", &Param::costDigit1), Column("costDigit2", &Param::costDigit2),
            Column("workAnim", &Param::workAnim), Column("reloadAnim", &Param::reloadAnim),
            Column("riding", &Param::riding).AtLeast(-1),  // -1: none
            Column("dailyCount", &Param::dailyCount), Column("baseTile", &Param::baseTile),
            Column("eventType", &Param::eventType),
            Column("needWork", &Param::needWork).AtLeast(-1),  // -1: none
        }};
    return schema;
  }
};

}  // namespace game
