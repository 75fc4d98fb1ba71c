// The ready-food bar on a started stage: dishes flying in from their kitchen, sales by a tap and
// by the overflow past eight (the bonus or the mole), and the slots after removals.
#include "game/hud/HudFoodBar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/ui/Label.h"
#include "game/data/DataManager.h"
#include "game/data/InitConstants.h"
#include "game/data/records/FoodData.h"
#include "game/data/records/PurchaseData.h"
#include "game/hud/FoodIcon.h"
#include "game/hud/UIButton.h"
#include "game/hud/UI_Stage.h"
#include "game/stage/WorkPlace.h"
#include "game/stage/motion/MoveTargetPos_Update.h"
#include "tests/game/hud/HudStageFixture.h"
#include "tests/support/Must.h"

namespace game::testing {
namespace {

class FoodBarTest : public HudStageTest {
 protected:
  void SetUp() override {
    HudStageTest::SetUp();
    bar_ = &hud_->foodBar();
    Counter().clear();
    bar_->SetFoodIcon();
    Data().Data().gold = BigNumber();
  }

  static DataManager& Data() { return DataManager::Instance(); }
  static FoodList& Counter() { return Data().Data().counterFoods; }
  static float Gold() {
    const BigNumber gold = Data().Currency().GetGold();
    return gold.Mantissa() * std::pow(10.0f, static_cast<float>(gold.Exponent()));
  }

  // A dish on the counter, shown as the food rules show it.
  std::shared_ptr<FoodData> Cook(float price, WorkPlace* work = nullptr, int index = 1,
                                 bool critical = false) {
    auto food = std::make_shared<FoodData>();
    food->index = index;
    food->price = BigNumber(price, 0);
    food->isCritical = critical;
    Counter().push_back(food);
    bar_->AddFoodIcon(work, *food);
    return food;
  }
  static void Tap(engine::Node* icon) { Must(Must(icon).GetComponent<UIButton>()).onClick.Fire(); }
  void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

  std::vector<engine::Node*> Icons() const { return bar_->Icons(); }
  static std::shared_ptr<FoodData> FoodOf(engine::Node* icon) {
    return Must(Must(icon).GetComponent<FoodIcon>()).food.lock();
  }
  // Every icon stands for a food still on the counter, in the counter's order, at its slot.
  void ExpectBarMatchesCounter(const char* when) {
    const std::vector<engine::Node*> icons = Icons();
    ASSERT_EQ(icons.size(), std::min<std::size_t>(Counter().size(), 8)) << when;
    for (std::size_t k = 0; k < icons.size(); ++k) {
      EXPECT_EQ(FoodOf(icons[k]), Counter()[k]) << when << ": icon " << k;
      EXPECT_EQ(Must(icons[k]->GetComponent<MoveTargetPos_Update>()).GetTargetPos(),
                HudFoodBar::Slot(static_cast<int>(k)))
          << when << ": icon " << k;
    }
  }

  HudFoodBar* bar_ = nullptr;
};

TEST_F(FoodBarTest, ATapSellsThatDishAndTheRestSlideLeft) {
  Cook(100.0f);
  Cook(200.0f);
  Cook(300.0f);
  ExpectBarMatchesCounter("three dishes");

  Tap(Icons()[1]);
  EXPECT_FLOAT_EQ(Gold(), 200.0f);
  ASSERT_EQ(Counter().size(), 2u);
  ExpectBarMatchesCounter("after the middle one is sold");
  // The quest and the mission of sold foods count it.
  EXPECT_EQ(Data().Data().questProgress[0][1].Get(), 1);

  // The last icon slides to its new slot; the HUD coming back snaps it there at once.
  engine::Node* last = Icons()[1];
  EXPECT_EQ(last->transform().localPosition(), HudFoodBar::Slot(2));
  Frames(1);
  EXPECT_LT(last->transform().localPosition().x, HudFoodBar::Slot(2).x);
  EXPECT_GT(last->transform().localPosition().x, HudFoodBar::Slot(1).x);
  bar_->SnapIconsToSlots();
  EXPECT_EQ(last->transform().localPosition(), HudFoodBar::Slot(1));
}

}  // namespace
}  // namespace game::testing
