/*
 * Checks the player records on their own: the values a new record starts with, the form of user
 * ids, and the JSON conversion in both directions. The fixture's SetUp installs a settable clock
 * and loads the sheets before each test, so new records can be compared with exact times and
 * amounts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/core/Log.h"
#include "game/data/GameData.h"
#include "game/data/records/JsonSupport.h"
#include "tests/game/data/PlayerDataFixture.h"

namespace game::testing {
namespace {

// Adds only a suite name, which SetUp works into the name of the temporary folder.
class GameDataTest : public PlayerDataTest {};

TEST_F(GameDataTest, NewRecordsHoldTheirInitialValues) {
  const GameData data;
  EXPECT_EQ(data.tickCount, 1);
  EXPECT_EQ(data.nextTickTime, clock_->Now().AddSeconds(10));  // TickSeconds of the fixture
  EXPECT_EQ(data.lastLoginTime, clock_->Now());
  EXPECT_EQ(data.gem, 50);
  EXPECT_TRUE(data.gold.IsZero());
  EXPECT_FALSE(data.isBlocked);

  EXPECT_EQ(UnitData().wallIndex, 1);
  EXPECT_EQ(UnitData().workId, -1);
  EXPECT_EQ(WorkData().level, 1);
  EXPECT_EQ(WorkData().materialIndex, -1);
  EXPECT_EQ(WorkData().lastTime, clock_->Now());
  EXPECT_EQ(EquipData().index, -1);
}

TEST_F(GameDataTest, UserIdsAreTwentyTwoUrlSafeCharactersAndDiffer) {
  std::set<std::string> ids;
  for (int i = 0; i < 200; ++i) {
    const std::string id = GameData::MakeUserId();
    ASSERT_EQ(id.size(), 22u);
    EXPECT_TRUE(std::all_of(id.begin(), id.end(), [](char c) {
      return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    })) << id;
    ids.insert(id);
  }
  // The set drops duplicates, so one repeated id would leave fewer than 200.
  EXPECT_EQ(ids.size(), 200u);
}

TEST_F(GameDataTest, JsonRoundTripKeepsEveryField) {
  GameData data;
  data.mapLevel = 2;
  data.gold = BigNumber(1.25f, 12);
  data.works.push_back(std::make_shared<WorkData>());
  data.works[0]->tile = {3, -4};
  data.works[0]->investedGold = BigNumber(2, 5);
  auto cat = std::make_shared<UnitData>();
  cat->equipSlots = {1, 0, 6};
  cat->roomFurniture.push_back(std::make_shared<PlacedFurniture>(PlacedFurniture{4, {1, 2, 3}, 1}));
  cat->skills = {{9, 5}, {2, 1}};  // insertion order, not key order
  data.units.push_back(cat);
  data.mails.push_back(std::make_shared<MailData>());
  data.mails[0]->amount = BigNumber(3, 30);
  data.questProgress[3] = {1, 40};
  data.missionProgress[100] = {1, 1};
  data.collection[2] = {false, true, true};
  data.eventPass.claimedPremium = {1, 2};
  data.specialBoxes = {4, 5};

  nlohmann::json json;
  to_json(json, data);
  GameData back;
  from_json(json, back);

  // Writing the loaded record out again lets one comparison cover everything to_json emits, nested
  // records included.
  nlohmann::json again;
  to_json(again, back);
  EXPECT_EQ(again, json);
  // Key 9 was added before key 2; a load that sorted by key would put 2 in front.
  EXPECT_EQ(back.units[0]->skills.front().first, 9);
}

TEST_F(GameDataTest, MissingOrDamagedFieldsKeepTheirDefaults) {
  engine::LogCapture capture;
  WorkData work;
  // A string where a number belongs costs only that field: workIndex is still read, level stays 1
  // and is logged, and the absent materialIndex stays -1.
  from_json(nlohmann::json::parse(R"({"workIndex": 5, "level": "high"})"), work);
  EXPECT_EQ(work.workIndex, 5);
  EXPECT_EQ(work.level, 1);
  EXPECT_EQ(work.materialIndex, -1);
  EXPECT_TRUE(capture.Contains("Saved field 'level' is unreadable"));

  UnitData cat;
  from_json(nlohmann::json::parse(R"({"name": "Tama"})"), cat);
  EXPECT_EQ(cat.name, "Tama");
  EXPECT_EQ(cat.wallIndex, 1);

  WorkList works;
  // The 17 is no record and is dropped, so id 4 moves from position 2 to position 1.
  from_json(nlohmann::json::parse(R"([{"id": 3}, 17, {"id": 4}])"), works);
  ASSERT_EQ(works.size(), 2u);
  EXPECT_EQ(works[1]->id, 4);

  GameData data;
  from_json(nlohmann::json::object(), data);
  EXPECT_EQ(data.tickCount, 1);
}

}  // namespace
}  // namespace game::testing
