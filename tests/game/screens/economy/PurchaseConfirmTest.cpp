/*
 * Opens the purchase confirmation panel on sheet rows and reads the result back from its node
 * tree: rows, title, button face and background height. The fixture keeps a copy of the row on
 * sale and installs a scripted store that records what is bought. Most cases compare the panel
 * with what the shop data says about the same row, so the layout figures follow the sheet. The
 * last case comes in through a shop card instead, because there the real confirm callback has to
 * reach the store.
 */
#include "game/screens/economy/UI_PurchaseConfirm.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiSprite.h"
#include "game/data/GameCodes.h"
#include "game/data/sheets/Entity_EventBeginner.h"
#include "game/screens/economy/UI_Shop.h"
#include "tests/game/screens/economy/EconomyFixture.h"

namespace game::testing {
namespace {

class PurchaseConfirmTest : public EconomyTest {
 protected:
  // The base fixture has to be up before the store is installed. The test keeps its own pointer to
  // that store, so it can read the recorded purchases after the panel has closed.
  void SetUp() override {
    EconomyTest::SetUp();
    store_ = std::make_shared<ScriptedStore>();
    Ports::SetOnline(store_);
  }
  // A row of the sheet, changed as the case needs.
  static Entity_Shop::Param Row(int index) {
    // Returned by value: a case can rewrite the amount or bonus and leave the shared sheet as it
    // was.
    return Must(AssetManager::Instance().Find<Entity_Shop>(index));
  }
  // The panel is handed row_, not the argument, so a temporary such as Row(10) may be passed and
  // the row still lives while the panel is open. An empty confirm is replaced by a callback that
  // does nothing.
  UI_PurchaseConfirm& Open(const Entity_Shop::Param& row, std::function<void()> confirm = {}) {
    row_ = row;
    Windows().OpenPurchaseConfirm(
        row_, confirm ? std::move(confirm) : [] {});
    return Window<UI_PurchaseConfirm>(UIId::PurchaseConfirm);
  }
  static engine::Node& Card(UI_PurchaseConfirm& panel) {
    return Must(panel.Part(UI_PurchaseConfirm::kItemCard));
  }
  // Looks at activeSelf of the direct children, in child order, so the index in the result is the
  // position among the visible rows, not the child index.
  static std::vector<engine::Node*> Shown(engine::Node& parent) {
    std::vector<engine::Node*> shown;
    for (std::size_t i = 0; i < parent.ChildCount(); ++i)
      if (parent.GetChild(i)->activeSelf()) shown.push_back(parent.GetChild(i));
    return shown;
  }
  static engine::Vec2 Background(UI_PurchaseConfirm& panel) {
    return Must(Must(panel.Part(UI_PurchaseConfirm::kBackground)).GetComponent<engine::UiSprite>())
        .size();
  }
  static std::string Title(UI_PurchaseConfirm& panel) {
    return TextOf(Must(panel.Part(UI_PurchaseConfirm::kTitle)).GetChild(0));
  }

  std::shared_ptr<ScriptedStore> store_;
  Entity_Shop::Param row_;
};

TEST_F(PurchaseConfirmTest, GemsShowTheirAmountAndTheBonusOnARowOfItsOwn) {
  struct Case {
    int bonus;
    std::vector<float> rows;
    float height;
  };
  // Rows stand 150 apart and are centred on zero, and the background is 150 per row plus 360: two
  // rows give 75 and -75 with 660, one row gives 0 with 510.
  const Case cases[] = {{20, {75.0f, -75.0f}, 660.0f}, {0, {0.0f}, 510.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bonus);
    Entity_Shop::Param gems = Row(13);
    gems.rewardIndex = 100;
    gems.bonus = c.bonus;
    UI_PurchaseConfirm& panel = Open(gems);
    // The title names the sum, 120 with the bonus of 20 and 100 without, while the rows below keep
    // the two parts separate.
    const std::string total = std::to_string(100 + c.bonus);
    EXPECT_NE(Title(panel).find(total), std::string::npos) << Title(panel);
    const auto rows = Shown(Card(panel));
    ASSERT_EQ(rows.size(), c.rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
      EXPECT_FLOAT_EQ(rows[i]->transform().localPosition().y, c.rows[i]);
    EXPECT_EQ(Background(panel), engine::Vec2(800.0f, c.height));
    EXPECT_EQ(TextOf(Must(panel.Part(UI_PurchaseConfirm::kBuyButton)).GetChild(0)),
              "$" + gems.productID.Get());
    // Closing here makes the next case go through a full opening with its own row.
    Windows().CloseAll();
  }
}

TEST_F(PurchaseConfirmTest, APackageListsItsContentsAndHowLongTheDailyOnesArePaid) {
  const Entity_Shop::Param monthly = Row(10);  // gems at once, gems every day for 30 days
  UI_PurchaseConfirm& panel = Open(monthly);
  // The expected contents come from the same unpacking rule the shop data offers, and the rows
  // must follow its order one to one.
  const auto items = Data().Shop().UnpackPackage(monthly);
  const auto rows = Shown(Card(panel));
  ASSERT_EQ(rows.size(), items.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string note = TextOf(rows[i]->GetChild(UI_PurchaseConfirm::kRowNote));
    // A period below 1 means paid at once. For the others the number of days is taken from the
    // shop row, not from the package item.
    if (items[i]->period < 1) {
      EXPECT_EQ(note, Text(UI_PurchaseConfirm::kAtOnceKey));
    } else {
      EXPECT_EQ(note, engine::Localization::Instance().Format(UI_PurchaseConfirm::kOverDaysKey,
                                                              monthly.duration.Get()));
    }
  }
  EXPECT_EQ(Background(panel).y, 150.0f * static_cast<float>(items.size()) + 360.0f);

  // A workplace package: the workplace first, then its contents; a smaller panel hides the rest.
  const Entity_Shop::Param work = Row(105);
  // Opened again without closing first, and read through the old panel reference: the window
  // object is reused, so rows left from the longer list must be hidden by the new layout.
  Open(work);
  const auto workRows = Shown(Card(panel));
  ASSERT_EQ(workRows.size(), Data().Shop().UnpackPackage(work).size() + 1);
  const auto& icon =
      Must(workRows[0]->GetChild(UI_PurchaseConfirm::kRowIcon)->GetComponent<engine::UiSprite>());
  EXPECT_EQ(icon.sprite()->name, AtlasName("work_105"));
  EXPECT_EQ(icon.size(), engine::Vec2(100.0f, 100.0f));
  EXPECT_FALSE(Must(panel.Part(UI_PurchaseConfirm::kPassGrid)).activeSelf());
}

TEST_F(PurchaseConfirmTest, ThePassShowsTwoPremiumCellsPerStepLitUpToTheProgress) {
  Data().Data().eventPass.progress = 3;
  const int season = Data().Data().eventPass.season;
  int steps = 0;
  for (const auto& step : AssetManager::Instance().Get<Entity_EventBeginner>().list)
    steps += step.season == season ? 1 : 0;
  // With progress 3 the steps 0 to 3 are lit, so more than four steps are needed for at least one
  // cell ahead to be checked.
  ASSERT_GT(steps, 4);
  UI_PurchaseConfirm& panel = Open(Row(ShopRow::PremiumPass));
  engine::Node& grid = Must(panel.Part(UI_PurchaseConfirm::kPassGrid));
  EXPECT_TRUE(grid.activeSelf());
  EXPECT_FALSE(Card(panel).activeSelf());
  const auto cells = Shown(grid);
  ASSERT_EQ(cells.size(), static_cast<std::size_t>(2 * steps));
  for (std::size_t k = 0; k < cells.size(); ++k) {
    // Two cells belong to one step: cells 6 and 7 are step 3 and lit, cell 8 is step 4 and still
    // ahead. The remainder picks the sprite of the left or right cell of the pair.
    const bool reached = static_cast<int>(k / 2) <= 3;
    const char* sprite = reached ? UI_PurchaseConfirm::kReachedSprites[k % 2]
                                 : UI_PurchaseConfirm::kAheadSprites[k % 2];
    EXPECT_EQ(SpriteOf(cells[k]->GetChild(UI_PurchaseConfirm::kCellState)), AtlasName(sprite)) << k;
  }
  // The division is done in integers: 5 steps make 10 cells, 10 / 5 = 2 lines, and a height of
  // 660.
  EXPECT_EQ(Background(panel).y, 150.0f * static_cast<float>(2 * steps / 5) + 360.0f);
}

TEST_F(PurchaseConfirmTest, AConfirmStartsOnePurchaseHoweverOftenItIsPressed) {
  Windows().OpenShop(0, 0);
  UI_Shop& shop = Window<UI_Shop>(UIId::Shop);
  Tap(Must(shop.PackageCard(101)));
  ASSERT_TRUE(Windows().IsOpen(UIId::PurchaseConfirm));
  UI_PurchaseConfirm& panel = Window<UI_PurchaseConfirm>(UIId::PurchaseConfirm);
  panel.Confirm();
  panel.Confirm();  // a second tap on the closing panel
  EXPECT_EQ(store_->purchases, std::vector<std::string>{Row(101).productID.Get()});
  EXPECT_FALSE(Windows().IsOpen(UIId::PurchaseConfirm));

  // Closed by the back key instead: nothing starts, then or later.
  Tap(Must(shop.PackageCard(101)));
  // The same panel object arms itself again on each opening, otherwise a second purchase could not
  // be confirmed after the first.
  ASSERT_TRUE(panel.armed());
  Windows().BackAction(true);
  EXPECT_FALSE(Windows().IsOpen(UIId::PurchaseConfirm));
  EXPECT_FALSE(panel.armed());
  // Leaving by the back key disarmed the panel, so this call finds nothing to start and the store
  // still holds the one purchase from above.
  panel.Confirm();
  EXPECT_EQ(store_->purchases.size(), 1u);
}

}  // namespace
}  // namespace game::testing
