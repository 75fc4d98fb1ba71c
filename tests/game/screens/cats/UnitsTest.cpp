/*
 * Runs the two cat list windows against a live stage: the list with a selected cat at its head,
 * and the list of worn items. A test hires cats, opens a window and steps some frames, then clicks
 * children of a row or of the head by their index constants. Results are read back from the cats'
 * records, the popups or the windows that opened. The windows are reused between openings, so a
 * reference from the first opening still shows the state after a later one.
 */
#include "game/screens/cats/UI_Units.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/UiSprite.h"
#include "game/screens/cats/CatRowParts.h"
#include "game/screens/cats/UI_EquipInven.h"
#include "game/screens/cats/UI_UnitsEquip.h"
#include "game/shell/ButtonHelper.h"
#include "tests/game/screens/cats/CatListsFixture.h"

namespace game::testing {
namespace {

class UnitsTest : public CatListsTest {
 protected:
  // Two frames run before the window is handed back, so rows and head are read after the opening
  // has been worked through.
  UI_Units& Open(CatUnit& cat) {
    Windows().OpenUnits(cat);
    Step(2);
    return Window<UI_Units>(UIId::Units);
  }
  // Rows and skill badges both carry their number in a ButtonHelper: the stage index for a row,
  // the ability for a badge. A missing row or helper gives -100, which matches none of the numbers
  // expected here.
  static int IdOf(const engine::Node* row) {
    const auto* helper = row ? row->GetComponent<ButtonHelper>() : nullptr;
    return helper ? helper->id : -100;
  }
  static std::string HeadName(const UI_Units& units) {
    return TextOf(Must(units.headPanel()).GetChild(UI_Units::kHeadName));
  }
};

// Row numbers skip the selected cat but the ids stay stage indices. With cats 0, 1 and 2 and cat 0
// selected the rows carry 1 and 2; once cat 2 is selected they carry 0 and 1.
TEST_F(UnitsTest, TheListShowsEveryCatButTheSelectedOneInStageOrder) {
  CatUnit& first = FirstCat();
  UI_Units& units = Open(first);
  // One cat: nothing listed, the head still shows it.
  EXPECT_EQ(units.maxCount(), 0);
  EXPECT_EQ(units.RowShowing(0), nullptr);
  EXPECT_EQ(HeadName(units), Text(CatRowParts::kDefaultNameKey));
  Windows().CloseUI(UIId::Units);

  Hire(1);
  Hire(4);
  first.data->name = "Mochi";
  Open(first);
  EXPECT_EQ(units.maxCount(), 2);
  EXPECT_EQ(HeadName(units), "Mochi");
  EXPECT_EQ(IdOf(units.RowShowing(0)), 1);
  EXPECT_EQ(IdOf(units.RowShowing(1)), 2);
  EXPECT_EQ(units.RowShowing(2), nullptr);

  // Selecting the last cat puts the first one back in the list at its own place.
  Click(Must(units.RowShowing(1)).GetChild(UI_Units::kSelect));
  Step(2);
  EXPECT_EQ(units.targetUnit(), &Cat(2));
  EXPECT_EQ(units.targetUnitIndex(), 2);
  EXPECT_EQ(IdOf(units.RowShowing(0)), 0);
  EXPECT_EQ(IdOf(units.RowShowing(1)), 1);
  EXPECT_EQ(TextOf(Must(units.RowShowing(0)).GetChild(UI_Units::kName)), "Mochi");
}

TEST_F(UnitsTest, ASwapTradesEverythingButTheWorkplaceAndSurvivesTheWindowClosing) {
  CatUnit& first = FirstCat();
  CatUnit& second = Hire(1);
  // The records are remembered apart from the cats, so that after the swap it can be told which
  // cat holds which.
  const auto firstRecord = first.data;
  const auto secondRecord = second.data;
  // The numbers are copied before the swap because it changes workId inside the records: the
  // record that moves to the second cat must then carry the second cat's workplace.
  const int firstWork = firstRecord->workId;
  const int secondWork = secondRecord->workId;
  EquipData& hat = Item(0, 0);
  hat.level = 1;
  stage_->ChangeEquip(first, RowOf(hat), true);
  ASSERT_TRUE(first.hatItem.Get());
  firstRecord->name = "Mochi";

  UI_Units& units = Open(first);
  Click(Must(units.RowShowing(0)).GetChild(UI_Units::kSwap));
  // The records traded at once; each cat kept its own workplace.
  EXPECT_EQ(second.data, firstRecord);
  EXPECT_EQ(first.data, secondRecord);
  EXPECT_EQ(second.data->workId, secondWork);
  EXPECT_EQ(first.data->workId, firstWork);
  // Closing before the second frame still dresses both cats from their new records.
  Windows().CloseUI(UIId::Units);
  Step(2);
  EXPECT_TRUE(second.hatItem.Get()) << "the hat went with its record";
  EXPECT_FALSE(first.hatItem.Get());
  EXPECT_EQ(units.targetUnit(), &second) << "the selection follows the record";
  EXPECT_EQ(HeadName(units), "Mochi");
}

// Level 3 passes without a warning and level 4 brings one. A cat with both a high skill and an
// extra skill gets just the high skill warning, so the player answers at most two popups.
TEST_F(UnitsTest, ARerollWarnsOnlyOfTheWorstLossThenChangesTheCat) {
  CatUnit& cat = FirstCat();
  struct Case {
    const char* what;
    SkillMap skills;
    const char* warning;
  };
  const Case cases[] = {
      {"a level-3 skill alone", {{2, 3}}, nullptr},
      {"a level-4 first skill", {{2, 4}}, UI_Units::kRerollHighSkillKey},
      {"a level-1 extra skill", {{2, 1}, {31, 1}}, UI_Units::kRerollExtraSkillKey},
      {"both", {{2, 4}, {31, 1}}, UI_Units::kRerollHighSkillKey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cat.data->skills = c.skills;
    // Each round spends gems, so the purse is filled again; this also gives the payment check
    // below a known starting sum.
    Data().Data().gem = 10000;
    const int type = cat.data->catType;
    UI_Units& units = Open(cat);
    Click(units.rerollButton());
    EXPECT_EQ(Popups().Text(), Text(UI_Units::kRerollQuestionKey));
    Popups().Click_YES();
    // Without a warning the first YES already carries out the change; with one, that YES only
    // leads to the second question and the cat must still be as it was.
    if (c.warning) {
      EXPECT_EQ(Popups().Text(), Text(c.warning));
      EXPECT_EQ(cat.data->catType, type) << "nothing changes before the warning is answered";
      Popups().Click_YES();
    }
    EXPECT_NE(cat.data->catType, type);
    EXPECT_LT(Data().Data().gem, 10000) << "the change was paid";
    Windows().CloseAll();
  }
}

TEST_F(UnitsTest, SkillBadgesGreyAwayFromTheirWorkplaceAndHeartsFollowTheLevel) {
  CatUnit& cat = FirstCat();  // at the kitchen, where skill 2 works and skill 5 does not
  cat.data->skills = {{2, 3}, {5, 2}};
  // The head reads the cat's heartLevel, not the points in its record, so the level is set
  // directly.
  cat.heartLevel = 3;
  UI_Units& units = Open(cat);
  engine::Node& head = Must(units.headPanel());
  engine::Node& skills = Must(head.GetChild(UI_Units::kHeadSkills));
  struct Badge {
    int ability;
    bool grey;
    const char* level;
  };
  // Checks the nth badge in the head; a null level means that the plate must be hidden. The assert
  // inside leaves only this lambda, so the checks after a failed call still run.
  const auto check = [&](std::size_t n, const Badge& badge) {
    SCOPED_TRACE(badge.ability);
    engine::Node& icon = Must(skills.GetChild(n));
    ASSERT_TRUE(icon.activeSelf());
    EXPECT_EQ(IdOf(&icon), badge.ability);
    const auto& sprite = Must(Must(icon.GetChild(0)).GetComponent<engine::UiSprite>());
    EXPECT_EQ(SpriteOf(icon.GetChild(0)),
              AtlasName(CatRowParts::kSkillIconPrefix + std::to_string(badge.ability)));
    EXPECT_EQ(sprite.greyscale(), badge.grey);
    engine::Node& plate = Must(icon.GetChild(1));
    EXPECT_EQ(plate.activeSelf(), badge.level != nullptr);
    if (badge.level) {
      EXPECT_EQ(SpriteOf(&plate), AtlasName(badge.level));
    }
  };
  check(0, {2, false, "catlist_skill_lv_3"});
  check(1, {5, true, "catlist_skill_lv_2"});
  const engine::Node& strip = Must(Must(head.GetChild(UI_Units::kHeadHearts)).GetChild(0));
  // A heart is 50 wide, so level 3 gives 150. Level 14 below stops at 500, which is ten hearts.
  EXPECT_FLOAT_EQ(Must(strip.GetComponent<engine::UiSprite>()).width(), 150.0f);

  // A one-level skill is never grey and shows no level; no hearts is a bar of width 0, and a
  // level past the table draws no more hearts than the table holds.
  cat.data->skills = {{31, 1}};
  // The cat is opened again for each level, since changing heartLevel alone doesn't redraw the
  // head.
  for (const auto& [level, width] : {std::pair{0, 0.0f}, std::pair{14, 500.0f}}) {
    cat.heartLevel = level;
    Open(cat);
    check(0, {31, false, nullptr});
    EXPECT_FALSE(Must(skills.GetChild(1)).activeSelf());
    EXPECT_FLOAT_EQ(Must(strip.GetComponent<engine::UiSprite>()).width(), width);
  }
}

// Keeps what the skill popup would have been handed.
class SkillRecorder : public CatScreensPort {
 public:
  // Only stores the arguments, with a count so that a tap reported twice or not at all is noticed.
  void SkillInfoSetSkill(CatUnit* unit, int abilityId, int abilityLevel, bool greyed) override {
    cat = unit;
    ability = abilityId;
    level = abilityLevel;
    grey = greyed;
    ++calls;
  }
  CatUnit* cat = nullptr;
  int ability = 0;
  int level = 0;
  bool grey = false;
  int calls = 0;
};

// A badge in a row passes on the cat of that row, while one in the head passes a null cat. Level
// and grey state come from the tapped badge in both cases.
TEST_F(UnitsTest, ABadgeOpensTheSkillPopupWithItsRowsCatAndTheHeadsWithNone) {
  CatUnit& first = FirstCat();
  CatUnit& second = Hire(1);
  second.data->skills = {{2, 4}};  // a kitchen skill on a fish board cat: grey
  first.data->skills = {{2, 3}};
  // The test keeps its own share of the recorder, so it can read what was noted after handing it
  // to the ports.
  auto recorder = std::make_shared<SkillRecorder>();
  Ports::SetCats(recorder);
  UI_Units& units = Open(first);
  Step();
  Tap(Must(Must(Must(units.RowShowing(0)).GetChild(UI_Units::kSkills)).GetChild(0)));
  ASSERT_EQ(recorder->calls, 1);
  EXPECT_EQ(recorder->cat, &second);
  EXPECT_EQ(recorder->ability, 2);
  EXPECT_EQ(recorder->level, 4);
  EXPECT_TRUE(recorder->grey);
  // The tap opened the popup window, which is closed so that it can't stand over the head for the
  // next tap.
  Windows().CloseUI(UIId::SkillInfo);
  Tap(Must(Must(Must(units.headPanel()).GetChild(UI_Units::kHeadSkills)).GetChild(0)));
  ASSERT_EQ(recorder->calls, 2);
  EXPECT_EQ(recorder->cat, nullptr);
  EXPECT_EQ(recorder->level, 3);
  EXPECT_FALSE(recorder->grey);
}

// Adds nothing to the fixture; it gives the tests of the worn items window a suite name of their
// own.
class UnitsEquipTest : public CatListsTest {};

TEST_F(UnitsEquipTest, EveryCatHasItsSlotsAndASlotOpensItsKindOfTheInventory) {
  CatUnit& second = Hire(1);
  EquipData& hat = Item(0, 0);
  hat.level = 1;
  stage_->ChangeEquip(second, RowOf(hat), true);
  Windows().OpenUnitEquips();
  Step(2);
  auto& window = Window<UI_UnitsEquip>(UIId::UnitsEquip);
  // No cat is left out here: two cats make two rows, where the other list would show one.
  EXPECT_EQ(window.maxCount(), 2);
  EXPECT_EQ(window.RowShowing(2), nullptr);
  engine::Node& slots = Must(Must(window.RowShowing(1)).GetChild(UI_UnitsEquip::kSlots));
  EXPECT_EQ(SpriteOf(Must(slots.GetChild(0)).GetChild(0)), RowOf(hat).resName.Get());
  EXPECT_EQ(SpriteOf(Must(slots.GetChild(1)).GetChild(0)), AtlasName("equip_slot_empty_1"));

  // The slot's index is also the inventory's tab, so slot 2 in the second cat's row must open tab
  // 2 for that cat.
  Click(slots.GetChild(2));
  auto& inven = Window<UI_EquipInven>(UIId::EquipInven);
  EXPECT_TRUE(Windows().IsOpen(UIId::EquipInven));
  EXPECT_EQ(inven.curUnit(), &second);
  EXPECT_EQ(inven.currentTab(), 2);
  Windows().CloseUI(UIId::EquipInven);

  Click(Must(window.RowShowing(0)).GetChild(UI_UnitsEquip::kPortrait));
  EXPECT_TRUE(Windows().IsOpen(UIId::UnitInfo));
}

TEST_F(UnitsEquipTest, PortraitsAreDrawnNoFasterThanOneEverySecondFrame) {
  Hire(1);
  Hire(4);
  Windows().OpenUnitEquips();
  auto& window = Window<UI_UnitsEquip>(UIId::UnitsEquip);
  Step(2);
  ASSERT_GE(window.queuedPortraits(), 2u);
  std::vector<std::size_t> queued;
  // The queue is sampled before each step, so the ten samples span nine frames, and the last one
  // must find it empty.
  for (int frame = 0; frame < 10; ++frame) {
    queued.push_back(window.queuedPortraits());
    Step();
  }
  // Samples two frames apart may differ by one portrait at most, as in 2, 2, 1, 1, 0. The counts
  // are unsigned, so a queue that grew would wrap to a huge difference and fail as well.
  for (std::size_t i = 2; i < queued.size(); ++i) EXPECT_LE(queued[i - 2] - queued[i], 1u) << i;
  EXPECT_EQ(queued.back(), 0u);
}

}  // namespace
}  // namespace game::testing
