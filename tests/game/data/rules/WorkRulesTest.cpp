#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/data/rules/WorkRules.h"
#include "game/shell/SoundManager.h"
#include "game/stage/WorkPlace.h"
#include "tests/game/data/PlayerDataFixture.h"

namespace game::testing {
namespace {

double ValueOf(const BigNumber& number) {
  return number.Mantissa() * std::pow(10.0, number.Exponent());
}

Entity_Work::Param Row(int index, float cost, int costDigit, int type = 2) {
  Entity_Work::Param row;
  row.index = index;
  row.type = type;
  row.cost = cost;
  row.costDigit = costDigit;
  return row;
}

std::shared_ptr<WorkData> Record(int workIndex, int level, GridCell tile = {}) {
  auto work = std::make_shared<WorkData>();
  work->workIndex = workIndex;
  work->level = level;
  work->tile = tile;
  return work;
}

class WorkRulesTest : public PlayerDataTest {
 protected:
  void SetUp() override {
    PlayerDataTest::SetUp();
    manager = NewManager();
  }
  std::shared_ptr<WorkData> Build(int workIndex, GridCell cell = {0, 0}, int level = 1) {
    const Entity_Work::Param* row = AssetManager::Instance().Find<Entity_Work>(workIndex);
    if (!row) throw std::runtime_error("no workplace row " + std::to_string(workIndex));
    return manager->Work().AddWorkData(*row, level, cell);
  }
  std::vector<int> Learned() const {
    std::vector<int> foods;
    for (const auto& recipe : manager->Data().recipes) foods.push_back(recipe->index);
    return foods;
  }

  std::unique_ptr<DataManager> manager;
};

TEST_F(WorkRulesTest, NewRecordTakesTheRowCellAndPosition) {
  const auto kitchen = Build(0, {2, 3}, 4);
  const auto jar = Build(5);

  EXPECT_EQ(kitchen->id, 0);
  EXPECT_EQ(jar->id, 1);
  EXPECT_EQ(kitchen->tile, (GridCell{2, 3}));
  EXPECT_EQ(kitchen->level, 4);
  EXPECT_EQ(jar->count, 0);        // a jar starts empty whatever its maxValue
  EXPECT_EQ(Build(10)->count, 5);  // other workplaces take the row's maxValue: a full pond
  ASSERT_EQ(manager->Data().works.size(), 3u);
  EXPECT_EQ(manager->Data().works[1], jar);
  EXPECT_EQ(manager->Data().questProgress[1][1], 3);  // each build counted
}

TEST_F(WorkRulesTest, RestAndTimerWorkplacesStartWithTheirFirstCycleDue) {
  struct Case {
    int workIndex;
    double secondsBack;
  };
  // Cushion: rest, 30 s. Treasure: timer, 60 s. Kitchen and fish board start now, and so does
  // the Bolu jar: a jar already due would pay its lump of income the moment it is built.
  for (const Case& c : {Case{2, 30}, Case{3, 60}, Case{0, 0}, Case{1, 0}, Case{5, 0}}) {
    EXPECT_EQ(Build(c.workIndex)->lastTime, clock_->Now().AddSeconds(-c.secondsBack))
        << c.workIndex;
  }
}

TEST_F(WorkRulesTest, BuildingTeachesTheWorkplacesRecipeOnce) {
  Build(0);  // kitchen: the grade-0 food of category 0
  Build(7);  // juice press: category 1
  Build(1);  // fish board copies supply categories 0, 1, 2 in turn
  Build(1);
  Build(1);
  EXPECT_EQ(Learned(), (std::vector<int>{1, 2, 4, 5, 6}));
  EXPECT_EQ(manager->Derived().recipesByCategory[1].size(), 2u);
  EXPECT_EQ(manager->Data().questProgress[3][1], 5);
  EXPECT_EQ(manager->Data().recipes[0]->level, 1);

  // A kitchen built again (its record lost with a crash) teaches nothing new.
  Build(0);
  EXPECT_EQ(Learned().size(), 5u);

  engine::LogCapture capture;
  Build(1);  // a fourth copy: no category 3 food
  EXPECT_EQ(Learned().size(), 5u);
  EXPECT_TRUE(capture.Contains("Workplace 1 has no recipe row in Entity_Food"));
}

TEST_F(WorkRulesTest, WorksAreSavedAtOnceOnlyOnceLoaded) {
  Build(2);
  EXPECT_FALSE(manager->File()->HasKey("works"));
  manager->LoadGameData();
  Build(2);
  // The load replaced the unloaded list with the first-run kitchen.
  EXPECT_EQ(manager->File()->LoadJson("works")->size(), 2u);
  // What was queued (the kitchen's recipe, the build counts) went into the same transaction.
  EXPECT_TRUE(manager->File()->HasKey("recipes"));
  EXPECT_EQ(manager->File()->LoadJson("questProgress"),
            nlohmann::json::parse("[[1,[0,3]],[3,[0,1]]]"));
  EXPECT_EQ(manager->PendingSaveCount(), 0u);
}

TEST_F(WorkRulesTest, LookupsFindTheFirstMatchOrNone) {
  const auto kitchen = Build(0, {0, 0});
  const auto board = Build(1, {1, 0});
  const auto secondBoard = Build(1, {2, 0});

  EXPECT_EQ(manager->Work().GetWorkAsset(7)->name.Get(), "work_juice_press");
  EXPECT_EQ(manager->Work().GetWorkAsset(99), nullptr);
  EXPECT_EQ(&manager->Work().GetWorkDataList(), &manager->Data().works);

  EXPECT_EQ(manager->Work().GetWorkDataAt(0), kitchen);
  EXPECT_EQ(manager->Work().GetWorkDataAt(2), secondBoard);
  EXPECT_EQ(manager->Work().GetWorkDataAt(3), nullptr);  // the list's length
  EXPECT_EQ(manager->Work().GetWorkDataAt(-1), nullptr);

  EXPECT_EQ(manager->Work().GetWorkData(1), board);
  EXPECT_EQ(manager->Work().GetWorkData(7), nullptr);

  EXPECT_EQ(manager->Work().GetWorkDataAtTile({2, 0}), secondBoard);
  EXPECT_EQ(manager->Work().GetWorkDataAtTile({0, 1}), nullptr);
}

TEST_F(WorkRulesTest, FurtherCopiesArePricedFromTheSecondAndThirdKitchen) {
  Entity_Work sheet;
  sheet.list = {Row(4, 1.5f, 3), Row(7, 2.0f, 4, 1), Row(17, 3.0f, 5, 1)};
  AssetManager::Instance().Set(sheet);
  const Entity_Work::Param& pot = sheet.list[0];

  struct Case {
    std::vector<int> levels;  // of the copies standing
    float mantissa;
    int exponent;
    int startLevel;
  };
  const Case cases[] = {
      // The kitchen's mantissa is added at the row's own power of ten, whatever the kitchen's.
      {{}, 1.5f, 3, 1},        {{6}, 3.5f, 3, 6},  // 1.5 + 2.0
      {{6, 9}, 4.5f, 3, 9},                        // 1.5 + 3.0
      {{6, 9, 2}, 1.5f, 3, 9},                     // the base cost again
      {{0}, 3.5f, 3, 1},                           // a damaged level of 0 still starts at 1
  };
  for (const Case& c : cases) {
    WorkList copies;
    for (int level : c.levels) copies.push_back(Record(4, level));
    const WorkBuildCost cost = manager->Work().GetWorkBuildCost(pot, &copies);
    EXPECT_EQ(cost.cost.Mantissa(), c.mantissa) << c.levels.size() << " copies";
    EXPECT_EQ(cost.cost.Exponent(), c.exponent) << c.levels.size() << " copies";
    EXPECT_EQ(cost.startLevel, c.startLevel) << c.levels.size() << " copies";
    EXPECT_EQ(cost.sameKindCount, static_cast<int>(c.levels.size()));
  }

  // Without a list, the built copies of that index count.
  manager->Data().works = {Record(4, 3), Record(0, 50), Record(4, 5)};
  const WorkBuildCost third = manager->Work().GetWorkBuildCost(pot);
  EXPECT_EQ(third.sameKindCount, 2);
  EXPECT_EQ(third.startLevel, 5);
  EXPECT_EQ(third.cost.Mantissa(), 4.5f);
}

TEST_F(WorkRulesTest, LevelRaisePriceGrowsWithTheGradeValuesDigitsAndTakesTheDiscount) {
  // At level 0 with a cost digit of at most 4, the grade value is 0.05 x cost x 10^digit + 400.
  struct Case {
    Entity_Work::Param row;
    double price;
  };
  const Case cases[] = {
      {Row(1, 0.0f, 2), 400 * 50},    // exponent 2
      {Row(1, 1.0f, 3), 450 * 50},    // 450: exponent 2
      {Row(1, 2.0f, 4), 1400 * 60},   // exponent 3
      {Row(1, 2.0f, 7), 20400 * 70},  // a digit above 4 starts at a rate of 0.001
  };
  for (bool discounted : {false, true}) {
    if (discounted) {
      auto perk = std::make_shared<PurchaseData>();
      perk->index = 4;
      manager->Data().purchases.push_back(perk);
    }
    const double factor = discounted ? 1.0 - 0.1 : 1.0;  // the fixture's UpgradeDiscount
    for (const Case& c : cases) {
      EXPECT_NEAR(ValueOf(manager->Work().GetWorkUpgradeCost(c.row, 0)), c.price * factor,
                  c.price * 1e-5)
          << c.row.cost.Get() << "e" << c.row.costDigit.Get() << (discounted ? " discounted" : "");
    }
  }
}

class WorkUpgradeTest : public WorkRulesTest {
 protected:
  void SetUp() override {
    WorkRulesTest::SetUp();
    // A cost of 0 keeps the grade value at 400 on every level: each level costs 20000, so
    // 10 levels cost (20000 + 20000) x 5 and 100 levels (20000 + 20000) x 50.
    row = Row(1, 0.0f, 2);
    work.data = Record(1, 3);
    work.asset = &row;
  }
  Entity_Work::Param row;
  WorkPlace work;
};

TEST_F(WorkUpgradeTest, RaisesOneTenOrHundredLevelsAsTheGoldComfortablyAllows) {
  struct Case {
    float gold;
    int raise;
    double price;
  };
  const Case cases[] = {
      {20000, 1, 20000},                         // exactly one level: spends it all
      {4e6f, 1, 20000},                          // not above 20 x p10
      {4.1e6f, 10, 200000}, {4e7f, 10, 200000},  // not above 20 x p100
      {4.1e7f, 100, 2e6},
  };
  for (const Case& c : cases) {
    work.data = Record(1, 3);
    manager->Data().gold = BigNumber(c.gold, 0);
    ASSERT_TRUE(manager->Work().UpgradeWork(work, true)) << c.gold;
    EXPECT_EQ(work.data->level, 3 + c.raise) << c.gold;
    EXPECT_NEAR(ValueOf(work.data->investedGold), c.price, c.price * 1e-5) << c.gold;
    EXPECT_NEAR(ValueOf(manager->Data().gold), c.gold - c.price, c.gold * 1e-5) << c.gold;
  }
  EXPECT_EQ(manager->Data().questProgress[2][1], 5);  // one count per raise, not per level
}

TEST_F(WorkUpgradeTest, TheLargerStepsAreCheckedAgainstThePricesNineAndNinetyNineLevelsUp) {
  const Entity_Work::Param growing = Row(1, 1.0f, 3);
  work.asset = &growing;
  const BigNumber c1 = manager->Work().GetWorkUpgradeCost(growing, 3);
  const BigNumber p10 = (manager->Work().GetWorkUpgradeCost(growing, 12) + c1) * 5.0f;
  manager->Data().gold = p10 * 20.5f;
  ASSERT_TRUE(manager->Work().UpgradeWork(work, false));
  EXPECT_EQ(work.data->level, 13);
  EXPECT_NEAR(ValueOf(work.data->investedGold), ValueOf(p10), ValueOf(p10) * 1e-5);
  EXPECT_EQ(manager->PendingSaveCount(), 2u);  // gold and quests; the works were not asked for
}

TEST_F(WorkUpgradeTest, ShortGoldRaisesNothing) {
  engine::LogCapture capture;
  manager->Data().gold = BigNumber(19999, 0);
  work.data->investedGold = BigNumber(7, 0);

  EXPECT_FALSE(manager->Work().UpgradeWork(work, true));
  EXPECT_EQ(work.data->level, 3);
  EXPECT_EQ(ValueOf(work.data->investedGold), 7);
  EXPECT_EQ(ValueOf(manager->Data().gold), 19999);
  EXPECT_EQ(manager->PendingSaveCount(), 0u);
  EXPECT_TRUE(capture.Contains("Not enough gold"));
}

TEST_F(WorkUpgradeTest, ARaiseIsSavedWithTheGoldAndPlaysItsSound) {
  engine::NullAudioBackend& null = engine::AudioDevice::UseNull();
  engine::SoundBank bank;
  engine::SoundRecipe beep;
  beep.name = std::string(SoundManager::ClipName(SoundManager::Clip::Upgrade));
  beep.layers.emplace_back().freq = {440};
  beep.layers.back().duration = 0.5f;
  bank.Add(beep);
  SoundManager::SetBank(bank);
  engine::World world;
  manager->LoadGameData();
  manager->Data().gold = BigNumber(5, 4);
  manager->Data().works.push_back(work.data);

  ASSERT_TRUE(manager->Work().UpgradeWork(work, true));
  ASSERT_EQ(null.played().size(), 1u);
  EXPECT_EQ(null.played()[0].clip, beep.name);
  SoundManager::ClearBank();
  engine::AudioDevice::Close();
  world.Step(0.02);  // the end-of-frame flush
  EXPECT_EQ(manager->File()->LoadJson("works")->back()["level"], 4);
  EXPECT_EQ(manager->File()->LoadJson("gold"), nlohmann::json::parse(R"({"m":3.0,"e":4})"));
}

TEST_F(WorkRulesTest, MovingAWorkplaceQueuesTheWorksSave) {
  manager->LoadGameData();
  WorkPlace kitchen;
  kitchen.data = manager->Work().GetWorkDataAt(0);
  manager->Store().Save(SavedValue::Works);

  auto savedTile = [&] { return manager->File()->LoadJson("works")->at(0)["tile"]; };

  EXPECT_TRUE(manager->Work().MoveWork(kitchen, {4, -2}));
  EXPECT_EQ(manager->Work().GetWorkDataAtTile({4, -2}), kitchen.data);
  EXPECT_EQ(savedTile(), (nlohmann::json{{"x", 0}, {"y", 0}}));
  manager->FlushIfQueued();
  EXPECT_EQ(savedTile(), (nlohmann::json{{"x", 4}, {"y", -2}}));
}

TEST_F(WorkRulesTest, AnUnlockedWorkplaceIsListedOnceAndSavedWhenAsked) {
  manager->LoadGameData();
  manager->Work().UnlockWork(103, false);
  EXPECT_TRUE(manager->Work().IsWorkUnlocked(103));
  EXPECT_FALSE(manager->Work().IsWorkUnlocked(104));
  EXPECT_FALSE(manager->File()->HasKey("unlockedWorks"));

  manager->Work().UnlockWork(104, true);
  manager->Work().UnlockWork(104, true);
  EXPECT_EQ(manager->Data().unlockedWorks.size(), 2u);
  EXPECT_EQ(manager->File()->LoadJson("unlockedWorks"), nlohmann::json::parse("[103,104]"));
}

TEST_F(WorkRulesTest, HighestWorkIndexIgnoresFacilitiesAndRowlessRecords) {
  struct Case {
    std::vector<int> built;
    int highest;
  };
  const Case cases[] = {
      {{}, 0},          {{0}, 0}, {{0, 1, 7, 2}, 7}, {{0, 101, 106}, 0},  // facilities
      {{0, 3, 999}, 3},  // a record whose row is gone
  };
  for (const Case& c : cases) {
    manager->Data().works.clear();
    for (int index : c.built) manager->Data().works.push_back(Record(index, 1));
    manager->Derived().highestWorkIndex = -5;
    manager->Work().CheckHighestWorkIndex();
    EXPECT_EQ(manager->Derived().highestWorkIndex, c.highest) << c.built.size() << " built";
  }
}

TEST_F(WorkRulesTest, AFreeCellIsABuildCellWithoutAWorkplace) {
  manager->Data().works = {Record(0, 1, {0, 0}), Record(1, 1, {1, 0})};
  struct Case {
    std::vector<GridCell> cells;
    bool free;
  };
  const Case cases[] = {
      {{}, false},
      {{{0, 0}, {1, 0}}, false},
      {{{0, 0}, {1, 0}, {0, 1}}, true},
      {{{2, 2}}, true},
  };
  for (const Case& c : cases) {
    manager->Work().SetBuildCells(c.cells);
    EXPECT_EQ(manager->Work().GetBuildCells(), c.cells);
    manager->Derived().hasFreeCell = !c.free;
    manager->Work().CheckFreeCell();
    EXPECT_EQ(manager->Derived().hasFreeCell, c.free) << c.cells.size() << " cells";
  }
}

TEST_F(WorkRulesTest, TheMapGrowsOneLevelAtATimeSavedAtOnce) {
  manager->LoadGameData();
  EXPECT_EQ(manager->Work().GetMapLevel(), 0);
  manager->Work().AddMapLevel();
  manager->Work().AddMapLevel();
  EXPECT_EQ(manager->Work().GetMapLevel(), 2);
  EXPECT_EQ(manager->File()->LoadInt("mapLevel"), 2);
}

}  // namespace
}  // namespace game::testing
