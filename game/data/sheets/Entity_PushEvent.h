/*
 * Maps Entity_PushEvent.csv to event rows, each with a prize, a time span and a day.
 */
#pragma once
// The timed daily events of the game clock and their prizes.
#include <vector>

#include "game/data/sheets/SheetSchema.h"

namespace game {

struct Entity_PushEvent {
  struct Param {
    services::MaskedInt index;
    services::MaskedInt rewardType;
    services::MaskedInt rewardValue;
    // Start and end are checked as separate integers and never against each other, so their order
    // rests on the data in the file.
    services::MaskedInt startTime;
    services::MaskedInt endTime;
    services::MaskedInt dayIndex;
  };
  std::vector<Param> list;

  static const SheetSchema<Param>& Schema() {
    static const SheetSchema<Param> schema{
        "Entity_PushEvent",
        {
            Column("index", &Param::index),
            Column("rewardType", &Param::rewardType),
            Column("rewardValue", &Param::rewardValue).AtLeast(-1),  // -1: a random fish
            Column("startTime", &Param::startTime),
            Column("endTime", &Param::endTime),
            Column("dayIndex", &Param::dayIndex),
        }};
    return schema;
  }
};

}  // namespace game
