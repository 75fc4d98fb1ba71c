/*
 * Checks the formulas behind production: what a workplace yields per level, how cats, night and a
 * booster raise it, and how a kitchen's material is summed from its suppliers. It then covers
 * abilities, which are gathered from equipment, cats' skills and collection sets into one table
 * that the yields, the offline time cap and the display texts draw on. Expected values come from
 * hand calculation or from combining simpler results of the same rules. Tests fill the player's
 * data or the stage directly, and where abilities are gathered they must ask for a recomputation
 * before reading the results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Localization.h"
#include "game/data/rules/ProductionRules.h"
#include "game/stage/CatUnit.h"
#include "game/stage/WorkPlace.h"
#include "tests/game/data/PlayerDataFixture.h"
#include "tests/support/StandInStage.h"

namespace game::testing {
namespace {

double Value(const BigNumber& number) {
  return static_cast<double>(number.Mantissa()) * std::pow(10.0, number.Exponent());
}

// Float arithmetic: equal to about six significant digits.
void ExpectNear(const BigNumber& actual, double expected, const std::string& what) {
  EXPECT_NEAR(Value(actual), expected, std::abs(expected) * 2e-5) << what << ": " << actual;
}

// Sets just the three fields the grade formula is tested with, so costs can be chosen that no
// sheet row has. The index still matters, because it decides which ability raises the row.
Entity_Work::Param WorkRow(int index, float cost, int costDigit) {
  Entity_Work::Param row;
  row.index = index;
  row.cost = cost;
  row.costDigit = costDigit;
  return row;
}

// Throws with the index instead of returning null, so a row missing from the fixture sheet ends
// the test with a clear message.
const Entity_Work::Param& SheetRow(int workIndex) {
  const Entity_Work::Param* row = AssetManager::Instance().Find<Entity_Work>(workIndex);
  if (!row) throw std::runtime_error("no workplace row " + std::to_string(workIndex));
  return *row;
}

class ProductionRulesTest : public PlayerDataTest {
 protected:
  void SetUp() override {
    PlayerDataTest::SetUp();
    world_ = std::make_unique<engine::World>();
    stage_ = &StandInStage::Install();
    manager = NewManager();
  }
  void TearDown() override {
    manager.reset();
    world_.reset();
    // Two tests load texts into this shared instance; without the reset they would still be there
    // for the next test.
    engine::Localization::ResetInstance();
    PlayerDataTest::TearDown();
  }

  // A workplace on the stage with its record in the player's list, manned when heart >= 0.
  WorkPlace& Place(int workIndex, int level, int materialIndex, int heart = -1,
                   float skill = 1.0f) {
    // The material index names the kitchen this workplace supplies, and a kitchen supplies itself
    // by naming its own index. The default heart of -1 means no cat, which is different from a cat
    // with affection 0.
    auto record = std::make_shared<WorkData>();
    record->id = static_cast<int>(manager->Data().works.size());
    record->workIndex = workIndex;
    record->level = level;
    record->materialIndex = materialIndex;
    manager->Data().works.push_back(record);
    auto work = std::make_unique<WorkPlace>();
    work->data = record;
    work->asset = &SheetRow(workIndex);
    if (heart >= 0) {
      auto cat = std::make_unique<CatUnit>();
      cat->heartLevel = heart;
      cat->skillFactor = skill;
      cat->work = work.get();
      work->unit = cat.get();
      stage_->GetUnits().push_back(std::move(cat));
    }
    stage_->GetWorkAll().push_back(std::move(work));
    return *stage_->GetWorkAll().back();
  }

  std::unique_ptr<engine::World> world_;
  StandInStage* stage_ = nullptr;
  std::unique_ptr<DataManager> manager;
};

// The rate depends on the size of the cost. Up to digit 4 it is 0.05 at every level; from digit 5
// it starts at 0.001 and climbs with the level until it stops at 0.05. The flat 400 is added last,
// so neither level nor ability raises it: 500 x 2.5937 x 1.2 is 1556.245, and 400 more gives
// 1956.245. A cost of 0 leaves just the 400.
TEST_F(ProductionRulesTest, GradeValueGrowsByATenthPerLevelFromItsBase) {
  // Fixture abilities: 10 raises workplace 0, 11 raises workplace 1; none raises 3.
  manager->Derived().abilityValues = {{10, 20.0f}};
  struct Case {
    int index;
    float cost;
    int costDigit;
    int level;
    bool withAbility;
    double expected;  // rate x cost x 10^costDigit x 1.1^level x ability + 400, by hand
  };
  // 1.1^10 = 2.5937425, 1.1^16 = 4.5949730, 1.1^25 = 10.8347059, 1.1^40 = 45.2592556.
  const std::vector<Case> cases = {
      {3, 2.0f, 4, 0, false, 1400},          // 0.05 x 20000 + 400
      {3, 2.0f, 4, 16, false, 4994.973},     // 1000 x 1.1^16: 0.05 at every level
      {3, 2.0f, 5, 0, false, 600},           // 0.001 x 200000 + 400
      {3, 2.0f, 5, 16, false, 23834.362},    // halfway: 0.0255 x 200000 x 1.1^16
      {3, 1.0f, 6, 40, false, 2263362.778},  // the rate stops at 0.05: 50000 x 1.1^40
      {3, 1.0f, 2, 10, false, 412.969},      // 5 x 1.1^10
      {3, 1.0f, 2, 25, false, 454.174},      // 5 x 1.1^25
      {0, 1.0f, 4, 10, true, 1956.245},      // 500 x 1.1^10 x 1.2
      {0, 1.0f, 4, 10, false, 1696.871},     // 500 x 1.1^10
      {1, 1.0f, 4, 10, true, 1696.871},      // its ability not granted
      {3, 0.0f, 2, 7, true, 400},
  };
  for (const Case& c : cases) {
    ExpectNear(manager->Production().GetWorkGradeValue(WorkRow(c.index, c.cost, c.costDigit),
                                                       c.level, c.withAbility),
               c.expected,
               "row " + std::to_string(c.index) + " digit " + std::to_string(c.costDigit) +
                   " level " + std::to_string(c.level));
  }
}

// Night counts if the caller asks for it and it is night; either one alone changes nothing. The
// booster needs no asking, and the two multiply: 1.5 x 2 gives 3.
TEST_F(ProductionRulesTest, RestEnergyIsRaisedByNightWhenAskedAndByTheBooster) {
  const Entity_Work::Param& cushion = SheetRow(2);
  // The plain grade, with abilities, is the yardstick for every row.
  const BigNumber grade = manager->Production().GetWorkGradeValue(cushion, 5, true);
  struct Case {
    bool askNight;
    bool isNight;
    bool booster;
    double factor;  // fixture: night 1.5, booster's maxValue 2
  };
  for (const Case& c :
       {Case{false, true, false, 1.0}, Case{true, false, false, 1.0}, Case{true, true, false, 1.5},
        Case{false, false, true, 2.0}, Case{true, true, true, 3.0}}) {
    // Takes the previous row's booster off the stage before this row decides whether to place one.
    stage_->GetWorkAll().clear();
    if (c.booster) Place(101, 1, -1);
    // In the fixture's day, tick 10 falls in the night and tick 3 in the daytime.
    manager->Data().tickCount = c.isNight ? 10 : 3;
    ExpectNear(manager->Production().GetWorkEnergyValue(cushion, 5, c.askNight),
               Value(grade) * c.factor,
               "night " + std::to_string(c.askNight) + std::to_string(c.isNight) + " booster " +
                   std::to_string(c.booster));
  }
}

// Without a cat the amount is zero, not the bare grade. Affection and skill multiply, so 10 % and
// a skill of 1.5 give 1.65 times the grade. Affection 9 lies beyond the table and reads its last
// row, 30 %.
TEST_F(ProductionRulesTest, MaterialIsTheGradeRaisedByAffectionAndSkill) {
  const Entity_Work::Param& board = SheetRow(1);
  const double grade = Value(manager->Production().GetWorkGradeValue(board, 3, true));
  EXPECT_TRUE(manager->Production().GetMaterialAmount(board, 3, nullptr).IsZero());
  struct Case {
    int heart;
    float skill;
    double factor;
  };
  // Fixture affection: level 2 gives 10 %, the last row (level 5) 30 %.
  for (const Case& c : {Case{0, 1.0f, 1.0}, Case{2, 1.5f, 1.1 * 1.5}, Case{9, 1.0f, 1.3}}) {
    CatUnit cat;
    cat.heartLevel = c.heart;
    cat.skillFactor = c.skill;
    ExpectNear(manager->Production().GetMaterialAmount(board, 3, &cat), grade * c.factor,
               "heart " + std::to_string(c.heart));
  }
}

// A workplace counts if it supplies this kitchen and has a cat. The kitchen's own yield and the
// manned board count; the level 9 board without a cat and the two that supply kitchen 7 do not.
// The high levels make a wrongly counted one stand out.
TEST_F(ProductionRulesTest, KitchenMaterialSumsItsMannedSuppliersAndItself) {
  const WorkPlace& kitchen = Place(0, 4, 0, 1);
  const WorkPlace& board = Place(1, 2, 0, 2, 1.2f);
  Place(1, 9, 0);     // no cat
  Place(4, 9, 7, 1);  // supplies another kitchen
  Place(7, 9, 7, 1);
  const double expected = Value(manager->Production().GetMaterialAmount(kitchen)) +
                          Value(manager->Production().GetMaterialAmount(board));
  ExpectNear(manager->Production().GetMaterialAmountAll(0), expected, "kitchen 0");
  // A kitchen that nothing supplies gets zero material.
  EXPECT_TRUE(manager->Production().GetMaterialAmountAll(17).IsZero());
}

// The row's value is multiplied by the factor of the level: 10 x 3 at level 3 and 10 x 26 at level
// 10. Level 0 gives the same as level 1, and a missing row gives 0 instead of failing.
TEST_F(ProductionRulesTest, AbilityValueReadsTheLevelFactorOfTheLevel) {
  const Entity_Ability::Param* skill = AssetManager::Instance().Find<Entity_Ability>(1);  // 10.0
  // Fixture level factors 1, 2, 3, 5, ... 26; level 0 reads the first.
  const std::map<int, float> expected = {{0, 10.0f}, {1, 10.0f}, {3, 30.0f}, {10, 260.0f}};
  for (const auto& [level, value] : expected) {
    EXPECT_FLOAT_EQ(ProductionRules::GetAbilityValue(skill, level), value) << level;
  }
  EXPECT_EQ(ProductionRules::GetAbilityValue(nullptr, 3), 0.0f);
}

// Values for the same ability add up across sources: the two items give 2 x 3 + 2 x 1 = 8 for
// ability 10, while the cat's second skill and set 3 give 10 + 10 = 20 for ability 9.
TEST_F(ProductionRulesTest, AbilitiesSumEquipmentSecondSkillsAndStartedSets) {
  auto equip = [&](int index, int level) {
    auto item = std::make_shared<EquipData>();
    item->index = index;
    item->level = level;
    manager->Data().equips.push_back(item);
  };
  equip(1, 3);   // ability 10: 2.0 x 3
  equip(5, 1);   // ability 10 again: 2.0 x 1
  equip(2, 0);   // not upgraded: nothing
  equip(99, 4);  // no such item: skipped
  auto cat = [&](SkillMap skills) {
    auto unit = std::make_shared<UnitData>();
    unit->skills = std::move(skills);
    manager->Data().units.push_back(unit);
  };
  cat({{1, 5}});          // a first skill only works at its workplace
  cat({{2, 1}, {9, 1}});  // second skill 9: 10.0
  using Members = std::vector<services::MaskedBool>;
  // One obtained member is enough to start a set, which then counts at level 1. A set with no
  // member obtained, or one unknown to the sheet, adds nothing.
  manager->Data().collection[1] = Members{false, true, false};          // ability 5 at 1: 5.0
  manager->Data().collection[2] = Members{false, false, false, false};  // nothing obtained
  manager->Data().collection[3] = Members{true, false, false};          // ability 9 at 1: 10.0
  manager->Data().collection[42] = Members{true};                       // no such set

  // Order matters inside this call: the offline cap is taken after the cats' skills are added but
  // before the sets are. The base of 120 minutes therefore becomes 132 and not 144, although the
  // factor asked for below is already 1.2.
  manager->Production().UpdateAbilityAll();

  EXPECT_EQ(manager->Derived().abilityValues,
            (std::map<int, float>{{5, 5.0f}, {9, 20.0f}, {10, 8.0f}}));
  // The set's 1005 bonus came after the cap was taken: only the cat's 10 % counts.
  EXPECT_EQ(manager->Derived().maxOfflineMinutes, 132);
  EXPECT_FLOAT_EQ(manager->Production().GetAbilityFactor(1005), 1.2f);
  EXPECT_FLOAT_EQ(manager->Production().GetAbilityFactor(1001), 1.05f);  // set 1's ability 5
  // A bonus that nobody grants reads as a factor of 1, so callers can multiply without checking
  // first.
  EXPECT_FLOAT_EQ(manager->Production().GetAbilityFactor(1002), 1.0f);

  // A recomputation starts over.
  manager->Data().equips.clear();
  // All three sources are emptied, so anything left in the table would have to come from the
  // earlier run.
  manager->Data().units.clear();
  manager->Data().collection.clear();
  manager->Production().UpdateAbilityAll();
  EXPECT_TRUE(manager->Derived().abilityValues.empty());
}

// The percentage applies to the base before the extender's minutes are added: 120 x 1.1 + 120 =
// 252, where the other order would give 264. The collection set alone leaves the cap at 120.
TEST_F(ProductionRulesTest, OfflineCapGrowsWithOfflineAbilitiesAndTheExtender) {
  struct Case {
    bool catSkill;  // a second skill of 10 % more offline time
    bool bookSet;   // the same bonus from the collection book
    bool extender;  // workplace 102 built: 120 more minutes
    int expected;   // on the fixture's 120 base minutes
  };
  for (const Case& c : {Case{false, false, false, 120}, Case{false, true, false, 120},
                        Case{true, false, false, 132}, Case{true, true, true, 252},
                        Case{false, false, true, 240}}) {
    manager->Data().units.clear();
    manager->Data().collection.clear();
    manager->Data().works.clear();
    if (c.catSkill) {
      auto unit = std::make_shared<UnitData>();
      // The bonus has to be the second skill, so an unrelated skill is put in front of it.
      unit->skills = {{1, 1}, {9, 1}};
      manager->Data().units.push_back(unit);
    }
    if (c.bookSet) manager->Data().collection[3] = {true, false, false};
    if (c.extender) {
      auto extender = std::make_shared<WorkData>();
      // The extender is found through the player's record; it needs no workplace on the stage.
      extender->workIndex = 102;
      manager->Data().works.push_back(extender);
    }
    manager->Production().UpdateAbilityAll();
    EXPECT_EQ(manager->Derived().maxOfflineMinutes, c.expected)
        << c.catSkill << c.bookSet << c.extender;
  }
}

// The ability's type picks the sentence, {0} takes the name of what is raised and {1} the value,
// with the caller's prefix directly before it. Skills show a factor and the others a percentage:
// 10 x 2 at level 2 becomes x1.2, and 2 x 3 at level 3 becomes +6%. An unknown ability gives an
// empty text.
TEST_F(ProductionRulesTest, AbilityTextNamesWhatItRaisesByType) {
  const fs::path lang = dir_ / "lang";
  fs::create_directories(lang);
  std::ofstream(lang / "en.csv") << "key,text\n"
                                    "work_name_1,Board\n"
                                    "work_name_4,Pot\n"
                                    "food_name_food_01,Rice\n"
                                    "ability_type_101,{0} cats {1}\n"
                                    "ability_type_3,{0} sells {1}\n"
                                    "ability_type_1,{0} yields {1}\n"
                                    "ability_bonus_1005,Away time {0}\n";
  ASSERT_TRUE(engine::Localization::Instance().LoadFolder(lang));
  struct Case {
    int ability;
    int level;
    std::string expected;
  };
  for (const Case& c : {
           Case{1, 2, "Board cats ~x1.2"},  // skill: the factor 1 + 20 %
           Case{3, 1, "Pot cats ~x1.08"},
           Case{13, 4, "Rice sells ~+5%"},    // food 1's price
           Case{11, 3, "Board yields ~+6%"},  // workplace grade
           Case{9, 1, "Away time ~+10%"},     // any other type: by subIndex
           Case{999, 1, ""},
       }) {
    EXPECT_EQ(manager->Production().GetAbilityTxt(c.ability, c.level, "~"), c.expected)
        << c.ability;
  }
}

// Runs on the shipped sheets and texts instead of the fixture's, so an ability added to the sheet
// without its texts fails here.
TEST_F(ProductionRulesTest, EveryShippedAbilityHasItsTexts) {
  ASSERT_EQ(AssetManager::Instance().LoadAll(std::string(CATTOWN_ASSETS) + "/sheets"),
            std::vector<std::string>{});
  ASSERT_TRUE(engine::Localization::Instance().LoadFolder(std::string(CATTOWN_ASSETS) + "/lang"));
  // Started after loading, so it holds what the lookups themselves log. The log is checked besides
  // the returned text because a missing key is reported there.
  engine::LogCapture capture;
  for (const Entity_Ability::Param& row : AssetManager::Instance().Get<Entity_Ability>().list) {
    EXPECT_FALSE(manager->Production().GetAbilityTxt(row.index, 1, "").empty()) << row.index;
  }
  EXPECT_FALSE(capture.Contains("no text for key"));
}

}  // namespace
}  // namespace game::testing
