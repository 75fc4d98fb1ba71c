// The HUD with dishes in its food bar, drawn off screen with the game's art: every dish sits in
// its frame above the bottom buttons with its price readable, and the overflow's bonus tag and
// the mole show over the oldest dish.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSprite.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/data/records/FoodData.h"
#include "game/data/records/PurchaseData.h"
#include "game/hud/FoodIcon.h"
#include "game/hud/HudButtons.h"
#include "game/hud/HudFoodBar.h"
#include "game/hud/UI_Stage.h"
#include "tests/engine/render/GlTestScene.h"
#include "tests/game/hud/HudPictureFixture.h"
#include "tests/support/Must.h"

namespace game::testing {
namespace {

using render_test::Near;
using render_test::PixelAt;

class FoodBarPictureTest : public HudPictureTest {
 protected:
  void SetUp() override {
    HudPictureTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_EQ(AssetManager::Instance().LoadAll(std::string(CATTOWN_ASSETS) + "/sheets"),
              std::vector<std::string>{});
  }

  // Nine dishes of the three categories, the widest prices the bar has to hold, one bonus dish.
  void Serve() {
    HudFoodBar& bar = hud_->foodBar();
    for (int k = 0; k < 9; ++k) {
      auto food = std::make_shared<FoodData>();
      food->index = 1 + k % 3;
      food->price = BigNumber(9.99f, 3 * k + 20);
      food->isCritical = k == 4;
      DataManager::Instance().Data().counterFoods.push_back(food);
      bar.AddFoodIcon(nullptr, *food);
    }
  }

  static engine::Widget& WidgetOf(engine::Node* node) {
    return Must(engine::Widget::Find(Must(node)));
  }
  static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
  }
};

TEST_F(FoodBarPictureTest, DishesSitInTheirFramesAboveTheButtonsWithTheirPricesReadable) {
  for (bool mole : {true, false}) {
    SCOPED_TRACE(mole ? "the mole" : "the bonus");
    DataManager::Instance().Data().counterFoods.clear();
    DataManager::Instance().Data().purchases.clear();
    if (mole) {
      auto bought = std::make_shared<PurchaseData>();
      bought->index = HudFoodBar::kMoleProduct;
      DataManager::Instance().Data().purchases.push_back(bought);
    }
    hud_->foodBar().CheckMoleSell();
    hud_->foodBar().SetFoodIcon();
    Serve();
    for (int frame = 0; frame < 20; ++frame) world_.Step(1.0 / 60.0);  // the mole is out
    const engine::Image image = Draw();

    const std::vector<engine::Node*> icons = hud_->foodBar().Icons();
    ASSERT_EQ(icons.size(), 9u);
    HudButtons& buttons = Must(hud_->buttons());
    const engine::Rect screen{0.0f, 0.0f, static_cast<float>(kWidth), static_cast<float>(kHeight)};
    const std::vector<engine::Node*> below = {buttons.buildButton(), buttons.quickMenuButton(),
                                              buttons.moveModeButton()};
    // The eight that stay; the ninth waits beyond the last slot for the oldest to go.
    for (std::size_t k = 0; k < 8; ++k) {
      SCOPED_TRACE(k);
      FoodIcon& icon = Must(icons[k]->GetComponent<FoodIcon>());
      if (k == 0) {
        // The oldest: its bonus tag, or the mole carrying it off.
        if (mole) {
          engine::Node& carrier = Must(Must(icon.mole.Get()).GetChild(0));
          const engine::Rect body = PixelBox(WidgetOf(carrier.GetChild(1)));
          EXPECT_FALSE(Near(PixelAt(image, static_cast<int>(body.x + body.width * 0.5f),
                                    static_cast<int>(body.y + body.height * 0.5f)),
                            kGround, 20))
              << "the mole shows";
        } else {
          engine::Label& bonus = Must(icon.BonusLabel());
          EXPECT_TRUE(Inside(PixelBox(bonus), PixelBox(WidgetOf(icon.Part(FoodIcon::kBonusTag)))));
          EXPECT_LE(bonus.printedSize().x, bonus.width() + 0.5f);
          EXPECT_TRUE(Inside(PixelBox(WidgetOf(icon.Part(FoodIcon::kBonusTag))), screen));
        }
        continue;
      }
      const engine::Rect frame = PixelBox(WidgetOf(icon.Part(FoodIcon::kFrame)));
      EXPECT_TRUE(Inside(frame, screen)) << "on the screen";
      EXPECT_TRUE(Inside(PixelBox(WidgetOf(icon.Part(FoodIcon::kFood))), frame))
          << "the dish in its frame";
      for (engine::Node* button : below)
        EXPECT_FALSE(
            Overlap(PixelBox(WidgetOf(icon.Part(FoodIcon::kPrice))), PixelBox(WidgetOf(button))))
            << button->Name() << " stays clear of the price";
      engine::Label& price = Must(icon.PriceLabel());
      EXPECT_LE(price.printedSize().x, price.width() + 0.5f) << "the price fits";
      EXPECT_GT(InkIn(image, PixelBox(price)), 10) << "the price shows";
      // The frame's rim shows the category's colour, not the town.
      EXPECT_FALSE(Near(PixelAt(image, static_cast<int>(frame.x + 3.0f),
                                static_cast<int>(frame.y + frame.height * 0.5f)),
                        kGround, 20));
      if (k + 1 < 8) {
        const engine::Rect next =
            PixelBox(WidgetOf(icons[k + 1]->GetComponent<FoodIcon>()->Part(FoodIcon::kFrame)));
        EXPECT_FALSE(Overlap(frame, next)) << "neighbouring dishes keep apart";
      }
    }
    EXPECT_TRUE(
        Must(icons[4]->GetComponent<FoodIcon>()).Part(FoodIcon::kCriticalMark)->activeSelf())
        << "the bonus dish wears its golden frame";
  }
}

}  // namespace
}  // namespace game::testing
