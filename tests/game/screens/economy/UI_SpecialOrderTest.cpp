/*
 * Writes a special order straight into the game data, opens the panel on it and compares the
 * labels, the bar and the icon with values worked out from the same data. The order has to be in
 * place before the window opens, so both tests go through Open. Closing is checked twice, once by
 * a tap and once by the back action.
 */
#include "game/screens/economy/UI_SpecialOrder.h"

#include <gtest/gtest.h>

#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/UiSprite.h"
#include "game/data/text/NumberText.h"
#include "game/data/text/TextFill.h"
#include "game/shell/UIId.h"
#include "tests/game/screens/economy/EconomyFixture.h"

namespace game::testing {
namespace {

class UI_SpecialOrderTest : public EconomyTest {
 protected:
  // The order is a plain array: slot 0 is the food, slot 1 the target and slot 2 the delivered
  // count. Swapping 1 and 2 would still compile and turn 3 of 4 into 4 of 3.
  UI_SpecialOrder& Open(int food, int target, int delivered) {
    auto& order = Data().Data().specialOrder;
    order[0] = food;
    order[1] = target;
    order[2] = delivered;
    Windows().OpenSpecialOrder();
    return Window<UI_SpecialOrder>(UIId::SpecialOrder);
  }
  static std::string LabelText(const engine::Node& root, const char* path) {
    return Must(Must(root.Find(path)).GetComponent<engine::Label>()).text();
  }
  static float Bar(const engine::Node& root) {
    return Must(Must(root.FindChild("Bar")).GetComponent<engine::ProgressBar>()).value();
  }
};

TEST_F(UI_SpecialOrderTest, ThePanelShowsTheFoodTheCountsTheShareAndTheReward) {
  struct Case {
    int target, delivered;
    float bar;
  };
  for (const Case c : {Case{4, 3, 0.75f}, Case{4, 4, 1.0f}, Case{0, 0, 0.0f}}) {
    SCOPED_TRACE(c.target);
    const engine::Node& panel = Open(1, c.target, c.delivered).node();
    EXPECT_FLOAT_EQ(Bar(panel), c.bar) << "a target of 0 shows an empty bar, never a division";
    EXPECT_EQ(LabelText(panel, "Count"),
              FillTwo(Text(UI_SpecialOrder::kCountKey), std::to_string(c.delivered),
                      std::to_string(c.target)));
    EXPECT_EQ(LabelText(panel, "Request"),
              FillTwo(Text(UI_SpecialOrder::kRequestKey), Text("food_fish_onigiri"),
                      std::to_string(c.target)));
    // The reward is calculated after Open has stored the order, so this proves that the label
    // shows the rule's result, not that the rule itself is right.
    EXPECT_EQ(LabelText(panel, "Reward/Amount"),
              NumberText::GetStringNumber(Data().SpecialOrder().CalculateSpecialOrderReward(), 0));
    EXPECT_EQ(Must(Must(panel.Find("Food/Icon")).GetComponent<engine::UiSprite>()).sprite()->name,
              "food_fish_onigiri");
    // Closing here makes the next case go through a full opening with its own numbers.
    Windows().CloseAll();
  }
}

TEST_F(UI_SpecialOrderTest, TheCloseButtonAndTheBackKeyCloseThePanel) {
  engine::Node& panel = Open(1, 4, 1).node();
  EXPECT_TRUE(Windows().IsOpen(UIId::SpecialOrder));
  Tap(Must(panel.Find("Panel/Close")));
  EXPECT_FALSE(Windows().IsOpen(UIId::SpecialOrder));
  Open(1, 4, 1);
  EXPECT_TRUE(Windows().BackAction(true));
  EXPECT_FALSE(Windows().IsOpen(UIId::SpecialOrder));
}

}  // namespace
}  // namespace game::testing
