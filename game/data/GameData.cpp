/*
 * Gives a new player record its starting values and moves a record to and from JSON. The
 * constructor takes the starting money and tick length from InitConstants, the time from the
 * device clock and a fresh id from MakeUserId, so a record is complete before anything is read
 * into it. to_json and from_json then carry the same set of keys in the same order, and from_json
 * writes over what the constructor set.
 */
#include "game/data/GameData.h"

#include <array>
#include <cstdint>

#include "game/data/InitConstants.h"
#include "game/data/records/JsonSupport.h"
#include "services/clock/DeviceClock.h"
#include "services/random/Random.h"

namespace game {
namespace {

// Packs three bytes into a 24-bit number and cuts it into four 6-bit indices into the alphabet,
// highest first: the bytes 77, 97, 110 become "TWFu". Sixteen bytes make five such groups and one
// byte over, so the result is 24 characters long. The tail branch handles a remainder of one byte,
// the only one this array size can leave.
std::string Base64(const std::array<std::uint8_t, 16>& bytes) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t n = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) |
                            std::uint32_t{bytes[i + 2]};
    for (int shift : {18, 12, 6, 0}) out += kAlphabet[(n >> shift) & 63];
  }
  if (i < bytes.size()) {  // 16 bytes leave one over: two characters and "=="
    const std::uint32_t n = std::uint32_t{bytes[i]} << 16;
    out += kAlphabet[(n >> 18) & 63];
    // Only the upper two of these six bits come from the byte; the lower four are zero.
    out += kAlphabet[(n >> 12) & 63];
    out += "==";
  }
  return out;
}

void ReplaceAll(std::string& text, char from, char to) {
  for (char& c : text) {
    if (c == from) c = to;
  }
}

}  // namespace

// Each default-constructed record draws a new random id, even one about to be filled from JSON.
// InitConstants must be ready to give its values by then.
GameData::GameData() {
  const InitConstants& constants = InitConstants::Instance();
  // Read once, so that the three times set below are measured from the same moment.
  const services::DateTime now = services::DeviceClock::Current().Now();
  userId = MakeUserId();
  lastLoginTime = now;
  nextTickTime = now.AddSeconds(constants.TickSeconds());
  gem = constants.StartGem();
  coin = constants.StartCoin();
  // A boost that ends now leaves a new record with no boost time.
  speedBoostEnd = now;
}

std::string GameData::MakeUserId() {
  // A random (version 4) GUID's bytes.
  std::array<std::uint8_t, 16> bytes{};
  services::Random& random = services::Random::Current();
  for (auto& b : bytes) b = static_cast<std::uint8_t>(random.GetRandom(256));
  // The upper half of byte 6 holds the version, 4: 0xAB becomes 0x4B.
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
  // The top two bits of byte 8 hold the variant, binary 10: 0x12 becomes 0x92. The other 122 bits
  // of the id stay random.
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
  // The 24 characters end in "==", which is the same for every id and carries nothing, so 22 are
  // kept.
  std::string id = Base64(bytes).substr(0, 22);
  // Safe in a URL and a file name.
  ReplaceAll(id, '/', '_');
  // Neither '-' nor '_' is in the alphabet used above, so two different ids cannot become equal
  // through the replacements.
  ReplaceAll(id, '+', '-');
  return id;
}

// The key names are the stored format. A key changed here must change in from_json too, and
// records already written still hold the old name.
void to_json(nlohmann::json& json, const GameData& data) {
  // Starts from an empty object, so nothing the target held before is left among the keys.
  json = nlohmann::json::object();
  json["userId"] = data.userId;
  json["isBlocked"] = data.isBlocked;
  json["mapLevel"] = data.mapLevel;
  json["lastLoginTime"] = data.lastLoginTime;
  json["nextTickTime"] = data.nextTickTime;
  json["tickCount"] = data.tickCount;
  json["weather"] = data.weather;
  json["gold"] = data.gold;
  json["energy"] = data.energy;
  json["gem"] = data.gem;
  json["coin"] = data.coin;
  json["offlineGold"] = data.offlineGold;
  json["offlineEnergy"] = data.offlineEnergy;
  json["offlineMinutes"] = data.offlineMinutes;
  json["speedBoostEnd"] = data.speedBoostEnd;
  // Indexing a missing key inserts a null value and returns a reference to it, which the list's
  // own to_json overload then fills in place. The other lists written by a direct call work the
  // same way.
  to_json(json["works"], data.works);
  to_json(json["counterFoods"], data.counterFoods);
  to_json(json["units"], data.units);
  to_json(json["equips"], data.equips);
  to_json(json["recipes"], data.recipes);
  to_json(json["mails"], data.mails);
  json["dailyFurniture"] = data.dailyFurniture;
  json["unlockedWorks"] = data.unlockedWorks;
  json["fishes"] = data.fishes;
  json["craneBalls"] = data.craneBalls;
  to_json(json["furniture"], data.furniture);
  to_json(json["purchases"], data.purchases);
  json["questProgress"] = data.questProgress;
  json["missionProgress"] = data.missionProgress;
  json["eventPass"] = data.eventPass;
  json["eventPass2"] = data.eventPass2;
  json["dailyRewards"] = data.dailyRewards;
  json["specialOrder"] = data.specialOrder;
  json["specialOrderPaid"] = data.specialOrderPaid;
  json["goldBoxes"] = data.goldBoxes;
  json["energyBoxes"] = data.energyBoxes;
  json["specialBoxes"] = data.specialBoxes;
  json["collection"] = data.collection;
  json["fallbackAdCount"] = data.fallbackAdCount;
  json["todayPushEvents"] = data.todayPushEvents;
  json["vipPoints"] = data.vipPoints;
}

// Fills only the record. The groupings in DerivedValues share objects with these lists and are not
// touched here, so they have to be rebuilt after a read.
void from_json(const nlohmann::json& json, GameData& data) {
  ReadField(json, "userId", data.userId);
  ReadField(json, "isBlocked", data.isBlocked);
  ReadField(json, "mapLevel", data.mapLevel);
  ReadField(json, "lastLoginTime", data.lastLoginTime);
  ReadField(json, "nextTickTime", data.nextTickTime);
  ReadField(json, "tickCount", data.tickCount);
  ReadField(json, "weather", data.weather);
  ReadField(json, "gold", data.gold);
  ReadField(json, "energy", data.energy);
  ReadField(json, "gem", data.gem);
  ReadField(json, "coin", data.coin);
  ReadField(json, "offlineGold", data.offlineGold);
  ReadField(json, "offlineEnergy", data.offlineEnergy);
  ReadField(json, "offlineMinutes", data.offlineMinutes);
  ReadField(json, "speedBoostEnd", data.speedBoostEnd);
  ReadField(json, "works", data.works);
  ReadField(json, "counterFoods", data.counterFoods);
  ReadField(json, "units", data.units);
  ReadField(json, "equips", data.equips);
  ReadField(json, "recipes", data.recipes);
  ReadField(json, "mails", data.mails);
  ReadField(json, "dailyFurniture", data.dailyFurniture);
  ReadField(json, "unlockedWorks", data.unlockedWorks);
  ReadField(json, "fishes", data.fishes);
  ReadField(json, "craneBalls", data.craneBalls);
  ReadField(json, "furniture", data.furniture);
  ReadField(json, "purchases", data.purchases);
  ReadField(json, "questProgress", data.questProgress);
  ReadField(json, "missionProgress", data.missionProgress);
  ReadField(json, "eventPass", data.eventPass);
  ReadField(json, "eventPass2", data.eventPass2);
  ReadField(json, "dailyRewards", data.dailyRewards);
  ReadField(json, "specialOrder", data.specialOrder);
  ReadField(json, "specialOrderPaid", data.specialOrderPaid);
  ReadField(json, "goldBoxes", data.goldBoxes);
  ReadField(json, "energyBoxes", data.energyBoxes);
  ReadField(json, "specialBoxes", data.specialBoxes);
  ReadField(json, "collection", data.collection);
  ReadField(json, "fallbackAdCount", data.fallbackAdCount);
  ReadField(json, "todayPushEvents", data.todayPushEvents);
  ReadField(json, "vipPoints", data.vipPoints);
}

}  // namespace game
