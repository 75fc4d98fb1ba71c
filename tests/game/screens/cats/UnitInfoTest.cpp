// The cat's own screen: what it shows of the cat, its tabs, stepping between cats, and what it
// saves.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "game/data/sheets/Entity_Ability.h"
#include "game/data/sheets/Entity_Equip.h"
#include "game/data/sheets/Entity_UnitHeart.h"
#include "game/hud/HudRoomView.h"
#include "game/screens/cats/UI_Feed.h"
#include "game/shell/ButtonHelper.h"
#include "tests/game/screens/cats/CatScreensFixture.h"

namespace game::testing {
namespace {

using UnitInfoTest = CatScreensTest;

// Affection points that complete exactly the first n rows of the heart table.
int PointsForLevel(int n) {
  // Each row's exp is the cost of that one level, not a running total, so the costs are added up.
  // For n = 3 rows 0 to 2 are summed, which leaves a cat with 0 points towards rows[3]; n = 0
  // gives 0.
  const auto& rows = AssetManager::Instance().Get<Entity_UnitHeart>().list;
  int sum = 0;
  // The table's size ends the loop too, so an n past the last row gives the points of the whole
  // table instead of reading beyond it.
  for (int k = 0; k < n && k < static_cast<int>(rows.size()); ++k)
    sum += rows[static_cast<std::size_t>(k)].exp;
  return sum;
}

TEST_F(UnitInfoTest, OpeningShowsTheCatsNameTypeAndTitleAndFocusesItsRoom) {
  CatUnit& cat = FirstCat();
  // An empty name makes the label fall back to the default text, in the smaller size 28; a name
  // set by the player is drawn at 38.
  cat.data->name = "";
  UI_UnitInfo& info = OpenInfo(cat);
  EXPECT_EQ(info.GetUnit(), &cat);
  EXPECT_EQ(Must(info.nameLabel()).text(), Text(UI_UnitInfo::kDefaultNameKey));
  EXPECT_EQ(Must(info.nameLabel()).fontSize(), 28);
  EXPECT_EQ(Must(info.typeLabel()).text(),
            Text(("catinfo_type_" + std::to_string(cat.data->catType)).c_str()));
  EXPECT_EQ(hud_->roomView().focusUnit(), &cat);
  EXPECT_TRUE(Must(hud_->titlePanel()).activeSelf());

  // SetName has three effects checked below: the cat's record, the label with its larger font, and
  // the save file.
  info.SetName("Mochi");
  EXPECT_EQ(cat.data->name, "Mochi");
  EXPECT_EQ(Must(info.nameLabel()).text(), "Mochi");
  EXPECT_EQ(Must(info.nameLabel()).fontSize(), 38);
  // Saved at once: a fresh read of the file has the name.
  EXPECT_EQ(SavedUnits().front()->name, "Mochi");

  // Closing has to undo what opening switched on in the HUD: the extra camera's node and the title
  // panel both go inactive again.
  Windows().CloseUI(UIId::UnitInfo);
  EXPECT_FALSE(Must(hud_->extraCamera()).node().activeSelf());
  EXPECT_FALSE(Must(hud_->titlePanel()).activeSelf());
}

// Goes through real taps and key events instead of SetName, so it also covers the focus of the
// text field and the two ways a name is submitted: Return, and a tap elsewhere.
TEST_F(UnitInfoTest, APlayerNamesTheCatByTypingAndStepsAwayFromAHalfTypedName) {
  HireCats(2);
  CatUnit& cat = FirstCat();
  cat.data->name = "";
  UI_UnitInfo& info = OpenInfo(cat);
  engine::TextInput& field = Must(info.nameField());
  Tap(Must(Must(info.nameLabel()).node().parent()->FindChild("Rename")));
  ASSERT_TRUE(field.typing()) << "the pencil gives the name the keyboard";
  inject_.Type("Mochi");
  Step();
  // Press and release get a frame each, so the field can see Return go down before it comes up
  // again.
  inject_.KeyDown(engine::Key::Return);
  Step();
  inject_.KeyUp(engine::Key::Return);
  Step();
  EXPECT_FALSE(field.typing());
  EXPECT_EQ(cat.data->name, "Mochi");
  EXPECT_EQ(SavedUnits().front()->name, "Mochi");
  EXPECT_EQ(Must(info.nameLabel()).text(), "Mochi");

  // Half a new name, then the next cat: the tap off the field submits it for this cat, and the
  // next cat's screen starts from its own name.
  Tap(Must(info.nameLabel()).node());
  // The field still holds "Mochi" and typing adds to its end, so the submitted name is "Mochiko"
  // and not "ko".
  inject_.Type("ko");
  Step();
  // One tap does two things whose order matters: the name is submitted while the first cat is
  // still shown, then the screen steps on. The other way round, "Mochiko" would land on the next
  // cat.
  Tap(Must(info.nextButton()));
  EXPECT_EQ(cat.data->name, "Mochiko");
  ASSERT_NE(info.GetUnit(), &cat);
  EXPECT_EQ(field.text(), info.GetUnit()->data->name);
  EXPECT_FALSE(engine::Input::Instance().textEntry());
}

// With three cats the walk is 2, next to 0, previous to 2, previous to 1, and by the button to 2
// again, so both ends of the list are crossed. The room view's focus has to move along with the
// screen.
TEST_F(UnitInfoTest, PreviousAndNextWrapAroundTheStageCatsAndHideWithOneCat) {
  UI_UnitInfo& one = OpenInfo(FirstCat());
  EXPECT_FALSE(Must(one.prevButton()).activeSelf());
  EXPECT_FALSE(Must(one.nextButton()).activeSelf());
  Windows().CloseUI(UIId::UnitInfo);

  HireCats(3);
  const auto& units = stage_->GetUnits();
  UI_UnitInfo& info = OpenInfo(*units[2]);
  EXPECT_TRUE(Must(info.nextButton()).activeSelf());
  info.NextUnit();
  EXPECT_EQ(info.GetUnit(), units[0].get());
  EXPECT_EQ(hud_->roomView().focusUnit(), units[0].get());
  info.PrevUnit();
  EXPECT_EQ(info.GetUnit(), units[2].get());
  info.PrevUnit();
  EXPECT_EQ(info.GetUnit(), units[1].get());
  // The buttons themselves step too.
  Tap(Must(info.nextButton()));
  EXPECT_EQ(info.GetUnit(), units[2].get());
}

TEST_F(UnitInfoTest, ACatHandedOverWhileTheScreenIsCoveredShowsWhenItComesBack) {
  // The cat list's swap hands the screen the cat that now holds the shown record.
  HireCats(2);
  CatUnit& first = *stage_->GetUnits()[0];
  CatUnit& second = *stage_->GetUnits()[1];
  UI_UnitInfo& info = OpenInfo(first);
  Windows().OpenUnits(first);
  Step();
  // The info screen lies under the cat list at this point. The new cat goes in through the port,
  // as other screens hand it over, and must still be the one shown once the list closes.
  Ports::Cats().UnitInfoSetUnit(second);
  Windows().CloseUI(UIId::Units);
  Step();
  EXPECT_TRUE(Windows().IsOpen(UIId::UnitInfo));
  EXPECT_EQ(info.GetUnit(), &second);
  EXPECT_EQ(hud_->roomView().focusUnit(), &second);
}

// Room edits change the record in memory and only mark the screen dirty; the write comes when the
// screen leaves the cat. Both ways of leaving are tried, a step to the next cat and a close.
TEST_F(UnitInfoTest, RoomChangesAreSavedWhenTheScreenClosesOrStepsToAnotherCat) {
  HireCats(2);
  CatUnit& first = *stage_->GetUnits()[0];
  UI_UnitInfo& info = OpenInfo(first);
  // The record is changed directly, so nothing but the dirty mark tells the screen that there is
  // something to save.
  first.data->wallIndex = 7;
  info.MarkRoomDirty();
  info.NextUnit();
  EXPECT_FALSE(info.isDirty());
  EXPECT_EQ(SavedUnits()[0]->wallIndex, 7) << "stepping on lost the first cat's room";

  // NextUnit has made the second cat the shown one, so this edit belongs to the cat on screen when
  // the window closes.
  CatUnit& second = *stage_->GetUnits()[1];
  second.data->floorIndex = 2;
  info.MarkRoomDirty();
  Windows().CloseUI(UIId::UnitInfo);
  EXPECT_EQ(SavedUnits()[1]->floorIndex, 2);
}

TEST_F(UnitInfoTest, TheHeartBarShowsTheLevelItsPointsAndTheMaximum) {
  const auto& rows = AssetManager::Instance().Get<Entity_UnitHeart>().list;
  // The cases read rows up to index 9 and add up the first 11 costs, so a shorter table would make
  // their numbers meaningless.
  ASSERT_GE(rows.size(), 11u);
  struct Case {
    int points;
    int hearts;
    std::string label;  // empty: the maximum text
  };
  const int nine = PointsForLevel(9);
  // Points are what is left after the completed levels: nine levels plus 5 points reads as 9
  // hearts and "5/" with the cost of rows[9]. At ten hearts the count gives way to the maximum
  // text.
  const std::vector<Case> cases = {
      {0, 0, "0/" + std::to_string(rows[0].exp)},
      {PointsForLevel(3), 3, "0/" + std::to_string(rows[3].exp)},
      {nine + 5, 9, "5/" + std::to_string(rows[9].exp)},
      {PointsForLevel(10), 10, ""},
      // Past the last row: the last level, never more hearts than the table has.
      {PointsForLevel(11) + 500, 10, ""},
  };
  CatUnit& cat = FirstCat();
  UI_UnitInfo& info = OpenInfo(cat);
  for (const Case& c : cases) {
    cat.data->heartPoints = c.points;
    // The points were written straight into the record, so the bar has to be told to redraw.
    info.ShowHeart();
    SCOPED_TRACE("points " + std::to_string(c.points));
    const engine::Widget& bar = Must(engine::Widget::Find(Must(info.heartBar())));
    EXPECT_FLOAT_EQ(bar.size().x, c.hearts * 50.0f);
    EXPECT_FLOAT_EQ(bar.size().y, 48.0f);
    // The bar is 50 units wide per heart and the label follows at 0.8 of that width. Three hearts
    // give a bar of 150 and x = 120, so the label stands at 130; at the maximum it is 400 - 30 =
    // 370.
    const float x = c.hearts * 50.0f * 0.8f;
    engine::Label& label = Must(info.heartLabel());
    if (c.label.empty()) {
      EXPECT_EQ(label.text(), Text(UI_UnitInfo::kHeartMaxKey));
      EXPECT_FLOAT_EQ(label.transform().localPosition().x, x - 30.0f);
      EXPECT_FALSE(Must(info.heartMarker()).activeSelf());
    } else {
      EXPECT_EQ(label.text(), c.label);
      EXPECT_FLOAT_EQ(label.transform().localPosition().x, x + 10.0f);
      EXPECT_TRUE(Must(info.heartMarker()).activeSelf());
    }
    EXPECT_FLOAT_EQ(label.transform().localPosition().y, -44.0f);
    // The heart nodes stay children of the bar at any level and are only switched on or off, so
    // active ones are counted, not children.
    int shown = 0;
    for (std::size_t i = 0; i < Must(info.heartBar()).ChildCount(); ++i)
      shown += Must(info.heartBar()).GetChild(i)->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, c.hearts);
  }
}

TEST_F(UnitInfoTest, SkillsLineUpAndAreGreyedAwayFromTheirWorkplace) {
  CatUnit& cat = FirstCat();
  const int workIndex = Must(Must(cat.work).asset).index;
  // A skill of this workplace, one of another workplace, and a one-level ability.
  int own = -1;
  int other = -1;
  int single = -1;
  // The abilities are picked from the table by their properties, the first match of each kind, so
  // the test doesn't depend on fixed ability numbers. The asserts after the loop stop it if a kind
  // is absent.
  for (const auto& row : AssetManager::Instance().Get<Entity_Ability>().list) {
    if (row.maxLv > 1 && row.subIndex == workIndex && own < 0) own = row.index;
    if (row.maxLv > 1 && row.subIndex != workIndex && other < 0) other = row.index;
    if (row.maxLv == 1 && single < 0) single = row.index;
  }
  ASSERT_GE(own, 0);
  ASSERT_GE(other, 0);
  ASSERT_GE(single, 0);
  cat.data->skills = {{own, 3}, {other, 2}, {single, 1}};
  UI_UnitInfo& info = OpenInfo(cat);
  engine::Node& skills = Must(info.skillRoot());
  ASSERT_EQ(skills.ChildCount(), 3u);
  struct Expect {
    int ability;
    bool greyed;
    bool badge;
    int level;
  };
  // The one-level ability is neither greyed nor badged, wherever the cat works. Its level of 0 is
  // never compared, because the badge picture is only checked where a badge is expected.
  const Expect expected[] = {
      {own, false, true, 3}, {other, true, true, 2}, {single, false, false, 0}};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE("skill " + std::to_string(i));
    engine::Node& icon = *skills.GetChild(i);
    EXPECT_TRUE(icon.activeSelf());
    // Icons stand 92 units apart in the order of the cat's skills: 0, 92 and 184. Child 0 of an
    // icon is the picture that greys, child 1 the level badge.
    EXPECT_FLOAT_EQ(icon.transform().localPosition().x, static_cast<float>(i) * 92.0f);
    EXPECT_EQ(Must(icon.GetComponent<ButtonHelper>()).id, expected[i].ability);
    EXPECT_EQ(Must(icon.GetChild(0)->GetComponent<engine::UiSprite>()).greyscale(),
              expected[i].greyed);
    EXPECT_EQ(icon.GetChild(1)->activeSelf(), expected[i].badge);
    if (expected[i].badge) {
      EXPECT_EQ(SpriteOf(icon.GetChild(1)),
                "catinfo_skill_lv_" + std::to_string(expected[i].level));
    }
  }
  // Fewer skills next time: the spare icon hides.
  cat.data->skills.pop_back();
  // Icons are reused between calls, so the third one still exists after the list shrinks and has
  // to be inactive, or it would go on showing the lost skill.
  info.ShowSkill();
  EXPECT_FALSE(skills.GetChild(2)->activeSelf());
}

TEST_F(UnitInfoTest, TabsShowTheirPanelsAndTheLastTabSurvivesReopening) {
  CatUnit& cat = FirstCat();
  UI_UnitInfo& info = OpenInfo(cat);
  struct Case {
    int tab;
    bool equip, feed, room, heart;
  };
  // The heart panel is shared by the equipment and feeding tabs and gives way only on the room
  // tab.
  const Case cases[] = {
      {0, true, false, false, true}, {1, false, true, false, true}, {2, false, false, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("tab " + std::to_string(c.tab));
    Tap(Must(info.tabButton(c.tab)));
    EXPECT_EQ(info.currentTab(), c.tab);
    EXPECT_EQ(Must(info.panel("EquipPanel")).activeSelf(), c.equip);
    EXPECT_EQ(Must(info.panel("FeedPanel")).activeSelf(), c.feed);
    EXPECT_EQ(Must(info.panel("RoomPanel")).activeSelf(), c.room);
    EXPECT_EQ(Must(info.panel("HeartPanel")).activeSelf(), c.heart);
  }
  // Pets on the first two tabs; the room tab's touch is the room editor's, not there yet.
  EXPECT_FALSE(info.touchRoutineRunning());
  info.SelectTab(UI_UnitInfo::kFeedTab);
  EXPECT_TRUE(info.touchRoutineRunning());
  Windows().CloseUI(UIId::UnitInfo);
  Step();
  UI_UnitInfo& again = OpenInfo(cat);
  // The window object is kept across closing, which is how the chosen tab survives and why
  // references taken from it earlier can still be used.
  EXPECT_EQ(&again, &info);
  EXPECT_EQ(again.currentTab(), UI_UnitInfo::kFeedTab);
  EXPECT_TRUE(Must(again.panel("FeedPanel")).activeSelf());
}

// The editor is a set of callbacks. The exact list at the end pins their order and that each runs
// once: build gets the room panel, the tab is shown, its touch loop starts, and closing the screen
// reports to the editor.
TEST_F(UnitInfoTest, TheRoomEditorPlugsIntoTheRoomTab) {
  UI_UnitInfo& info = OpenInfo(FirstCat());
  std::vector<std::string> calls;
  UI_UnitInfo::RoomEditor editor;
  editor.build = [&](engine::Node& panel) { calls.push_back("build " + panel.Name()); };
  editor.showTab = [&] { calls.push_back("show"); };
  // The loop is a coroutine, so "drag" is noted only when the screen actually starts running it,
  // not when the routine is merely created.
  editor.touchLoop = [&]() -> engine::Routine {
    calls.push_back("drag");
    co_await engine::Wait::NextFrame();
  };
  editor.closed = [&] { calls.push_back("closed"); };
  info.SetRoomEditor(std::move(editor));
  info.SelectTab(UI_UnitInfo::kRoomTab);
  Windows().CloseUI(UIId::UnitInfo);
  EXPECT_EQ(calls, (std::vector<std::string>{"build RoomPanel", "show", "drag", "closed"}));
}

TEST_F(UnitInfoTest, EmptyListHintsOfferTheGameThatFillsThemOnlyOnceItIsBuilt) {
  GiveFish({});
  UI_UnitInfo& info = OpenInfo(FirstCat());
  info.SelectTab(UI_UnitInfo::kFeedTab);
  engine::Node& hint = Must(info.hint());
  EXPECT_TRUE(hint.activeSelf());
  EXPECT_EQ(Must(info.hintLabel()).text(), Text(UI_UnitInfo::kNoFishKey));
  EXPECT_FALSE(Must(info.hintButton()).activeSelf());
  // Without the button the text is centred at y = 0; with it the text moves up to 40 to make room.
  EXPECT_FLOAT_EQ(Must(info.hintLabel()).transform().localPosition().y, 0.0f);

  BuildWork(UI_UnitInfo::kFishingWork);
  Windows().CloseAll();
  // The feeding tab is remembered from before, so no tab is selected here; reopening is what
  // checks again whether the fishing game is built.
  UI_UnitInfo& reopened = OpenInfo(FirstCat());
  EXPECT_TRUE(Must(reopened.hintButton()).activeSelf());
  EXPECT_FLOAT_EQ(Must(reopened.hintLabel()).transform().localPosition().y, 40.0f);
  Tap(Must(reopened.hintButton()));
  EXPECT_TRUE(Windows().IsOpen(UIId::Fishing));

  // With fish the hint goes; on the equipment tab it never shows.
  Windows().CloseAll();
  GiveFish({1, 2});
  // The hint node taken from the first opening is still the live one, because the same window is
  // opened again.
  UI_UnitInfo& withFish = OpenInfo(FirstCat());
  EXPECT_FALSE(hint.activeSelf());
  withFish.SelectTab(UI_UnitInfo::kEquipTab);
  EXPECT_FALSE(hint.activeSelf());
}

TEST_F(UnitInfoTest, SlotsShowTheWornItemsAndOpenTheirInventory) {
  CatUnit& cat = FirstCat();
  const auto& equips = AssetManager::Instance().Get<Entity_Equip>().list;
  const Entity_Equip::Param* hat = nullptr;
  for (const auto& row : equips)
    if (row.type == 0 && !hat) hat = &row;
  ASSERT_NE(hat, nullptr);
  // The position in equipSlots is the kind of item and 0 means nothing worn, so slot 0 shows the
  // hat and slot 1 its own empty picture.
  cat.data->equipSlots = {hat->index, 0, 0};
  UI_UnitInfo& info = OpenInfo(cat);
  EXPECT_EQ(SpriteOf(Must(info.slotButton(0)).GetChild(0)), AtlasName("equipment", hat->resName));
  EXPECT_EQ(SpriteOf(Must(info.slotButton(1)).GetChild(0)), "equip_slot_empty_1");
  Tap(Must(info.slotButton(2)));
  EXPECT_TRUE(Windows().IsOpen(UIId::EquipInven));
}

}  // namespace
}  // namespace game::testing
