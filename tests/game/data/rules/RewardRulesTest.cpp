/*
 * Exercises the reward rules: granting a reward by its type code and value, and building the title
 * and the icon that show it. The code picks the kind of reward; depending on it, the value is an
 * amount, a number of seconds or a sheet row. GetReward answers Granted, Refused or Mailed, and
 * the tests compare that answer with the player data and the save file. Titles depend on the text
 * table in the shared Localization, so a test loads its table before it asks for one.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Localization.h"
#include "game/data/rules/RewardRules.h"
#include "tests/game/data/PlayerDataFixture.h"

namespace game::testing {
namespace {

using engine::Localization;

// Each test starts with a loaded manager and a fresh Localization. The manager is released before
// the base fixture is torn down, and the texts are dropped so that the next test cannot read them.
class RewardRulesTest : public PlayerDataTest {
 protected:
  void SetUp() override {
    PlayerDataTest::SetUp();
    Localization::ResetInstance();
    manager = LoadedManager();
  }
  void TearDown() override {
    manager.reset();
    Localization::ResetInstance();
    PlayerDataTest::TearDown();
  }

  // A text table of the test's own, so titles show how they are put together.
  void UseTexts(const std::string& rows) {
    const fs::path folder = dir_ / "lang";
    fs::create_directories(folder);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // LoadFolder reads it.
    std::ofstream(folder / "en.csv") << "key,text\n" << rows;
    ASSERT_TRUE(Localization::Instance().LoadFolder(folder));
  }

  // Returns -1 for an item not owned, which keeps it apart from an owned item with 0 pieces.
  int PiecesOf(int equipIndex) const {
    for (const auto& equip : manager->Data().equips) {
      if (equip->index == equipIndex) return equip->pieces;
    }
    return -1;
  }
  int FurnitureCount(int index) const {
    for (const auto& piece : manager->Data().furniture) {
      if (piece->index == index) return piece->count;
    }
    return 0;
  }
  // Reads the save file and not the memory, under the key the store itself uses. A value not saved
  // yet falls back to null JSON, whose size is 0, so a check on it fails without throwing.
  nlohmann::json Saved(SavedValue value) {
    return manager->File()->LoadJson(PlayerStore::KeyOf(value), nlohmann::json());
  }

  // Equipment draws start a cloud upload and shortages open a popup: both need a world.
  engine::World world;
  std::unique_ptr<DataManager> manager;
};

TEST_F(RewardRulesTest, EachCodeGrantsThroughItsRule) {
  const GameData start = manager->Data();
  // In the box codes the last digit picks the slot, counted from 1: 1103 with value 1 must put one
  // box into goldBoxes[2], and 1202 with value 4 must put four into energyBoxes[1]. The cases
  // share one manager, so a code appears just once and no case adds to the result of another.
  const struct {
    int type;
    int value;
    std::function<bool()> granted;
  } cases[] = {
      {1, 500, [&] { return manager->Currency().GetGold() == start.gold + BigNumber(500, 0); }},
      {2, 40, [&] { return manager->Currency().GetEnergy() == start.energy + BigNumber(40, 0); }},
      {3, 7, [&] { return manager->Currency().GetGem() == start.gem + 7; }},
      {4, 3, [&] { return manager->Currency().GetCoin() == start.coin + 3; }},
      // The reward's draws all give the named item its fixed pieces.
      {5, 2,
       [&] {
         const InitConstants& constants = InitConstants::Instance();
         return PiecesOf(2) == constants.EquipRewardDraws() * constants.FixedEquipPieces();
       }},
      {6, 3, [&] { return FurnitureCount(3) == 1 && Saved(SavedValue::Furniture).size() == 1; }},
      {7, 2, [&] { return Saved(SavedValue::Fishes) == nlohmann::json::array({2}); }},
      {12, 105,
       [&] {
         return manager->Work().IsWorkUnlocked(105) &&
                Saved(SavedValue::UnlockedWorks) == nlohmann::json::array({105});
       }},
      {1101, 2, [&] { return manager->Data().goldBoxes[0] == 2; }},
      {1103, 1, [&] { return manager->Data().goldBoxes[2] == 1; }},
      {1202, 4, [&] { return manager->Data().energyBoxes[1] == 4; }},
      {1302, 5, [&] { return manager->Data().specialBoxes[1] == 5; }},
  };
  // The last argument forbids mailing, so Granted means that the goods went straight to the
  // player.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // Equipment, furniture and a workplace are granted too, not only money, boxes and fish.
    EXPECT_EQ(manager->Reward().GetReward(c.type, c.value, false), RewardResult::Granted);
    EXPECT_TRUE(c.granted());
  }
}

TEST_F(RewardRulesTest, ShopOnlyUnknownAndMissingRowRewardsChangeNothing) {
  const nlohmann::json before = Json(manager->Data());
  // Some codes lie just past the known ones: 1104 follows the third gold box, 1303 the second
  // special box. A value of -1 asks for a random fish under type 7, but is refused here for
  // furniture. A null log means that no message is checked.
  const struct {
    int type;
    int value;
    const char* log;
  } cases[] = {
      {8, 1, nullptr},
      {9, 1, nullptr},
      {13, 1, nullptr},
      {0, 1, nullptr},
      {10, 1, "Reward type 10 is unknown"},
      {1104, 1, "Reward type 1104 is unknown"},
      {1303, 1, "Reward type 1303 is unknown"},
      {5, 99, "names Entity_Equip row 99"},
      {6, 99, "names Entity_Furniture row 99"},
      {6, -1, "names Entity_Furniture row -1"},
      {7, 99, "names Entity_Fish row 99"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.value));
    engine::LogCapture capture;
    // Mailing is allowed here, yet the answer must be Refused and not Mailed: the mailbox is no
    // way out for a code or row that cannot be granted.
    EXPECT_EQ(manager->Reward().GetReward(c.type, c.value, true), RewardResult::Refused);
    if (c.log) {
      EXPECT_TRUE(capture.Contains(c.log));
    }
    EXPECT_EQ(Json(manager->Data()), before);
  }
}

TEST_F(RewardRulesTest, FullInventoriesAndShortagesRefuseUnlessTheRewardMayBeMailed) {
  // A box slot holds at most 99 and the fish list 40. 98 + 5 = 103 is refused as a whole, so the
  // slot stays at 98 and is not filled up to 99. A negative value spends, and 3 - 5 would fall
  // below zero.
  const struct {
    const char* what;
    int type;
    int value;
    bool toMail;
    std::size_t fishHeld;
    RewardResult result;
    std::size_t fishAfter;
    std::size_t mails;
  } cases[] = {
      {"a random fish with room for one", 7, -1, false, 39, RewardResult::Granted, 40, 0},
      {"a random fish with 40 held", 7, -1, false, 40, RewardResult::Refused, 40, 0},
      {"a fish with 40 held, mailed", 7, 3, true, 40, RewardResult::Mailed, 40, 1},
      {"an energy box past 99", 1201, 5, false, 0, RewardResult::Refused, 0, 0},
      {"an energy box past 99, mailed", 1201, 5, true, 0, RewardResult::Mailed, 0, 1},
      {"a gold box past 99 is never mailed", 1101, 5, true, 0, RewardResult::Refused, 0, 0},
      {"a spend of more gems than held", 3, -5, false, 0, RewardResult::Refused, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameData& data = manager->Data();
    // The cases share one manager, so the whole state is set again; a mail or fish of the case
    // before would spoil the counts.
    data.mails.clear();
    data.fishes.assign(c.fishHeld, services::MaskedInt(1));
    data.energyBoxes[0] = 98;
    data.goldBoxes[0] = 98;
    data.gem = 3;

    EXPECT_EQ(manager->Reward().GetReward(c.type, c.value, c.toMail), c.result);

    EXPECT_EQ(data.fishes.size(), c.fishAfter);
    EXPECT_EQ(data.energyBoxes[0], 98);
    EXPECT_EQ(data.goldBoxes[0], 98);
    EXPECT_EQ(data.gem, 3);
    ASSERT_EQ(data.mails.size(), c.mails);
    if (c.mails == 1) {
      const MailData& mail = *data.mails[0];
      EXPECT_EQ(mail.kind, 6);
      EXPECT_EQ(mail.rewardType, c.type);
      // The mail carries the full value: all 5 boxes, although one of them would still have fitted
      // into the slot.
      EXPECT_EQ(mail.rewardValue, c.value);
      EXPECT_EQ(Saved(SavedValue::Mails).size(), 1u);
    }
  }
}

TEST_F(RewardRulesTest, TitlesNameTheRewardAndDescribeIt) {
  // The patterns with {0} and {1} make visible how a title is filled. The Extra Box 1 row would
  // change that title if the name were looked up as a key; it must come out as it stands.
  UseTexts(
      "reward_name_gold,Gold\n"
      "reward_name_energy,Energy\n"
      "reward_name_gem,Gems\n"
      "reward_name_coin,Coins\n"
      "reward_coin_count,{0} x{1}\n"
      "equip_name_hat_straw,Straw Hat\n"
      "furniture_name_1,Cushion\n"
      "reward_furniture_any,Any Furniture\n"
      "reward_package,Package\n"
      "reward_work_package,Workplace Package\n"
      "work_name_105,Juice Booster\n"
      "work_desc_105,Raises juice prices\n"
      "time_hours,{0}h\n"
      "reward_income_title,{0} for {1}\n"
      "reward_income_detail,{0} of income\n"
      "reward_gold_box_title,Gold Box {0}\n"
      "reward_gold_box_detail,Gold of {0}\n"
      "reward_energy_box_title,Energy Box {0}\n"
      "reward_energy_box_detail,Energy of {0}\n"
      "Extra Box 1,never looked up\n");
  // Times are whole hours: 7300 seconds / 3600 gives 2h and drops the other 100 seconds. The boxes
  // take their hours from the code and not from the value, so 1102 says 3h and 1203 says 6h. Coins
  // show a count only when there is one: 12 gives Coins x12, 0 just Coins.
  const struct {
    int type;
    int value;
    const char* title;
    const char* detail;
  } cases[] = {
      {1, 5, "Gold", ""},
      {2, 5, "Energy", ""},
      {3, 5, "Gems", ""},
      {4, 0, "Coins", ""},
      {4, 12, "Coins x12", ""},
      {5, 0, "", ""},  // random draws name no item
      {5, 99, "", ""},
      {6, 2, "Cushion", ""},  // by the row's subType
      {6, -1, "Any Furniture", ""},
      {6, 99, "", ""},
      {7, 3, "", ""},
      {8, 1, "Package", ""},
      {9, 1, "Workplace Package", ""},
      {12, 105, "Juice Booster", "Raises juice prices"},
      {101, 3600, "Gold for 1h", "1h of income"},
      {102, 7300, "Energy for 2h", "2h of income"},
      {1102, 1, "Gold Box 3h", "Gold of 3h"},
      {1203, 1, "Energy Box 6h", "Energy of 6h"},
      {1301, 1, "Extra Box 1", ""},
      {1302, 1, "Extra Box 2", ""},
      {999, 1, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.value));
    const RewardTitle title = manager->Reward().GetRewardTitle(c.type, c.value);
    EXPECT_EQ(title.title, c.title);
    EXPECT_EQ(title.detail, c.detail);
  }

  // An item's detail is its ability at level 1; an item without an ability row has none.
  const RewardTitle hat = manager->Reward().GetRewardTitle(5, 1);
  EXPECT_EQ(hat.title, "Straw Hat");
  EXPECT_EQ(hat.detail, manager->Production().GetAbilityTxt(10, 1, ""));
  // The ability is changed in a copy of the sheet and takes effect only when the copy is set.
  Entity_Equip equips = AssetManager::Instance().Get<Entity_Equip>();
  equips.list[1].ability = 77;
  AssetManager::Instance().Set(equips);
  EXPECT_EQ(manager->Reward().GetRewardTitle(5, 1).detail, "");
}

TEST_F(RewardRulesTest, EveryRewardOfTheGameHasItsTexts) {
  // The game's own sheets and texts are loaded here, so a new row without its texts makes this
  // test fail.
  ASSERT_EQ(AssetManager::Instance().LoadAll(CATTOWN_ASSETS "/sheets"), std::vector<std::string>{});
  ASSERT_TRUE(Localization::Instance().LoadFolder(CATTOWN_ASSETS "/lang"));
  const AssetManager& assets = AssetManager::Instance();
  engine::LogCapture capture;

  // The returned titles are ignored: a missing text shows in the log, which is searched below.
  // 3600 suits these codes either as one hour or as a plain amount.
  for (int type : {1, 2, 3, 4, 8, 9, 101, 102, 1101, 1102, 1103, 1201, 1202, 1203}) {
    manager->Reward().GetRewardTitle(type, 3600);
  }
  for (const auto& row : assets.Get<Entity_Equip>().list)
    manager->Reward().GetRewardTitle(5, row.index);
  for (const auto& row : assets.Get<Entity_Furniture>().list) {
    manager->Reward().GetRewardTitle(6, row.index);
  }
  for (const auto& row : assets.Get<Entity_Work>().list)
    manager->Reward().GetRewardTitle(12, row.index);

  // Only keys with these beginnings are judged; the opening quote ties each one to the start of
  // the key.
  const std::set<std::string> ours = {"'reward_",    "'equip_name_", "'furniture_name_",
                                      "'work_name_", "'work_desc_",  "'time_hours"};
  for (const std::string& line : capture.Lines()) {
    for (const std::string& key : ours) {
      EXPECT_EQ(line.find("no text for key " + key), std::string::npos) << line;
    }
  }
}

TEST_F(RewardRulesTest, IconsComeFromTheAtlasOfTheirKind) {
  ASSERT_TRUE(Localization::Instance().LoadFolder(CATTOWN_ASSETS "/lang"));
  // The last digit of a box code names its sprite, so 1203 shows icon_energy_box_3, and the value
  // 4 becomes the amount. Packages have no icon and answer with the atlas None.
  const struct {
    int type;
    int value;
    RewardAtlas atlas;
    const char* sprite;
    const char* amount;
  } cases[] = {
      {1, 12345, RewardAtlas::Common, "icon_gold", "12A"},  // the short number form
      {2, 800, RewardAtlas::Common, "icon_energy", "800"},
      {3, 7, RewardAtlas::Common, "icon_gem", "7"},
      {4, 12345, RewardAtlas::Common, "icon_coin", "12345"},  // counts in full
      {5, 1, RewardAtlas::Equip, "hat_straw", ""},
      {5, 99, RewardAtlas::Equip, "", ""},
      {6, 2, RewardAtlas::Furniture, "furniture_cushion", ""},
      {6, 99, RewardAtlas::Furniture, "", ""},
      {7, 3, RewardAtlas::Fish, "fish_3", ""},
      {12, 105, RewardAtlas::Work, "work_105", ""},
      {101, 60, RewardAtlas::Common, "icon_gold_income", "0"},  // no stage, no income
      {102, 60, RewardAtlas::Common, "icon_energy_income", "0"},
      {1101, 4, RewardAtlas::Common, "icon_gold_box_1", "4"},
      {1203, 4, RewardAtlas::Common, "icon_energy_box_3", "4"},
      {1302, 2, RewardAtlas::Common, "icon_extra_box_2", "2"},
      {8, 1, RewardAtlas::None, "", ""},
      {999, 1, RewardAtlas::None, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.value));
    const RewardIcon icon = manager->Reward().GetRewardIcon(c.type, c.value);
    EXPECT_EQ(icon.atlas, c.atlas);
    EXPECT_EQ(icon.sprite, c.sprite);
    EXPECT_EQ(icon.amount, c.amount);
  }
}

TEST(RewardRulesSmallIconTest, CurrenciesAndTimeBoxesAreSmallIcons) {
  const std::set<int> small = {1, 2, 3, 101, 102, 1101, 1102, 1103, 1201, 1202, 1203};
  // The list also holds neighbours of the small codes, such as 100, 103, 1100 and 1104, so a range
  // in the rule that reaches one too far is caught.
  for (int type :
       {0,   1,   2,    3,    4,    5,    6,    7,    8,    9,    12,   13,   100,  101,
        102, 103, 1100, 1101, 1102, 1103, 1104, 1200, 1201, 1202, 1203, 1204, 1301, 1302}) {
    EXPECT_EQ(RewardRules::IsSmallRewardIcon(type), small.count(type) == 1) << type;
  }
}

}  // namespace
}  // namespace game::testing
