/*
 * Loads folders of CSV sheets and checks the rows, the lookups and the error lines that come back.
 * The asset manager and the two tables reset beside it are process-wide instances, so a loaded
 * sheet would otherwise carry over from test to test. Tests load first and then read a sheet by
 * its type, looking rows up by index or by position, which need not agree.
 */
#include "game/data/AssetManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/data/InitConstants.h"
#include "game/data/LevelFactorTable.h"

namespace game {
namespace {

const std::string kFixtures = std::string(CATTOWN_FIXTURES) + "/sheets";

class AssetManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetAll(); }
  // Resetting afterwards as well keeps the loaded sheets from reaching tests outside this fixture.
  void TearDown() override { ResetAll(); }
  static void ResetAll() {
    AssetManager::ResetInstance();
    InitConstants::ResetInstance();
    LevelFactorTable::ResetInstance();
  }
};

// Keeps the order of the sheet, so comparing the result with a whole vector also checks the order
// of rows.
template <typename Sheet> std::vector<int> Indexes(const AssetManager& assets) {
  std::vector<int> indexes;
  for (const auto& row : assets.Get<Sheet>().list) indexes.push_back(row.index);
  return indexes;
}

// Order and extra rows do not matter here; only a missing index fails.
bool HasAll(const std::vector<int>& indexes, const std::vector<int>& wanted) {
  return std::all_of(wanted.begin(), wanted.end(), [&](int i) {
    return std::find(indexes.begin(), indexes.end(), i) != indexes.end();
  });
}

TEST_F(AssetManagerTest, FixtureSetLoadsWithEveryFixedRoleRow) {
  AssetManager& assets = AssetManager::Instance();
  ASSERT_EQ(assets.LoadAll(kFixtures), std::vector<std::string>{});

  EXPECT_TRUE(HasAll(Indexes<Entity_Work>(assets),
                     {0, 3, 5, 7, 8, 10, 12, 14, 17, 101, 102, 103, 104, 105, 106}));
  EXPECT_TRUE(HasAll(Indexes<Entity_Shop>(assets),
                     {0, 1, 3, 4, 5, 6, 9, 27, 101, 102, 103, 104, 105, 106}));
  EXPECT_TRUE(HasAll(Indexes<Entity_CatType>(assets), {14, 23, 26}));  // the first three cats
  // Quests are read by position, missions by index with 100 last.
  std::vector<int> quests(17);
  for (std::size_t i = 0; i < quests.size(); ++i) quests[i] = static_cast<int>(i);
  EXPECT_EQ(Indexes<Entity_Quest>(assets), quests);
  EXPECT_EQ(Indexes<Entity_Mission>(assets), std::vector<int>({0, 1, 2, 3, 4, 5, 6, 7, 100}));
  EXPECT_EQ(assets.Get<Entity_Init>().list.size(), InitConstants::kCount);
  const auto foods = Indexes<Entity_Food>(assets);
  EXPECT_EQ(*std::min_element(foods.begin(), foods.end()), 1);  // 0 means "nothing collected"
}

TEST_F(AssetManagerTest, TablesReadBeforeTheSheetsLoadedReadTheLoadedOnes) {
  {
    engine::LogCapture early;  // the empty sheets warn
    // This creates the constants while the sheets are still empty. They are not reset before the
    // load, so the later reads show that the same instance picks up the new rows.
    EXPECT_EQ(InitConstants::Instance().StartGold(), 0);
  }
  ASSERT_EQ(AssetManager::Instance().LoadAll(kFixtures), std::vector<std::string>{});
  const Entity_Init& init = AssetManager::Instance().Get<Entity_Init>();
  EXPECT_EQ(InitConstants::Instance().StartGold(), static_cast<int>(init.list[1].value.Get()));
  // Without this, a sheet value of 0 would match the early answer and prove nothing.
  EXPECT_NE(InitConstants::Instance().StartGold(), 0);
}

TEST_F(AssetManagerTest, GameDataLoadsWithoutAWord) {
  AssetManager& assets = AssetManager::Instance();
  engine::LogCapture capture;
  EXPECT_EQ(assets.LoadAll(std::string(CATTOWN_ASSETS) + "/sheets"), std::vector<std::string>{});
  EXPECT_EQ(capture.Lines(), std::vector<std::string>{});
}

TEST_F(AssetManagerTest, FindsRowsByIndexOrPosition) {
  AssetManager& assets = AssetManager::Instance();
  ASSERT_EQ(assets.LoadAll(kFixtures), std::vector<std::string>{});

  const Entity_Work::Param* extender = assets.Find<Entity_Work>(102);
  ASSERT_NE(extender, nullptr);
  EXPECT_EQ(extender->maxValue, 120);
  const Entity_Shop::Param* mole = assets.Find<Entity_Shop>(27);  // not at position 27
  ASSERT_NE(mole, nullptr);
  EXPECT_EQ(mole->productID.Get(), "cattown.mole");
  EXPECT_EQ(assets.Find<Entity_Work>(99), nullptr);
  EXPECT_EQ(assets.Find<Entity_Food>(0), nullptr);

  const Entity_Init::Param* last = assets.At<Entity_Init>(26);
  ASSERT_NE(last, nullptr);
  EXPECT_FLOAT_EQ(last->value, 3.0f);
  // Positions start at 0, so 27 rows end at 26 and the next one gives null.
  EXPECT_EQ(assets.At<Entity_Init>(27), nullptr);
}

TEST_F(AssetManagerTest, BrokenFolderReportsEveryFileAndKeepsTheLoadedSheets) {
  AssetManager& assets = AssetManager::Instance();
  ASSERT_EQ(assets.LoadAll(kFixtures), std::vector<std::string>{});
  const std::string broken = kFixtures + "/broken";

  // A second load over good sheets, whose rows must survive the errors.
  const std::vector<std::string> errors = assets.LoadAll(broken);

  auto has = [&](const std::string& line) {
    return std::find(errors.begin(), errors.end(), line) != errors.end();
  };
  EXPECT_TRUE(has("Entity_Work.csv:3: cost: a finite number expected, found \"cheap\""));
  // One misspelt heading gives two lines: the expected column is missing and the one found is
  // unknown.
  EXPECT_TRUE(has("Entity_Init.csv:1: value: a column expected at position 2, not found"));
  EXPECT_TRUE(has("Entity_Init.csv:1: valeu: no column of this name expected (position 2)"));
  EXPECT_TRUE(has("Entity_Equip.csv: the file expected in " + broken + ", not found"));
  // One line for the work sheet, two for the init sheet and one for each missing file make 20.
  EXPECT_EQ(errors.size(), 3u + 17u);  // and the 17 other sheets are missing
  EXPECT_EQ(assets.Get<Entity_Work>().list.size(), 24u);
}

}  // namespace
}  // namespace game
