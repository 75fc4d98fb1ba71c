// The data set the game ships: it must load cleanly and hold every row the rules look up.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/data/AssetManager.h"
#include "game/data/InitConstants.h"
#include "game/data/LevelFactorTable.h"
#include "game/data/sheets/SheetValue.h"

namespace game {
namespace {

const std::string kSheets = std::string(CATTOWN_ASSETS) + "/sheets";

// These two levels are stated in no sheet that the test reads, so they are set by hand as the
// least that the factor table must cover. They have to follow if the rules raise either one.
constexpr int kEquipLevelCap = 10;
constexpr int kHighestSkillDraw = 5;
// Reward codes whose value is an amount: currencies, seconds of income, time boxes, extra boxes.
const std::set<int> kAmounts = {1,    2,    3,    4,    101,  102,  1101,
                                1102, 1103, 1201, 1202, 1203, 1301, 1302};
// The stage has work actions, so cats that deliver, only at these ingredient workplaces.
const std::set<int> kWorkActionIndexes = {1,  4,  9,  13, 16, 19, 21, 23, 25, 27,
                                          29, 31, 33, 35, 37, 39, 41, 43, 45};

// Every test gets its own fresh load of the sheets, because gtest builds a new fixture for each
// test and SetUp clears the singletons before loading. A load error does not stop SetUp; it is
// kept in errors_, and each test asserts on it first.
class GameDataSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAll();
    errors_ = AssetManager::Instance().LoadAll(kSheets);
  }
  void TearDown() override { ResetAll(); }
  // Runs both before the load and after the test, so that rows left by an earlier test cannot hide
  // a missing sheet and the shipped data does not stay behind for later tests in the same process.
  static void ResetAll() {
    AssetManager::ResetInstance();
    InitConstants::ResetInstance();
    LevelFactorTable::ResetInstance();
  }

  // The result is a reference and not a copy, so it must not be used after ResetAll. The checks on
  // position below depend on the order of this list.
  template <typename Sheet> static const std::vector<typename Sheet::Param>& Rows() {
    return AssetManager::Instance().Get<Sheet>().list;
  }
  // Gives null for an index without a row, so a caller has to test the pointer before it reads a
  // field.
  template <typename Sheet> static const typename Sheet::Param* Find(int index) {
    return AssetManager::Instance().Find<Sheet>(index);
  }
  // Returns the index of each row that fails the check, which lets a failed test name the rows to
  // mend. An empty sheet has no offenders and so passes its rule.
  template <typename Sheet, typename Check> static std::vector<int> Offenders(Check ok) {
    std::vector<int> bad;
    for (const auto& row : Rows<Sheet>()) {
      if (!ok(row)) bad.push_back(row.index);
    }
    return bad;
  }
  // A list that cannot be parsed becomes an empty one. Both callers reject an empty list, so a
  // badly written cell is reported as an offending row.
  static std::vector<int> Ints(const std::string& list) {
    return SheetValue::ParseIntList(list).value_or(std::vector<int>{});
  }
  // A per-mille draw finds a candidate for every roll only with a row of probability 1000.
  template <typename Rows> static bool HasSureRow(const Rows& rows) {
    return std::any_of(rows.begin(), rows.end(),
                       [](const auto& row) { return row.probability == 1000; });
  }
  // Maps kitchen 0 to food category 0 and kitchen 7 to category 1. Every other index falls to
  // category 2, fryer 17 among them, so a new kitchen of another category needs its own case here.
  static int CategoryOfKitchen(int work) { return work == 0 ? 0 : work == 7 ? 1 : 2; }

  // A reward that the rules grant names something that exists.
  static bool RewardNamesARow(int type, int value) {
    // For types 5, 6, 7 and 12 the value is a row index, with 0 for type 5 and -1 for type 7
    // accepted without a lookup. Any other type must be listed in kAmounts and have a positive
    // value: type 1 with 50 passes, type 1 with 0 fails. Types 8, 9 and 13 are refused here, which
    // is why the shop rule handles them before it calls this.
    switch (type) {
      case 5:
        return value == 0 || Find<Entity_Equip>(value) != nullptr;
      case 6:
        return Find<Entity_Furniture>(value) != nullptr;
      case 7:
        return value == -1 || Find<Entity_Fish>(value) != nullptr;
      case 12:
        return Find<Entity_Work>(value) != nullptr;
      default:
        return kAmounts.count(type) > 0 && value > 0;
    }
  }

  // As a member it is built before SetUp runs, which is how it covers the load. Created inside a
  // test body, it would miss what the load logs.
  engine::LogCapture capture_;  // from before the load to the end of the test
  std::vector<std::string> errors_;
};

TEST_F(GameDataSetTest, LoadsWithoutAWordWithEveryFixedRoleAndOrder) {
  // An assert and not an expect: after a failed load the checks below would read rows that may not
  // be there.
  ASSERT_EQ(errors_, std::vector<std::string>{});
  const InitConstants& init = InitConstants::Instance();
  // Finds the highest level that the data can ask a factor for, starting from the fixed caps. If
  // abilities went up to 20 and collections to 12, the table would need at least 20 factors.
  int highestLevel = std::max(kEquipLevelCap, kHighestSkillDraw);
  for (const auto& row : Rows<Entity_Ability>()) {
    highestLevel = std::max<int>(highestLevel, row.maxLv);
  }
  for (const auto& row : Rows<Entity_Collection>()) {
    highestLevel = std::max<int>(highestLevel, row.abilityLv);
  }
  EXPECT_GE(LevelFactorTable::Instance().Factors().size(), static_cast<std::size_t>(highestLevel));
  // The result is dropped on purpose. The lookup runs ahead of the check on captured lines, so
  // anything it logs for the highest level fails the test.
  LevelFactorTable::Instance().FactorOfLevel(highestLevel);
  EXPECT_EQ(Rows<Entity_Init>().size(), InitConstants::kCount);
  // Night is the ticks of a day after the sixth, so a day needs more than seven.
  EXPECT_GT(init.TicksPerDay(), 7);
  EXPECT_GT(init.TickSeconds(), 0);
  EXPECT_GE(init.EquipPiecesMin(), 1);
  EXPECT_LT(init.EquipPiecesMin(), init.EquipPiecesMax());
  // The free first box must unlock its item (ten pieces), which the first lessons expect.
  EXPECT_GE(init.EquipRewardDraws() * init.FixedEquipPieces(), 10);
  // Read after the constants and the factor lookup, so that lines logged by those calls count as
  // well as lines from the load.
  EXPECT_EQ(capture_.Lines(), std::vector<std::string>{});

  // A named condition that is kept as a function and run by the loop at the end of the test. A
  // role that fails prints its name, and the loop goes on to the next.
  struct Role {
    const char* what;
    std::function<bool()> holds;
  };
  // The returned lambda copies index and type, because both parameters are gone by the time the
  // role is run. A row of type 8 must also have a positive eventType.
  auto workOfType = [](int index, int type) {
    return [=] {
      const auto* row = Find<Entity_Work>(index);
      return row && row->type == type && (type != 8 || row->eventType > 0);
    };
  };
  // A row sold for real money here means costType 5 with a product ID that is not empty. The
  // reward type and duration must match exactly, and every use below passes a duration of -1.
  auto storeRow = [](int index, int rewardType, int duration) {
    return [=] {
      const auto* row = Find<Entity_Shop>(index);
      return row && row->costType == 5 && row->rewardType == rewardType &&
             row->duration == duration && !row->productID.Get().empty();
    };
  };
  const Role roles[] = {
      {"kitchen 0", workOfType(0, 1)},
      {"juice press 7", workOfType(7, 1)},
      {"fryer 17", workOfType(17, 1)},
      {"free treasure 3, with daily boxes",
       [] {
         const auto* row = Find<Entity_Work>(3);
         return row && row->type == 4 && row->dailyCount > 0 && row->maxValue > 0 &&
                row->completeTime > 0;
       }},
      {"Bolu jar 5", workOfType(5, 4)},
      {"special-order stand 8", workOfType(8, 4)},
      {"fishing 10, with tries",
       [] {
         const auto* row = Find<Entity_Work>(10);
         return row && row->type == 4 && row->maxValue > 0 && row->completeTime > 0;
       }},
      {"balloon 12", workOfType(12, 4)},
      {"claw machine 14, with tries",
       [] {
         const auto* row = Find<Entity_Work>(14);
         return row && row->type == 4 && row->maxValue > 0 && row->completeTime > 0;
       }},
      {"energy booster 101", workOfType(101, 8)},
      {"offline extender 102", workOfType(102, 8)},
      {"ghost house 103", workOfType(103, 8)},
      {"price booster 104", workOfType(104, 8)},
      {"price booster 105", workOfType(105, 8)},
      {"price booster 106", workOfType(106, 8)},
      {"the first workplace is the kitchen", [] { return Rows<Entity_Work>().front().index == 0; }},
      {"gem box 0 priced in gems",
       [] {
         const auto* row = Find<Entity_Shop>(0);
         return row && row->costType == 3 && row->cost > 0;
       }},
      {"cat change 1",
       [] {
         const auto* row = Find<Entity_Shop>(1);
         return row && row->cost > 0;
       }},
      {"umbrella 3", storeRow(3, 8, -1)},
      {"bird 4", storeRow(4, 8, -1)},
      {"critical food 5", storeRow(5, 8, -1)},
      {"premium pass 6", storeRow(6, 13, -1)},
      {"badge package 9", storeRow(9, 8, -1)},
      {"mole 27", storeRow(27, 8, -1)},
      {"workplace packages 101 to 106 on the packages tab",
       [] {
         // All six rows must exist with the same cost, reward and shop type; the first that
         // differs fails the whole role, without telling which one it was.
         for (int index = 101; index <= 106; ++index) {
           const auto* row = Find<Entity_Shop>(index);
           if (!row || row->costType != 5 || row->rewardType != 9 || row->shopType != 0) {
             return false;
           }
         }
         return true;
       }},
      {"first-box item 106 is a hat",
       [] {
         const auto* row = Find<Entity_Equip>(106);
         return row && row->type == 0;
       }},
      {"empty slot 0 is the plain skin",
       [] {
         const auto* row = Find<Entity_Equip>(0);
         return row && row->type == 1;
       }},
      {"first cat's skill: a 101 ability at workplace 1",
       [] {
         const auto& rows = Rows<Entity_Ability>();
         // For a 101 ability subIndex is the index of a workplace, which the reference test below
         // checks for all such rows.
         return std::any_of(rows.begin(), rows.end(),
                            [](const auto& row) { return row.type == 101 && row.subIndex == 1; });
       }},
      {"first cats' types 23, 26, 14",
       [] {
         return Find<Entity_CatType>(23) && Find<Entity_CatType>(26) && Find<Entity_CatType>(14);
       }},
      {"plain floor 0 and plain wall 1",
       [] {
         const auto* floor = Find<Entity_Furniture>(0);
         const auto* wall = Find<Entity_Furniture>(1);
         return floor && floor->type == 1 && wall && wall->type == 2;
       }},
      {"quests 0 to 16 by position",
       [] {
         const auto& rows = Rows<Entity_Quest>();
         // The size is checked first, which keeps the loop in range. With index equal to position,
         // a quest can be reached either way.
         if (rows.size() != 17) return false;
         for (std::size_t i = 0; i < 17; ++i) {
           if (rows[i].index != static_cast<int>(i)) return false;
         }
         return true;
       }},
      {"missions 0 to 7 by position, then 100 last",
       [] {
         const auto& rows = Rows<Entity_Mission>();
         // Eight missions in order plus the one with index 100 make nine rows. The size test comes
         // first, so back() is not called on an empty list.
         if (rows.size() != 9 || rows.back().index != 100 || rows.back().maxValue < 1) return false;
         for (std::size_t i = 0; i < 8; ++i) {
           if (rows[i].index != static_cast<int>(i)) return false;
         }
         return true;
       }},
      {"exactly three claw-machine balls", [] { return Rows<Entity_Ball>().size() == 3; }},
      {"workplaces offered in index order from 0, priced, then the facilities",
       [] {
         const auto& rows = Rows<Entity_Work>();
         bool facilities = false;
         for (std::size_t p = 0; p < rows.size(); ++p) {
           // Once a row of type 8 is met the flag stays set, and every later row must be of type 8
           // too. Indexes 0, 1, 2, then facilities 101 and 102 pass; a normal workplace after 101
           // fails. Facilities are free of the rule that index equals position, which is why
           // theirs can start at 101.
           facilities = facilities || rows[p].type == 8;
           const bool inOrder = facilities ? rows[p].type == 8
                                           : rows[p].index == static_cast<int>(p) &&
                                                 rows[p].cost > 0 && rows[p].eventType == 0;
           if (!inOrder) return false;
         }
         return true;
       }},
      {"cat types run 0 to N-1 in list order (the draw picks a position)",
       [] {
         // A gap or a swapped pair would make a drawn position name a different cat type. Since
         // another role needs type 26, the list must hold at least 27 rows.
         const auto& rows = Rows<Entity_CatType>();
         for (std::size_t p = 0; p < rows.size(); ++p) {
           if (rows[p].index != static_cast<int>(p)) return false;
         }
         return true;
       }},
      {"affection levels match their row position",
       [] {
         const auto& rows = Rows<Entity_UnitHeart>();
         for (std::size_t p = 0; p < rows.size(); ++p) {
           // The level has to equal the position, counted from 0, and each level needs at least 1
           // exp. An empty table fails as well.
           if (rows[p].level != static_cast<int>(p) || rows[p].exp < 1) return false;
         }
         return !rows.empty();
       }},
      {"the daily card always draws", [] { return HasSureRow(Rows<Entity_DailyReward>()); }},
      {"a caught fish always draws", [] { return HasSureRow(Rows<Entity_Fish>()); }},
      {"three different furniture offers a day, and three shop slots to sell them",
       [] {
         const auto& furniture = Rows<Entity_Furniture>();
         // Counts the pieces that can be offered: no event piece, not index 0, and of type 1 to 6.
         // Fewer than three could not fill three different offers.
         const auto offers = std::count_if(furniture.begin(), furniture.end(), [](const auto& row) {
           return row.eventType == 0 && row.index > 0 && row.type >= 1 && row.type <= 6;
         });
         // A set, so two rows for the same slot count once, but a missing slot or an extra one
         // such as 3 breaks the comparison.
         std::set<int> slots;
         for (const auto& row : Rows<Entity_Shop>()) {
           if (row.rewardType == 6) slots.insert(row.slotIndex);
         }
         return offers >= 3 && slots == std::set<int>{0, 1, 2};
       }},
  };
  for (const Role& role : roles) EXPECT_TRUE(role.holds()) << role.what;
}

TEST_F(GameDataSetTest, EveryReferenceFindsARow) {
  // Needed before the rules, because sheets left empty by a failed load would give no offenders
  // and let the rules pass.
  ASSERT_EQ(errors_, std::vector<std::string>{});

  // Unlike a Role, a Rule holds a finished result: Offenders runs while the array below is being
  // filled, and the loop at the end only compares.
  struct Rule {
    const char* what;
    std::vector<int> offenders;  // the `index` of every row that breaks it
  };
  const auto& foods = Rows<Entity_Food>();
  // With cook true this looks for a grade-0 food, with cook false for a food of any other grade.
  // Category and workplace must match in both cases.
  auto hasFood = [&](int category, int work, bool cook) {
    return std::any_of(foods.begin(), foods.end(), [&](const auto& food) {
      return food.type == category && food.workIndex == work && (food.grade == 0) == cook;
    });
  };
  // Collects the product IDs seen so far. It must be declared before the rules, since the shop
  // rule fills it while the array is being built.
  std::set<std::string> products;
  const Rule rules[] = {
      {"ingredient workplaces have a work action, a cat and a food per category",
       Offenders<Entity_Work>([&](const auto& work) {
         // The leading test lets rows of other types pass; only type 2 has to meet the rest. The
         // same pattern returns in several rules below.
         return work.type != 2 || (kWorkActionIndexes.count(work.index) && work.needUnit == 1 &&
                                   hasFood(0, work.index, false) && hasFood(1, work.index, false) &&
                                   hasFood(2, work.index, false));
       })},
      {"kitchens teach a grade-0 food of their category",
       Offenders<Entity_Work>([&](const auto& work) {
         return work.type != 1 || hasFood(CategoryOfKitchen(work.index), work.index, true);
       })},
      {"foods count from 1 and name a workplace", Offenders<Entity_Food>([](const auto& food) {
         return food.index >= 1 && food.type >= 0 && food.type <= 2 &&
                Find<Entity_Work>(food.workIndex) != nullptr;
       })},
      {"shop rewards, packages and store products name what exists",
       Offenders<Entity_Shop>([&](const auto& row) {
         const int type = row.rewardType;
         bool ok = true;
         if (type == 8 || type == 9) {
           // Types 8 and 9 keep a list of package indexes in subIndex. The list may not be empty,
           // and each entry needs a row.
           const auto items = Ints(row.subIndex);
           ok = !items.empty() && std::all_of(items.begin(), items.end(), [](int item) {
             return Find<Entity_Package>(item) != nullptr;
           });
         } else if (type != 0 && type != 6 && type != 13) {  // 6 sells the day's furniture offer
           // The bonus is added before the check, so 100 with a bonus of 20 is tested as 120. For
           // a type whose value is a row index, the sum is the index looked up.
           ok = RewardNamesARow(type, row.rewardIndex.Get() + row.bonus.Get());
         }
         if (row.costType == 5 || row.costType == 9) {
           // The insert reports false for an ID already in the set, so of two rows sharing one the
           // later is named. It comes last in the chain, so a row that has already failed does not
           // add its ID.
           ok = ok && !row.productID.Get().empty() && products.insert(row.productID.Get()).second;
         }
         if (row.shopType == 0) ok = ok && row.slotIndex >= 0 && row.slotIndex < 9;  // nine designs
         // A negative needWork passes without a lookup. Zero does not: it names workplace 0.
         return ok && (row.needWork < 0 || Find<Entity_Work>(row.needWork) != nullptr);
       })},
      {"package items", Offenders<Entity_Package>([](const auto& row) {
         // Because RewardNamesARow refuses types 8 and 9, a package cannot contain another
         // package.
         return RewardNamesARow(row.rewardType, row.rewardValue);
       })},
      {"quest prizes", Offenders<Entity_Quest>([](const auto& row) {
         return row.maxValue >= 1 && RewardNamesARow(row.rewardType, row.rewardValue);
       })},
      {"mission prizes (the daily card pays its own)",
       Offenders<Entity_Mission>([](const auto& row) {
         return row.index == 100 || RewardNamesARow(row.rewardType, row.rewardValue);
       })},
      {"daily card prizes", Offenders<Entity_DailyReward>([](const auto& row) {
         // Probabilities are per mille, so 0 to 1000 is the full range. That at least one row has
         // exactly 1000 is checked by the role test.
         return row.probability >= 0 && row.probability <= 1000 &&
                RewardNamesARow(row.rewardType, row.rewardValue);
       })},
      {"claw-machine balls", Offenders<Entity_Ball>([](const auto& row) {
         return RewardNamesARow(row.rewardType, row.rewardValue);
       })},
      {"push-event gifts", Offenders<Entity_PushEvent>([](const auto& row) {
         // The comparison is strict, so an event that ends at the moment it starts is an offender.
         return row.startTime < row.endTime && RewardNamesARow(row.rewardType, row.rewardValue);
       })},
      {"event-pass steps: day as index, three prizes",
       Offenders<Entity_EventBeginner>([](const auto& row) {
         // Only season 0 must have its index equal to requireValue. The three prizes are checked
         // in every season.
         return (row.season != 0 || row.index == row.requireValue) &&
                RewardNamesARow(row.rewardType, row.rewardValue) &&
                RewardNamesARow(row.rewardTypeP1, row.rewardValueP1) &&
                RewardNamesARow(row.rewardTypeP2, row.rewardValueP2);
       })},
      {"collection members are things that get recorded",
       Offenders<Entity_Collection>([](const auto& set) {
         const auto members = Ints(set.value);
         return !members.empty() && Find<Entity_Ability>(set.ability) != nullptr &&
                std::all_of(members.begin(), members.end(), [&](int id) {
                  // The type of the set decides which sheet its member numbers refer to, so the
                  // same number can be valid in one set and not in another. An unknown type fails
                  // for every member.
                  switch (set.type) {
                    case 0:
                      return Find<Entity_CatType>(id) != nullptr;
                    case 1:
                      return Find<Entity_Fish>(id) != nullptr;
                    case 2: {  // only pieces bought from the daily offer are recorded
                      const auto* piece = Find<Entity_Furniture>(id);
                      return piece && piece->eventType == 0;
                    }
                    case 3: {  // only drawn items are recorded
                      const auto* item = Find<Entity_Equip>(id);
                      return item && item->eventType == 0 && id != 0;
                    }
                    default:
                      return false;
                  }
                });
       })},
      {"equipment is of kind 0 to 2 and names its ability",
       Offenders<Entity_Equip>([](const auto& item) {
         // Item 0, the plain skin, is the one piece allowed to have no ability row.
         return item.type >= 0 && item.type <= 2 &&
                (item.index == 0 || Find<Entity_Ability>(item.ability) != nullptr);
       })},
      {"skills and grade bonuses name their workplace",
       Offenders<Entity_Ability>([](const auto& ability) {
         // Looked up before the type is known, so it may be null. Types 101 and 1 require it,
         // while 102 ignores it and takes subIndex as a code from 1001 to 1005. Other types pass
         // unchecked.
         const auto* work = Find<Entity_Work>(ability.subIndex);
         switch (ability.type) {
           case 101:
             return work && work->needUnit == 1;
           case 1:
             return work && work->type >= 1 && work->type <= 3;
           case 102:
             return ability.subIndex >= 1001 && ability.subIndex <= 1005;
           default:
             return true;
         }
       })},
  };
  // Comparing with an empty list, and not just testing for emptiness, makes a failure print the
  // indexes of the offending rows.
  for (const Rule& rule : rules) EXPECT_EQ(rule.offenders, std::vector<int>{}) << rule.what;
}

}  // namespace
}  // namespace game
