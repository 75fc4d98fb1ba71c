/*
 * Drives the upgrade popup and the function info popup against a real stage and compares their
 * texts with the game's own cost and income rules. The upgrade tests set the gold, open the popup
 * on a workplace, read the offer and then press, so that the price shown can be held against the
 * gold that really left. The info tests build one workplace at a time and look at its income text.
 * Popups are closed between cases because the next opening has to fill them again.
 */
#include "game/screens/economy/UI_Upgrade.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "game/data/text/NumberText.h"
#include "game/screens/ScreenFrame.h"
#include "game/screens/economy/UI_FunctionInfo.h"
#include "game/shell/GameManager.h"
#include "tests/game/screens/economy/EconomyFixture.h"

namespace game::testing {
namespace {

class UI_UpgradeTest : public EconomyTest {
 protected:
  UI_Upgrade& Open(WorkPlace& work) {
    UIManager::Instance().OpenUpgrade(work);
    return Must(Find<UI_Upgrade>(UIId::Upgrade));
  }
  WorkPlace& Kitchen() { return Must(stage_->GetWork(FixedWork::Kitchen)); }
  // The label is looked up on each call, so the same helper reads the text before and after a
  // refresh.
  static std::string Text(const UI_Upgrade& popup, UI_Upgrade::Child child) {
    return TextOf(popup.Part(child));
  }
  static engine::Node& Button(const UI_Upgrade& popup) {
    return Must(popup.Part(UI_Upgrade::kUpgradeButton));
  }
  // The price label is a child of the button, not a direct part of the popup, hence the detour
  // over Button.
  static std::string Cost(const UI_Upgrade& popup) {
    return TextOf(Button(popup).GetChild(UI_Upgrade::kCostLabel));
  }
  static std::string NextLevel(const UI_Upgrade& popup) {
    return TextOf(Must(popup.Part(UI_Upgrade::kNextPanel)).GetChild(UI_Upgrade::kNextLevel));
  }
  // Fires the click event directly instead of sending a touch. The handler therefore runs even
  // when the button is drawn as disabled, which the test without enough gold depends on.
  static void Press(const UI_Upgrade& popup) {
    Must(Button(popup).GetComponent<engine::Button>()).onClick.Fire();
  }
  // Costs come from the first row of the work sheet and are compared with the kitchen's, so the
  // kitchen has to stay in that row.
  BigNumber Price(int level) { return Data().Work().GetWorkUpgradeCost(Row(0), level); }
};

TEST_F(UI_UpgradeTest, ThePriceShownIsWhatTheRaiseCostsAtEveryStep) {
  WorkPlace& kitchen = Kitchen();
  const int level = kitchen.data->level;
  const BigNumber c1 = Price(level);
  // Sum of ten prices taken as an even series: first plus last, times half the count. Prices of
  // 10, 11 up to 19 would give (19 + 10) * 5 = 145. The tenth price belongs to level + 9, because
  // the first raise is paid at the current level.
  const BigNumber p10 = (Price(level + 9) + c1) * 5.0f;
  // Same sum for a hundred raises, so the last price is at level + 99 and the factor is 50.
  const BigNumber p100 = (Price(level + 99) + c1) * 50.0f;
  struct Case {
    const char* what;
    BigNumber gold;
    int levels;
  };
  // The number of levels offered depends on how far the gold exceeds the sums. Exactly 20 times
  // the ten-level sum still offers a single level, and 20.5 times offers ten, so the limit itself
  // does not count as past it.
  const Case cases[] = {
      {"just one level's price", c1 * 1.5f, 1},
      {"twenty times the ten-level sum, not more", p10 * 20.0f, 1},
      {"past twenty times the ten-level sum", p10 * 20.5f, 10},
      {"past twenty times the hundred-level sum", p100 * 20.5f, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The press of the previous case raised the level, while the sums and the expected levels all
    // start from the original one.
    kitchen.data->level = level;
    SetGold(c.gold);
    UI_Upgrade& popup = Open(kitchen);
    EXPECT_EQ(popup.quote().levels, c.levels);
    // Read before the press, because the popup refreshes itself afterwards and would then show the
    // price of the next raise.
    const std::string shown = Cost(popup);
    EXPECT_EQ(NextLevel(popup), "Lv." + std::to_string(level + c.levels));
    EXPECT_EQ(SpriteOf(Button(popup).GetChild(UI_Upgrade::kButtonFace)),
              ScreenFrame::kEnabledSprite);

    Press(popup);
    ASSERT_EQ(kitchen.data->level, level + c.levels);
    // What was paid is measured as the drop in gold, not taken from the quote. Both sides are
    // compared as formatted text, since the label holds only the shortened number.
    const BigNumber paid = c.gold - Data().Data().gold;
    EXPECT_EQ(shown, NumberText::GetStringNumber(paid, 0));
    EXPECT_TRUE(popup.upgraded());
    EXPECT_EQ(Must(hud_->toastLabel()).text(), "Kitchen Lv." + std::to_string(level) + " → Lv." +
                                                   std::to_string(level + c.levels) + "!");
    // The popup refreshed itself for the next press.
    EXPECT_EQ(Text(popup, UI_Upgrade::kLevel), std::to_string(level + c.levels));
    UIManager::Instance().CloseUI(UIId::Upgrade);
  }
}

TEST_F(UI_UpgradeTest, ShortOfGoldThePressChangesNothing) {
  WorkPlace& kitchen = Kitchen();
  const int level = kitchen.data->level;
  // Half of one level's price, so not even the smallest raise can be paid.
  const BigNumber gold = Price(level) * 0.5f;
  SetGold(gold);
  UI_Upgrade& popup = Open(kitchen);
  engine::Node* cost = Button(popup).GetChild(UI_Upgrade::kCostLabel);
  EXPECT_EQ(SpriteOf(Button(popup).GetChild(UI_Upgrade::kButtonFace)),
            ScreenFrame::kDisabledSprite);
  EXPECT_EQ(OutlineOf(cost), GameManager::disableFontEfColor);
  Press(popup);
  EXPECT_EQ(kitchen.data->level, level);
  // Exact equality is right here: a refused press must not touch the gold at all, not even take
  // and return it.
  EXPECT_EQ(Data().Data().gold, gold);
  EXPECT_FALSE(popup.upgraded());
  EXPECT_FALSE(Must(hud_->toast()).activeSelf());
}

TEST_F(UI_UpgradeTest, OutputsFollowTheKindOfWorkplace) {
  // A newly built board has no unit, and the assertion guards that precondition for the zero yield
  // expected below.
  WorkPlace& board = BuildWork(1);
  ASSERT_EQ(board.unit, nullptr);
  UI_Upgrade& popup = Open(board);
  EXPECT_EQ(Text(popup, UI_Upgrade::kName), "Fish Board");
  EXPECT_EQ(Text(popup, UI_Upgrade::kCurrent), "Yield 0") << "no cat works there";
  EXPECT_EQ(TextOf(Must(popup.Part(UI_Upgrade::kNextPanel)).GetChild(UI_Upgrade::kNextLabel)),
            "Yield 0");
  UIManager::Instance().CloseUI(UIId::Upgrade);

  WorkPlace& kitchen = Kitchen();
  ASSERT_NE(kitchen.unit, nullptr) << "the first cat works in the kitchen";
  // The returned reference is dropped and popup from the first opening is read on. That works only
  // while closing and reopening keep the same popup object.
  Open(kitchen);
  EXPECT_NE(Text(popup, UI_Upgrade::kCurrent), "Yield 0");
  struct Category {
    int cookWork;
    const char* name;
  };
  // materialIndex selects the dish group named in the description, and -1 stands for no
  // restriction. The popup stays open during the loop, so ShowUI is called to rebuild its texts
  // from the changed data.
  for (const Category& c :
       {Category{0, "rice dishes"}, Category{17, "fried food"}, Category{-1, "every dish"}}) {
    SCOPED_TRACE(c.cookWork);
    kitchen.data->materialIndex = c.cookWork;
    popup.ShowUI();
    EXPECT_NE(Text(popup, UI_Upgrade::kDescription).find(c.name), std::string::npos)
        << Text(popup, UI_Upgrade::kDescription);
  }
  UIManager::Instance().CloseUI(UIId::Upgrade);

  WorkPlace& cushion = BuildWork(2);
  Open(cushion);
  // rfind with start position 0 can match only at the beginning, so a result of 0 means the text
  // starts with the prefix.
  EXPECT_EQ(Text(popup, UI_Upgrade::kCurrent).rfind("Energy ", 0), 0u);
  const std::string next =
      TextOf(Must(popup.Part(UI_Upgrade::kNextPanel)).GetChild(UI_Upgrade::kNextLabel));
  EXPECT_EQ(next.rfind("Energy ", 0), 0u);
  EXPECT_NE(next, Text(popup, UI_Upgrade::kCurrent)) << "the next level stores more";
  EXPECT_FALSE(Text(popup, UI_Upgrade::kDescription).empty());
  UIManager::Instance().CloseUI(UIId::Upgrade);

  // This workplace has neither an output nor a description. Both labels must be emptied, or the
  // cushion's texts from the previous opening would remain.
  WorkPlace& box = BuildWork(FixedWork::FreeTreasure);
  Open(box);
  EXPECT_EQ(Text(popup, UI_Upgrade::kCurrent), "");
  EXPECT_EQ(Text(popup, UI_Upgrade::kDescription), "");
  UIManager::Instance().CloseUI(UIId::Upgrade);
}

class UI_FunctionInfoTest : public EconomyTest {
 protected:
  UI_FunctionInfo& Open(WorkPlace& work) {
    UIManager::Instance().OpenFunctionInfo(work);
    return Must(Find<UI_FunctionInfo>(UIId::FunctionInfo));
  }
};

TEST_F(UI_FunctionInfoTest, OnlyTheJarAndTheBalloonShowAnIncome) {
  Data().Work().UnlockWork(FixedWork::EnergyBooster, false);
  OfflineRules& offline = Data().Offline();
  const auto taps = static_cast<float>(InitConstants::Instance().BalloonTapLimit());
  struct Case {
    int index;
    const char* name;
    bool income;
  };
  for (const Case& c :
       {Case{FixedWork::BoluJar, "Bolu Jar", true}, Case{FixedWork::Balloon, "Balloon Post", true},
        Case{FixedWork::EnergyBooster, "Energy Booster", false}}) {
    SCOPED_TRACE(c.name);
    UI_FunctionInfo& popup = Open(BuildWork(c.index));
    EXPECT_EQ(TextOf(popup.Part(UI_FunctionInfo::kName)), c.name);
    EXPECT_FALSE(TextOf(popup.Part(UI_FunctionInfo::kDescription)).empty());
    const std::string income = TextOf(popup.Part(UI_FunctionInfo::kIncome));
    if (!c.income) {
      EXPECT_EQ(income, "");
    } else if (c.index == FixedWork::Balloon) {
      // The balloon's figure is for a whole visit: the income of one tap times the tap limit. An
      // income of 5 with a limit of 10 would show 50.
      EXPECT_EQ(income, NumberText::GetStringNumber(offline.CheckBalloonIncome() * taps, 0));
    } else {
      EXPECT_EQ(income, NumberText::GetStringNumber(offline.CheckBoluIncome().amount, 0));
    }
    // The box around the number has to disappear too, otherwise the booster would show an empty
    // frame.
    EXPECT_EQ(Must(popup.node().FindChild("IncomeBox")).activeSelf(), c.income);
    UIManager::Instance().CloseUI(UIId::FunctionInfo);
  }
}

TEST_F(UI_FunctionInfoTest, ATownWithNoIncomeShowsZeroNotANonNumber) {
  // No cat works anywhere: the average income the jar pays from is zero.
  WorkPlace& kitchen = Must(stage_->GetWork(FixedWork::Kitchen));
  // The stage may already be without a cat here, so the removal is conditional. The frame that
  // follows lets the stage run once without the unit before the popup reads the income.
  if (kitchen.unit) stage_->RemoveUnit(*kitchen.unit);
  Frames(1);
  UI_FunctionInfo& popup = Open(BuildWork(FixedWork::BoluJar));
  const std::string income = TextOf(popup.Part(UI_FunctionInfo::kIncome));
  EXPECT_EQ(income, NumberText::GetStringNumber(BigNumber(), 0));
  // A division of zero by zero would be printed as "nan" and a division by zero as "inf". These
  // two checks name the cause if the comparison above fails.
  EXPECT_EQ(income.find("nan"), std::string::npos);
  EXPECT_EQ(income.find("inf"), std::string::npos);
}

}  // namespace
}  // namespace game::testing
