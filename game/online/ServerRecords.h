#pragma once
// What account-server replies carry, as plain records.
#include <cstdint>
#include <string>

#include "services/clock/DateTime.h"

namespace game {

struct ServerNotice {
  std::string text;  // percent-decoded
  int language = 0;  // kept, not used
  services::DateTime startTime;
  services::DateTime endTime;
};

struct ServerEvent {
  int kind = 0;  // 1 is the season event; other kinds name Entity_Shop rows
  int value = 0;
};

struct ServerGiftWithId {
  int id = 0;
  int mailKind = 0;
  int rewardType = 0;
  int rewardValue = 0;
};

struct ServerGift {
  int mailKind = 0;
  int rewardType = 0;
  int rewardValue = 0;
};

struct BottleReply {
  std::string text;
  std::string answer;
  std::uint8_t mark = 0;
};

}  // namespace game
