/*
 * Runs the cat and equipment rules against a loaded DataManager and checks both the records in
 * memory and what reaches the save file. Chance is scripted: a test pushes integers in the order
 * the rule will consume them, calls the rule, and often checks that none are left, so a changed
 * draw order or an extra draw shows up as a failure. Several tests replace a data table through
 * AssetManager or edit live records directly before the call. The fixture's helpers turn records
 * and saved JSON into values that compare in one expectation.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/data/rules/UnitRules.h"
#include "game/shell/UIManager.h"
#include "game/shell/WindowFactories.h"
#include "game/stage/CatUnit.h"
#include "game/stage/WorkPlace.h"
#include "services/random/ScriptedRandom.h"
#include "tests/game/data/PlayerDataFixture.h"
#include "tests/game/shell/FakeWindows.h"

namespace game::testing {
namespace {

using Skills = std::vector<std::pair<int, int>>;

// The shared DataManager on the test's save file (the cloud upload reaches the shared one),
// loaded, with every draw scripted from here on.
class UnitRulesTest : public PlayerDataTest {
 protected:
  void SetUp() override {
    // The order matters: the fake windows are registered on a reset UIManager, and the data folder
    // points at the test's directory before LoadGameData reads from it.
    PlayerDataTest::SetUp();
    UIManager::ResetInstance();
    RegisterFakeWindows();
    engine::Application::SetDataFolder(dir_);
    manager = &DataManager::Instance();
    manager->LoadGameData();
    // Installed after the load, so draws made while loading cannot use up scripted numbers. The
    // fixture keeps its own shared pointer, which lets a test push more numbers while the rules
    // draw from the same source.
    random = std::make_shared<services::ScriptedRandom>();
    services::Random::SetCurrent(random);
  }
  void TearDown() override {
    UIManager::ResetInstance();
    WindowFactories::Clear();
    PlayerDataTest::TearDown();
  }

  // Keeps the stored order, so comparing the result also checks which skill is first. That
  // position matters because CalculateUnitSkill is expected to use only the first one.
  static Skills SkillsOf(const UnitData& unit) {
    Skills skills;
    for (const auto& [ability, level] : unit.skills) skills.emplace_back(ability, level.Get());
    return skills;
  }
  // Reads the value back from the file, not from the manager, so an unsaved change stays invisible
  // here. A missing key gives a null JSON value, which the loop in SavedEquip treats as an empty
  // list.
  nlohmann::json Saved(SavedValue value) const {
    return OpenFile().LoadJson(PlayerStore::KeyOf(value)).value_or(nlohmann::json());
  }
  // Searches by the item's index field, because the position in the saved list need not match it.
  // When nothing matches, the result is null JSON and a comparison with a number fails.
  nlohmann::json SavedEquip(int index) const {
    for (const auto& item : Saved(SavedValue::Equips)) {
      if (item["index"] == index) return item;
    }
    return {};
  }
  // Hands out the manager's live record, so assigning to it changes the state the rules see,
  // without saving or sorting anything. An unknown index throws, which ends the test at once.
  EquipData& Equip(int index) const {
    for (const auto& equip : manager->Data().equips) {
      if (equip->index == index) return *equip;
    }
    throw std::runtime_error("no equipment record " + std::to_string(index));
  }

  engine::World world;
  DataManager* manager = nullptr;
  std::shared_ptr<services::ScriptedRandom> random;
};

std::tuple<int, int, int> Tuple(const HeartLevel& heart) {
  return {heart.level, heart.progress, heart.need};
}

TEST_F(UnitRulesTest, HeartLevelWalksTheRowsAndStaysOnTheLast) {
  Entity_UnitHeart hearts;
  for (int exp : {10, 20, 30}) {
    Entity_UnitHeart::Param row;
    row.exp = exp;
    hearts.list.push_back(row);
  }
  AssetManager::Instance().Set(hearts);

  struct Case {
    int points;
    std::tuple<int, int, int> expected;  // level, progress, need
  };
  // Each row holds the cost of one level, not a running total. For 35 points: 10 pay for the first
  // level and 20 for the second, leaving 5 of the 30 the third needs, hence level 2, progress 5.
  // 60 points pay for all three rows, and 75 leave 15 over.
  for (const Case& c : {Case{0, {0, 0, 10}}, Case{9, {0, 9, 10}}, Case{10, {1, 0, 20}},
                        Case{35, {2, 5, 30}}, Case{59, {2, 29, 30}},
                        // Past the last row: the level after it, nothing more to gather.
                        Case{60, {3, 0, 0}}, Case{75, {3, 15, 0}}}) {
    EXPECT_EQ(Tuple(manager->Unit().GetUnitHeartLevel(c.points)), c.expected) << c.points;
  }
  // The overload for a cat must agree with the one for plain points, using the cat's own
  // heartPoints.
  UnitData cat;
  cat.heartPoints = 35;
  EXPECT_EQ(Tuple(manager->Unit().GetUnitHeartLevel(cat)), std::make_tuple(2, 5, 30));
}

TEST_F(UnitRulesTest, AHeartLevelPastTheTableUsesTheLastRow) {
  Entity_UnitHeart hearts;
  for (int level : {1, 2, 3}) {
    Entity_UnitHeart::Param row;
    row.level = level;
    row.materialUp = level * 10;
    hearts.list.push_back(row);
  }
  AssetManager::Instance().Set(hearts);
  ASSERT_NE(manager->Unit().GetUnitHeartRow(2), nullptr);
  EXPECT_EQ(manager->Unit().GetUnitHeartRow(2)->materialUp, 20);
  ASSERT_NE(manager->Unit().GetUnitHeartRow(4), nullptr);
  EXPECT_EQ(manager->Unit().GetUnitHeartRow(4)->materialUp, 30);
  // With no rows there is no last one to fall back on, so callers must be ready for null.
  AssetManager::Instance().Set(Entity_UnitHeart{});
  EXPECT_EQ(manager->Unit().GetUnitHeartRow(1), nullptr);
}

TEST_F(UnitRulesTest, FirstSkillLevelFollowsTheRoll) {
  // Skills of type 101 that are not event skills: 1, 2, 3, 4.
  struct Case {
    int pick;
    int roll;
    std::pair<int, int> skill;
  };
  // The cases pin both sides of each boundary: rolls up to 400 give level 1, 401 to 700 level 2,
  // 701 to 900 level 3, 901 to 980 level 4, and 981 upwards level 5.
  for (const Case& c :
       {Case{0, 0, {1, 1}}, Case{1, 400, {2, 1}}, Case{2, 401, {3, 2}}, Case{3, 700, {4, 2}},
        Case{0, 701, {1, 3}}, Case{0, 900, {1, 3}}, Case{0, 901, {1, 4}}, Case{0, 980, {1, 4}},
        Case{0, 981, {1, 5}}, Case{0, 999, {1, 5}}}) {
    UnitData cat;
    // A skill from before the reset: the exact comparison below fails if ResetSkill appends
    // instead of replacing the list.
    cat.skills.emplace_back(9, 1);
    // Three draws per reset: the pick in the pool, the level roll, and the roll for a second
    // skill, where 0 is too low to give one.
    random->PushInts({c.pick, c.roll, 0});
    manager->Unit().ResetSkill(cat);
    EXPECT_EQ(SkillsOf(cat), Skills{c.skill}) << c.roll;
  }
  EXPECT_EQ(random->IntsLeft(), 0u);
}

TEST_F(UnitRulesTest, SecondSkillComesAboveEightHundredFromTheSecondPool) {
  struct Case {
    std::vector<int> draws;
    // Four draws when a second skill comes: first pick, level roll, second-skill roll, second
    // pick. A roll of 800 stops after the third, so that case scripts only three. In the first
    // case, pick 4 exceeds the four-entry first pool and becomes skill 4.
    Skills skills;
  };
  // A pick past the pool is clamped to its last entry: the event skill 14 is not in the pool.
  for (const Case& c : {Case{{4, 0, 801, 4}, {{4, 1}, {9, 1}}},
                        Case{{0, 0, 999, 0}, {{1, 1}, {5, 1}}}, Case{{0, 0, 800}, {{1, 1}}}}) {
    UnitData cat;
    for (int draw : c.draws) random->PushInts({draw});
    manager->Unit().ResetSkill(cat);
    EXPECT_EQ(SkillsOf(cat), c.skills);
    EXPECT_EQ(random->IntsLeft(), 0u);
  }
}

TEST_F(UnitRulesTest, RedrawnSkillsDropTheBonusOfALostSecondSkill) {
  auto cat = manager->Unit().AddUnitData(3, -1, true);
  cat->skills.emplace_back(9, 1);  // offline minutes
  // The skill was appended directly to the record, so the ability totals must be rebuilt before
  // the assertion. Without that starting bonus, the final check would pass even if ResetSkill
  // never updated anything.
  manager->Production().UpdateAbilityAll();
  ASSERT_TRUE(manager->Derived().abilityValues.count(9));

  random->PushInts({0, 0, 0});  // no second skill this time
  manager->Unit().ResetSkill(*cat);
  EXPECT_FALSE(manager->Derived().abilityValues.count(9));
}

TEST_F(UnitRulesTest, NewCatsTakeTheirPlaceSkillsAndAreSaved) {
  const auto first = manager->Unit().AddUnitData(4, 0, true);
  // Pick 2 is skill 3, roll 950 makes it level 4, 801 allows a second skill, and pick 4 is skill
  // 9. The first cat was added with true as the last argument, which gives the fixed skill 1 at
  // level 2 without drawing.
  random->PushInts({2, 950, 801, 4});
  const auto second = manager->Unit().AddUnitData(7, 3, false);
  manager->Unit().AddHeartPoints(*second, 25);

  EXPECT_EQ(random->IntsLeft(), 0u);  // the first cat drew nothing
  EXPECT_EQ(SkillsOf(*first), (Skills{{1, 2}}));
  EXPECT_EQ(SkillsOf(*second), (Skills{{3, 4}, {9, 1}}));
  EXPECT_TRUE(
      manager->Derived().abilityValues.count(9));  // the new cat's second skill already counts
  ASSERT_EQ(manager->Data().units.size(), 2u);
  EXPECT_EQ(manager->Data().units[1], second);

  const nlohmann::json saved = Saved(SavedValue::Units);
  ASSERT_EQ(saved.size(), 2u);
  struct Expected {
    int index, catType, workId;
  };
  for (const Expected& e : {Expected{0, 4, 0}, Expected{1, 7, 3}}) {
    UnitData unit;
    from_json(saved[static_cast<std::size_t>(e.index)], unit);
    EXPECT_EQ(unit.index, e.index);
    EXPECT_EQ(unit.catType, e.catType);
    EXPECT_EQ(unit.workId, e.workId);
    EXPECT_EQ(unit.wallIndex, 1);
    EXPECT_EQ(unit.floorIndex, 0);
  }
  UnitData savedSecond;
  from_json(saved[1], savedSecond);
  EXPECT_EQ(SkillsOf(savedSecond), (Skills{{3, 4}, {9, 1}}));
  EXPECT_EQ(savedSecond.heartPoints, 25);
}

TEST_F(UnitRulesTest, RandomBreedNeverRepeatsThePreviousOne) {
  // 27 breeds, 0 to 26.
  struct Case {
    int previous, draw, breed;
  };
  // A draw equal to the previous breed moves on by one instead of drawing again, so one number per
  // call is enough. 5 after 5 becomes 6, and 26 after 26 wraps round to 0. A previous value of -1
  // excludes nothing.
  for (const Case& c :
       {Case{-1, 5, 5}, Case{-1, 0, 0}, Case{3, 7, 7}, Case{5, 5, 6}, Case{26, 26, 0}}) {
    random->PushInts({c.draw});
    EXPECT_EQ(manager->Unit().GetRandomCatType(c.previous), c.breed) << c.previous << " " << c.draw;
  }
}

TEST_F(UnitRulesTest, ChangingACatPaysThenRedrawsBreedSkillsAndSlots) {
  auto record = manager->Unit().AddUnitData(5, -1, true);
  record->equipSlots = {1, 3, 5};
  CatUnit cat;
  cat.data = record;
  // A value no result here would produce, so the later 1.0 proves that the change recalculated the
  // factor.
  cat.skillFactor = 3.0f;

  // Not enough gems for the price (100): nothing changes and nothing is drawn.
  manager->Data().gem = 99;
  // The price must be checked before anything is drawn or cleared; one gem short leaves the breed,
  // slots and gems as they were and opens no window.
  manager->Unit().ChangeNewUnit(cat);
  EXPECT_EQ(manager->Data().gem, 99);
  EXPECT_EQ(record->catType, 5);
  EXPECT_EQ(record->equipSlots, (std::array<int, 3>{1, 3, 5}));
  EXPECT_FALSE(UIManager::Instance().IsOpen(UIId::ShowCat));

  manager->Data().gem = 130;
  random->PushInts({5, 1, 950, 801, 0});  // breed 5 again, so 6; skill 2 at level 4; skill 5
  manager->Unit().ChangeNewUnit(cat);
  EXPECT_EQ(random->IntsLeft(), 0u);
  EXPECT_EQ(manager->Data().gem, 30);
  EXPECT_EQ(record->catType, 6);
  EXPECT_EQ(SkillsOf(*record), (Skills{{2, 4}, {5, 1}}));
  EXPECT_EQ(record->equipSlots, (std::array<int, 3>{0, 0, 0}));
  EXPECT_FLOAT_EQ(cat.skillFactor, 1.0f);  // no workplace
  EXPECT_TRUE(UIManager::Instance().IsOpen(UIId::ShowCat));

  UnitData saved;
  from_json(Saved(SavedValue::Units)[0], saved);
  EXPECT_EQ(saved.catType, 6);
  EXPECT_EQ(saved.equipSlots, (std::array<int, 3>{0, 0, 0}));
}

TEST_F(UnitRulesTest, ChangingACatWithoutAPriceDoesNothing) {
  AssetManager::Instance().Set(Entity_Shop{});
  auto record = manager->Unit().AddUnitData(5, -1, true);
  manager->Data().gem = 80;
  CatUnit cat;
  cat.data = record;

  engine::LogCapture capture;
  manager->Unit().ChangeNewUnit(cat);
  EXPECT_EQ(record->catType, 5);
  EXPECT_EQ(manager->Data().gem, 80);
  EXPECT_TRUE(capture.Contains("Entity_Shop has no row 1"));
}

TEST_F(UnitRulesTest, FirstSkillRaisesProductionOnlyAtItsOwnWorkplace) {
  // Skill 1 (10 per level factor) belongs to workplace 1; level 2 reads factor 2: +20 %.
  const auto board = std::make_shared<WorkData>();
  // The id differs from the workIndex on purpose: the saved-workplace case must find this record
  // by workId 4 and then compare the skill with workplace 1.
  board->id = 4;
  board->workIndex = 1;
  manager->Data().works.push_back(board);
  const Entity_Work::Param* boardRow = AssetManager::Instance().Find<Entity_Work>(1);
  const Entity_Work::Param* kitchenRow = AssetManager::Instance().Find<Entity_Work>(0);

  struct Case {
    const char* what;
    Skills skills;
    const Entity_Work::Param* work;  // none: the saved workplace
    int workId;
    float factor;
  };
  for (const Case& c :
       {Case{"own workplace", {{1, 2}, {9, 1}}, boardRow, -1, 1.2f},
        Case{"saved workplace", {{1, 2}}, nullptr, 4, 1.2f},
        Case{"other workplace", {{1, 2}}, kitchenRow, -1, 1.0f},
        Case{"second skill only counts first", {{2, 2}, {1, 5}}, boardRow, -1, 1.0f},
        Case{"no skill", {}, boardRow, -1, 1.0f},
        Case{"unknown skill", {{99, 2}}, boardRow, -1, 1.0f},
        Case{"no workplace", {{1, 2}}, nullptr, -1, 1.0f}}) {
    WorkPlace work;
    work.asset = c.work;
    CatUnit cat;
    cat.data = std::make_shared<UnitData>();
    cat.data->workId = c.workId;
    for (const auto& [ability, level] : c.skills) cat.data->skills.emplace_back(ability, level);
    // Without a live workplace the rule falls back on the cat's saved workId, and -1 there means
    // it has none.
    cat.work = c.work ? &work : nullptr;
    // Starting away from 1.0 makes the cases without a bonus prove that the factor is written, not
    // merely left alone.
    cat.skillFactor = 3.0f;
    manager->Unit().CalculateUnitSkill(cat);
    EXPECT_FLOAT_EQ(cat.skillFactor, c.factor) << c.what;
  }
}

TEST_F(UnitRulesTest, UpgradeSpendsLevelTimesTenPlusTenPiecesUpToLevelTen) {
  struct Need {
    int level, need;
  };
  for (const Need& n : {Need{0, 10}, Need{1, 20}, Need{9, 100}, Need{10, 0}, Need{11, 0}}) {
    EXPECT_EQ(UnitRules::GetEquipUpgradeNeed(n.level), n.need) << n.level;
  }

  struct Case {
    int level, pieces;
    bool upgraded;
    int levelAfter, piecesAfter;
  };
  // At level 3 the need is 3 * 10 + 10 = 40, so 45 pieces give level 4 and leave 5. At level 10
  // the need is 0, which means no further upgrade, not a free one: 500 pieces stay untouched.
  for (const Case& c :
       {Case{0, 10, true, 1, 0}, Case{0, 9, false, 0, 9}, Case{3, 45, true, 4, 5},
        Case{9, 100, true, 10, 0}, Case{9, 99, false, 9, 99}, Case{10, 500, false, 10, 500}}) {
    EquipData& item = Equip(1);
    item.level = c.level;
    item.pieces = c.pieces;
    // Puts the case's starting values in the file first, so a refused upgrade can be compared with
    // the file too. After a successful one, the new values can only come from UpgradeEquip's own
    // save.
    manager->Store().Save(SavedValue::Equips);
    EXPECT_EQ(manager->Unit().UpgradeEquip(item), c.upgraded) << c.level << " " << c.pieces;
    EXPECT_EQ(item.level, c.levelAfter);
    EXPECT_EQ(item.pieces, c.piecesAfter);
    EXPECT_EQ(SavedEquip(1)["level"], c.levelAfter);
    EXPECT_EQ(SavedEquip(1)["pieces"], c.piecesAfter);
  }
}

TEST_F(UnitRulesTest, SlotsStoreTheItemAndNameItsIcon) {
  auto cat = manager->Unit().AddUnitData(0, -1, true);
  manager->Unit().SetEquipSlot(*cat, 0, 2);
  // The item number is stored without being looked up; only the slot number is checked. The
  // unknown item surfaces later, when its icon name is asked for.
  manager->Unit().SetEquipSlot(*cat, 2, 99);  // no such item
  {
    engine::LogCapture capture;
    manager->Unit().SetEquipSlot(*cat, 3, 1);
    EXPECT_TRUE(capture.Contains("slot 3 is not 0 to 2"));
  }
  EXPECT_EQ(cat->equipSlots, (std::array<int, 3>{2, 0, 99}));
  UnitData saved;
  from_json(Saved(SavedValue::Units)[0], saved);
  EXPECT_EQ(saved.equipSlots, (std::array<int, 3>{2, 0, 99}));

  EXPECT_EQ(manager->Unit().GetEquipIconSprName(*cat, 0), "hat_chef");
  EXPECT_EQ(manager->Unit().GetEquipIconSprName(*cat, 1), "equip_slot_empty_1");
  EXPECT_EQ(manager->Unit().GetEquipIconSprName(*cat, 2), "equip_slot_unknown_2");

  manager->Unit().SetEquipSlot(*cat, 0, 0);  // taken off
  EXPECT_EQ(manager->Unit().GetEquipIconSprName(*cat, 0), "equip_slot_empty_0");
}

TEST_F(UnitRulesTest, LookupsGiveNoneOutsideTheirLists) {
  const EquipList& all = manager->Unit().GetEquipList();
  ASSERT_EQ(all.size(), 7u);  // every item but the empty one
  // The list is handed out by reference, not copied, so it is the same object as the manager's
  // data.
  EXPECT_EQ(&all, &manager->Data().equips);
  EXPECT_EQ(manager->Unit().GetEquipAt(0), all[0]);
  EXPECT_EQ(manager->Unit().GetEquipAt(7), nullptr);

  // Kind 1, the skins: items 3 and 4.
  ASSERT_NE(manager->Unit().GetEquipOfKind(1, 1), nullptr);
  // Kind 1 holds two items, so position 2 is just past its end; the next line asks for a kind
  // beyond the known ones. Both give null instead of reading out of range.
  EXPECT_EQ(manager->Unit().GetEquipOfKind(1, 2), nullptr);
  EXPECT_EQ(manager->Unit().GetEquipOfKind(3, 0), nullptr);

  const auto& rows = AssetManager::Instance().Get<Entity_Equip>().list;
  EXPECT_EQ(manager->Unit().GetEquipData(rows[4])->index, 4);
  EXPECT_EQ(manager->Unit().GetEquipData(rows[0]), nullptr);  // the empty slot has no record
}

TEST_F(UnitRulesTest, PiecesAreSavedOnlyWhenAsked) {
  const auto& row = *AssetManager::Instance().Find<Entity_Equip>(2);
  EXPECT_EQ(&manager->Unit().AddEquipPieces(Equip(2), row, 4, false), &Equip(2));
  // Memory already holds 4 pieces here while the file still has 0. The saving call then writes the
  // total of 7, not just its own 3.
  EXPECT_EQ(SavedEquip(2)["pieces"], 0);
  manager->Unit().AddEquipPieces(Equip(2), row, 3, true);
  EXPECT_EQ(Equip(2).pieces, 7);
  EXPECT_EQ(SavedEquip(2)["pieces"], 7);
}

TEST_F(UnitRulesTest, DrawsListEachDrawAndSaveTheItems) {
  Equip(3).pieces = 40;  // the skin list puts item 3 first until item 4 passes it
  Equip(3).level = 0;
  Equip(4).level = 0;
  random->PushInts({3, 2, 3, 3, 2, 1});  // item 4 twice (2 and 3 pieces), then item 3 (1)
  // Each draw consumes two numbers, the pick and the pieces; pick 3 is item 4 and pick 2 is item
  // 3.
  const EquipDraws draws = manager->Unit().AddNewRndEquip(3, 0);

  EXPECT_EQ(draws.pieces, (std::vector<int>{2, 3, 1}));
  ASSERT_EQ(draws.before.size(), 3u);
  EXPECT_EQ(draws.before[0].index, 4);
  EXPECT_EQ(draws.before[0].pieces, 0);
  EXPECT_EQ(draws.before[1].pieces, 2);
  EXPECT_EQ(draws.before[2].pieces, 40);
  ASSERT_EQ(draws.after.size(), 3u);
  // The entries in after share the live record, so both draws of item 4 show the final 5 pieces.
  // The entries in before are copies taken ahead of each draw, which is why they read 0 and then
  // 2.
  EXPECT_EQ(draws.after[0], draws.after[1]);
  EXPECT_EQ(draws.after[0]->pieces, 5);
  EXPECT_EQ(draws.after[2]->pieces, 41);
  EXPECT_EQ(SavedEquip(4)["pieces"], 5);
  EXPECT_EQ(SavedEquip(3)["pieces"], 41);
  EXPECT_EQ(manager->Unit().GetEquipOfKind(1, 0)->index, 3);

  // Five more pieces lift item 4 over item 3 once it gains a level.
  Equip(4).level = 1;
  random->PushInts({3, 1});
  // Item 4 now has level 1, which outranks the 41 pieces of item 3 at level 0. The level was set
  // straight on the record, and the order is read after this draw.
  manager->Unit().AddNewRndEquip(1, 0);
  EXPECT_EQ(manager->Unit().GetEquipOfKind(1, 0)->index, 4);
}

TEST_F(UnitRulesTest, DrawsSkipMaxedItemsUntilAllAreMaxed) {
  for (int index : {1, 2, 3, 4, 5}) Equip(index).level = 10;
  random->PushInts({4, 1});  // one item left in the pool: a pick past it is clamped
  EXPECT_EQ(manager->Unit().AddNewRndEquip(1, 0).after.at(0)->index, 6);

  Equip(6).level = 10;
  // With every item maxed the pool is items 1 to 6 again, so pick 2 is item 3. It still gains the
  // 3 pieces but stays at level 10. Pick 9 below is clamped to item 6, which shows that item 7 is
  // left out.
  random->PushInts({2, 3});  // all maxed: the whole pool, still without the event item 7
  const EquipDraws draws = manager->Unit().AddNewRndEquip(1, 0);
  EXPECT_EQ(draws.after.at(0)->index, 3);
  EXPECT_EQ(draws.after.at(0)->pieces, 3);
  EXPECT_EQ(draws.after.at(0)->level, 10);
  random->PushInts({9, 1});
  EXPECT_EQ(manager->Unit().AddNewRndEquip(1, 0).after.at(0)->index, 6);
}

TEST_F(UnitRulesTest, FixedDrawsGiveTheirItemAndAMissingOneIsSkipped) {
  // A given item number bypasses the random source: two draws at a fixed 3 pieces each add up to
  // 6.
  const EquipDraws fixed = manager->Unit().AddNewRndEquip(2, 4);
  EXPECT_EQ(fixed.pieces, (std::vector<int>{3, 3}));
  EXPECT_EQ(Equip(4).pieces, 6);
  EXPECT_EQ(SavedEquip(4)["pieces"], 6);
  EXPECT_EQ(random->IntsLeft(), 0u);

  engine::LogCapture capture;
  const EquipDraws missing = manager->Unit().AddNewRndEquip(2, 99);
  EXPECT_TRUE(missing.pieces.empty());
  EXPECT_TRUE(missing.after.empty());
  EXPECT_TRUE(capture.Contains("Equipment draw of item 99: no such equipment item"));
}

TEST_F(UnitRulesTest, RandomDrawsHandOneToThreePieces) {
  // A fixed seed keeps the run repeatable. Comparing the whole set checks both that no count falls
  // outside 1 to 3 and that each of them turns up within 60 draws.
  services::Random::SetCurrent(std::make_shared<services::SeededRandom>(11));
  const EquipDraws draws = manager->Unit().AddNewRndEquip(60, 0);  // pieces from 1 up to 4
  const std::set<int> seen(draws.pieces.begin(), draws.pieces.end());
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST_F(UnitRulesTest, KindListsSortByLevelThenPiecesLargestFirst) {
  auto item = [](int index, int level, int pieces) {
    auto equip = std::make_shared<EquipData>();
    equip->index = index;
    equip->level = level;
    equip->pieces = pieces;
    return equip;
  };
  // One level outweighs 99998 pieces.
  manager->Derived().equipsByKind[0] = {item(1, 0, 5), item(2, 0, 99998), item(3, 1, 0),
                                        item(4, 0, 7)};
  // A second kind, listed in the wrong order, shows that the sort does not stop at the first list.
  manager->Derived().equipsByKind[2] = {item(5, 0, 0), item(6, 10, 0)};

  manager->Unit().SortEquipDictionary();

  auto indexes = [](const EquipList& list) {
    std::vector<int> out;
    for (const auto& e : list) out.push_back(e->index);
    return out;
  };
  EXPECT_EQ(indexes(manager->Derived().equipsByKind[0]), (std::vector<int>{3, 2, 4, 1}));
  EXPECT_EQ(indexes(manager->Derived().equipsByKind[2]), (std::vector<int>{6, 5}));
}

}  // namespace
}  // namespace game::testing
