// The cat info popups: the affection levels' bonuses, a skill with its level, greyed look and
// note, the stage's buff texts, and the cats' overall bonus.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/UiSprite.h"
#include "game/data/InitConstants.h"
#include "game/screens/ScreenFrame.h"
#include "game/screens/cats/UI_BuffInfo.h"
#include "game/screens/cats/UI_HeartInfo.h"
#include "game/screens/cats/UI_SkillInfo.h"
#include "game/screens/cats/UI_UnitBuff.h"
#include "game/stage/WorkPlace.h"
#include "tests/game/screens/cats/RoomEditFixture.h"

namespace game::testing {
namespace {

using engine::Node;

// Opens each popup through the window manager, or from a pressed icon for the skill popup, and
// compares its parts with texts and sprites built from the same tables and keys. Expected strings
// are put together with FillValues and Text, so they follow the language data instead of being
// spelled out. Several tests refill one open popup case after case, which also shows that nothing
// from the earlier case stays behind. Tests that need unusual rows change the live workplace or
// the loaded sheet first, before the popup reads it.
class InfoPopupTest : public RoomEditTest {
 protected:
  // The skill popup opens from a pressed skill icon, as the cat screens' icons open it.
  UI_SkillInfo& OpenSkillPopup() {
    Node& canvas = Must(GameManager::Instance().GetRootUI());
    engine::UiSprite& icon = window_parts::MakeButton(canvas, "SkillIcon", "btn_green", {},
                                                      {0.0f, 300.0f}, window_parts::kGreenOutline);
    // The depth puts the icon in front of widgets with a lower one, so that the tap reaches it.
    icon.SetDepth(200);
    // The lambda captures a copy of the pointer and so does not depend on the fixture object.
    CatUnit* cat = cat_;
    Must(icon.node().GetComponent<engine::Button>()).onClick.Add([cat] {
      UIManager::Instance().OpenSkillInfo(cat);
    });
    Tap(icon.node());
    // The icon has done its work and is hidden, so it cannot cover the popup or take later taps.
    icon.node().SetActive(false);
    EXPECT_TRUE(Windows().IsOpen(UIId::SkillInfo));
    return Window<UI_SkillInfo>(UIId::SkillInfo);
  }
};

// Affection points that reach the level exactly.
int PointsFor(int level) {
  // A row's exp is what it takes to leave that level, so level 3 needs the sum of rows 0, 1 and 2,
  // and level 0 needs nothing.
  int points = 0;
  for (const auto& row : AssetManager::Instance().Get<Entity_UnitHeart>().list)
    if (row.level < level) points += row.exp;
  return points;
}

float Width(Node* bar) { return Must(Must(bar).GetComponent<engine::Widget>()).size().x; }

TEST_F(InfoPopupTest, TheHeartPopupShowsThisLevelsBonusAndTheNextOrTheTop) {
  // The text has two gaps, the workplace's name and then the percent. The name's key is made from
  // the row's index.
  const auto bonus = [](const Entity_Work::Param& work, int percent) {
    return ScreenFrame::FillValues(
        Text(UI_HeartInfo::kBonusKey),
        {Text(("work_name_" + std::to_string(work.index.Get())).c_str()), std::to_string(percent)});
  };
  WorkPlace& work = Must(cat_->work);
  const Entity_Work::Param* own = work.asset;
  // The bonus cases rely on a workplace that gives one, so the test stops here if the first cat
  // works elsewhere.
  ASSERT_EQ(own->type, 1) << "the first cat works in the kitchen";
  struct Case {
    int points;
    int workRow;  // -1: its own workplace
    int level;
    bool top;
    bool currentBonus;
    int next;  // the next level's bonus; -1 an empty label
  };
  // At the top level the next part is hidden, yet its label is still compared, which is why those
  // rows expect a bonus of 0 and not an empty text.
  const Case cases[] = {
      {0, -1, 0, false, false, 5},                         // level 0: no bonus yet, the next one's
      {PointsFor(3), -1, 3, false, true, 20},              // a level reached exactly
      {PointsFor(10), -1, 10, true, true, 0},              // the table's last level
      {PointsFor(10) + 99999 + 5, -1, 10, true, true, 0},  // past the table: still the last
      {PointsFor(3), 2, 3, false, false, -1},              // a rest place (type 3) gives none
  };
  for (const Case& c : cases) {
    cat_->data->heartPoints = c.points;
    // The row is swapped on the live workplace before the popup opens, because the popup takes its
    // texts from there.
    work.asset = c.workRow < 0 ? own : &Row(c.workRow);
    Windows().OpenHeartInfo(*cat_);
    auto& popup = Window<UI_HeartInfo>(UIId::HeartInfo);
    Node* current = popup.Part(UI_HeartInfo::kCurrent);
    Node* next = popup.Part(UI_HeartInfo::kNext);
    EXPECT_EQ(Must(popup.Part(UI_HeartInfo::kMax)).activeSelf(), c.top) << c.points;
    EXPECT_EQ(Must(next).activeSelf(), !c.top) << c.points;
    // Each level is 50 units of bar, and the next bar is one level longer: level 3 gives 150 and
    // 200, level 10 gives 500 and 550.
    EXPECT_FLOAT_EQ(Width(UI_HeartInfo::BarOf(current)), c.level * 50.0f);
    EXPECT_FLOAT_EQ(Width(UI_HeartInfo::BarOf(next)), c.level * 50.0f + 50.0f);
    const Entity_Work::Param& shown = *work.asset;
    // The current percent comes from the level's own row, while the next one is written out in the
    // case table.
    const int now = Must(Data().Unit().GetUnitHeartRow(c.level)).materialUp;
    EXPECT_EQ(TextOf(UI_HeartInfo::LabelOf(current)),
              c.currentBonus ? bonus(shown, now) : Text(UI_HeartInfo::kNoBonusKey))
        << c.points;
    EXPECT_EQ(TextOf(UI_HeartInfo::LabelOf(next)), c.next < 0 ? "" : bonus(shown, c.next))
        << c.points;
    Windows().CloseUI(UIId::HeartInfo);
  }
  // The cat gets its own row back, as the last case left it at a rest place.
  work.asset = own;
}

TEST_F(InfoPopupTest, TheSkillPopupTakesTheLevelFromTheCatAndShowsItsGreyedLook) {
  // Ability 2 has five levels, the first cat holds it at level 3.
  cat_->data->skills = {{2, services::MaskedInt(3)}};
  struct Case {
    CatUnit* cat;
    int level;  // as the badge reads it
    bool greyed;
    int shownLevel;
    bool note;
    bool units;
  };
  const Case cases[] = {
      {cat_, 7, false, 3, false, true},     // the record's level wins over a badge name
      {cat_, 3, true, 3, true, true},       // greyed: grey frame and the note
      {nullptr, 4, true, 4, false, false},  // no cat: no note, no way to its list
  };
  // The popup is opened once and refilled for each case, so a part that one case shows must be
  // hidden again by the next.
  UI_SkillInfo& popup = OpenSkillPopup();
  for (const Case& c : cases) {
    popup.SetSkill(c.cat, 2, c.level, c.greyed);
    EXPECT_EQ(popup.level(), c.shownLevel);
    Node& icon = Must(popup.Part(UI_SkillInfo::kIcon));
    EXPECT_EQ(SpriteOf(&icon), AtlasName("skill_2"));
    EXPECT_EQ(Must(icon.GetComponent<engine::UiSprite>()).greyscale(), c.greyed);
    Node& badge = Must(icon.GetChild(0));
    EXPECT_TRUE(badge.activeSelf());
    EXPECT_EQ(SpriteOf(&badge), AtlasName("skill_level_" + std::to_string(c.shownLevel)));
    EXPECT_EQ(TextOf(popup.Part(UI_SkillInfo::kDescription)),
              Data().Production().GetAbilityTxt(2, c.shownLevel, ""));
    // The note needs both a cat and the greyed look. The last case is greyed without a cat and
    // gets only the grey frame.
    EXPECT_EQ(Must(popup.Part(UI_SkillInfo::kInactiveNote)).activeSelf(), c.note);
    EXPECT_EQ(SpriteOf(popup.Part(UI_SkillInfo::kFrame)),
              AtlasName(c.greyed ? UI_SkillInfo::kGreyedFrameSprite : UI_SkillInfo::kFrameSprite));
    EXPECT_EQ(Must(popup.Part(UI_SkillInfo::kUnitsButton)).activeSelf(), c.units);
  }
}

TEST_F(InfoPopupTest, ASkillOfOneLevelHasNoBadge) {
  Entity_Ability sheet = AssetManager::Instance().Get<Entity_Ability>();
  // A copy of a real row keeps the other columns valid; only the index and the level limit differ.
  Entity_Ability::Param single = sheet.list.front();
  single.index = 900;
  single.maxLv = 1;
  sheet.list.push_back(single);
  AssetManager::Instance().Set(std::move(sheet));
  UI_SkillInfo& popup = OpenSkillPopup();
  // Level 4 is passed on purpose: the sheet's limit of one level hides the badge, whatever level
  // is asked for.
  popup.SetSkill(nullptr, 900, 4, false);
  EXPECT_FALSE(Must(Must(popup.Part(UI_SkillInfo::kIcon)).GetChild(0)).activeSelf());
}

TEST_F(InfoPopupTest, BuffTextsAndTheNightsPercentWithItsSign) {
  struct Case {
    float factor;
    const char* text;
  };
  // The percent is rounded, not cut off: 1.15f is slightly under 1.15 and would otherwise give
  // +14. A change that rounds to nothing, such as 0.999, shows a plain 0 without a sign.
  for (const Case c : {Case{0.75f, "-25"}, Case{0.7f, "-30"}, Case{1.15f, "+15"}, Case{1.0f, "0"},
                       Case{0.999f, "0"}}) {
    EXPECT_EQ(UI_BuffInfo::NightPercent(c.factor), c.text) << c.factor;
  }
  Windows().OpenBuffInfo(0, "icon_heart");
  auto& popup = Window<UI_BuffInfo>(UIId::BuffInfo);
  EXPECT_EQ(TextOf(popup.Part(UI_BuffInfo::kText)),
            ScreenFrame::FillValues(
                Text(UI_BuffInfo::kNightKey),
                {UI_BuffInfo::NightPercent(InitConstants::Instance().NightEnergyFactor())}));
  EXPECT_EQ(SpriteOf(popup.Part(UI_BuffInfo::kIcon)), AtlasName("icon_heart"));
  popup.SetBuff(2, "icon_clock");
  EXPECT_EQ(TextOf(popup.Part(UI_BuffInfo::kText)), Text(UI_BuffInfo::kBuff2Key));
  // Buff 3 has no text, so the label must be emptied or it would keep the words of buff 2. The
  // icon still changes.
  popup.SetBuff(3, "icon_star");
  EXPECT_EQ(TextOf(popup.Part(UI_BuffInfo::kText)), "");
  EXPECT_EQ(SpriteOf(popup.Part(UI_BuffInfo::kIcon)), AtlasName("icon_star"));
}

TEST_F(InfoPopupTest, TheCatBonusShowsTheOverallFactorAsAPercent) {
  Windows().OpenUnitBuff();
  auto& popup = Window<UI_UnitBuff>(UIId::UnitBuff);
  EXPECT_EQ(TextOf(popup.Part(UI_UnitBuff::kBonus)),
            ScreenFrame::FillValues(Text(UI_UnitBuff::kBonusKey), {"0"}));
  // A fraction is kept when there is one, and a tiny negative value must not come out as "-0".
  EXPECT_EQ(UI_UnitBuff::PercentText(12.5f), "12.5");
  EXPECT_EQ(UI_UnitBuff::PercentText(-0.01f), "0");
}

}  // namespace
}  // namespace game::testing
