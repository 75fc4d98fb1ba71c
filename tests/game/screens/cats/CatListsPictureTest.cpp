// The cat list, the equipment overview and the item popup over the inventory drawn off screen
// over a started town, checked by their pixels: every part inside its frame, names inked,
// hearts drawn and the buttons in their colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/app/Screen.h"
#include "engine/render/GlRenderer.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"
#include "game/screens/cats/UI_EquipInven.h"
#include "game/screens/cats/UI_PopItem.h"
#include "game/screens/cats/UI_Units.h"
#include "game/screens/cats/UI_UnitsEquip.h"
#include "game/shell/ScreenShooter.h"
#include "tests/engine/render/GlTestScene.h"
#include "tests/game/screens/cats/CatListsFixture.h"

namespace game::testing {
namespace {

// Opens each window over a real town, draws it into an image and counts the pixels of a colour
// class inside a node's box. The limits are loose minimums, not exact pictures, so small changes
// in drawing do not break them.
class CatListsPictureTest : public CatListsTest {
 protected:
  // The renderer and the screen get the same size, so a box taken from the layout can be used
  // directly as a pixel area of the image.
  static constexpr int kWidth = 540;
  static constexpr int kHeight = 960;

  // The renderer comes first because a skip returns from here at once, before the town is started.
  // TearDown still runs after a skip and has to cope with that.
  void SetUp() override {
    std::string error;
    renderer_ = engine::GlRenderer::OpenOffscreen(kWidth, kHeight, error);
    if (!renderer_) GTEST_SKIP() << "no off-screen GL context here: " << error;
    CatListsTest::SetUp();
    engine::UiSystem::SetTextCache(nullptr);
    engine::Screen::SetSize(kWidth, kHeight);
    // The portraits are real renders of the cats.
    ScreenShooter::SetRenderer(renderer_.get());
  }
  // A null renderer means the base SetUp never ran, so its TearDown must not run either. Otherwise
  // the ScreenShooter lets go of the raw pointer before the fixture destroys the renderer.
  void TearDown() override {
    if (!renderer_) return;
    ScreenShooter::SetRenderer(nullptr);
    CatListsTest::TearDown();
  }

  // The suffix keeps several pictures of one test apart; a test with a single picture passes an
  // empty one.
  engine::Image Draw(const std::string& name) {
    return DrawInterface(world(), *renderer_, {120, 190, 110}, CurrentTestName() + name);
  }
  static engine::Rect Box(const engine::Node* node) { return WidgetBox(node); }
  static bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return BoxInside(inner, outer);
  }
  template <typename Test>
  static int Count(const engine::Image& image, const engine::Rect& box, Test test) {
    return CountPixels(image, box, test);
  }
  // Dark brown lettering: (120, 80, 50) counts, while black or a neutral grey does not, because
  // red must lead blue by more than 20.
  static bool Ink(engine::Color c) { return c.r < 170 && c.r > c.b + 20 && c.g < 130; }
  static bool White(engine::Color c) { return c.r > 235 && c.g > 235 && c.b > 235; }
  // Blue must lie above green, which keeps orange out: (230, 120, 140) counts and (230, 120, 60)
  // does not.
  static bool Rose(engine::Color c) { return c.r > 200 && c.r > c.g + 50 && c.b > c.g; }
  // Nearly equal channels of middle brightness; the limits on red leave out both white and dark
  // pixels.
  static bool Grey(engine::Color c) {
    return std::abs(c.r - c.g) < 12 && std::abs(c.g - c.b) < 12 && c.r > 120 && c.r < 230;
  }

  std::unique_ptr<engine::GlRenderer> renderer_;
};

TEST_F(CatListsPictureTest, TheCatListDrawsTheHeadAndTheRowsInsideItsFrame) {
  CatUnit& first = FirstCat();
  // The head shows the first cat, so these two hires supply the two rows checked below.
  Hire(1);
  Hire(4);
  first.data->name = "Mochi";
  first.heartLevel = 4;
  Cat(1).heartLevel = 2;
  Windows().OpenUnits(first);
  for (int i = 0; i < 30; ++i) Step();
  UI_Units& units = Window<UI_Units>(UIId::Units);
  const engine::Image image = Draw("");

  const engine::Rect frame = Box(units.node().FindChild("Panel"));
  const engine::Rect list = Box(units.node().FindChild("List"));
  ASSERT_TRUE(Inside(list, frame));
  engine::Node& head = Must(units.headPanel());
  for (auto child : {UI_Units::kHeadPortrait, UI_Units::kHeadName, UI_Units::kHeadWork})
    EXPECT_TRUE(Inside(Box(head.GetChild(child)), frame)) << "head part " << child;
  EXPECT_TRUE(Inside(Box(units.rerollButton()), frame));
  EXPECT_GT(Count(image, Box(head.GetChild(UI_Units::kHeadName)), Ink), 40) << "the name";
  const engine::Rect hearts = Box(Must(head.GetChild(UI_Units::kHeadHearts)).GetChild(0));
  // The limit is a tenth of the strip's area, so it follows the size of the layout.
  EXPECT_GT(Count(image, hearts, Rose), static_cast<int>(hearts.width * hearts.height) / 10);
  for (int row = 0; row < 2; ++row) {
    SCOPED_TRACE(row);
    engine::Node& shown = Must(units.RowShowing(row));
    EXPECT_TRUE(Inside(Box(shown.FindChild("Backdrop")), list));
    EXPECT_GT(Count(image, Box(shown.GetChild(UI_Units::kName)), Ink), 40);
    EXPECT_GT(Count(image, Box(shown.GetChild(UI_Units::kSwap)), White), 30);
  }
}

TEST_F(CatListsPictureTest, TheOverviewAndTheItemPopupShowTheirPartsInsideTheirFrames) {
  CatUnit& cat = FirstCat();
  Hire(1);
  EquipData& item = Item(0, 0);
  // Level, pieces and wearer are set before any window opens, so the overview, the inventory and
  // the popup all show the same state.
  item.level = 3;
  item.pieces = 12;
  stage_->ChangeEquip(cat, RowOf(item), true);
  Windows().OpenUnitEquips();
  for (int i = 0; i < 30; ++i) Step();
  auto& overview = Window<UI_UnitsEquip>(UIId::UnitsEquip);
  const engine::Image rows = Draw("Overview");
  const engine::Rect list = Box(overview.node().FindChild("List"));
  engine::Node& row = Must(overview.RowShowing(0));
  engine::Node& slots = Must(row.GetChild(UI_UnitsEquip::kSlots));
  for (std::size_t s = 0; s < 3; ++s) EXPECT_TRUE(Inside(Box(slots.GetChild(s)), list)) << s;
  EXPECT_GT(Count(rows, Box(row.GetChild(UI_UnitsEquip::kName)), Ink), 40);

  Windows().OpenEquipInven(cat, 0);
  Step(2);
  auto& inven = Window<UI_EquipInven>(UIId::EquipInven);
  for (int i = 0; i < 30; ++i) Step();
  const engine::Image cells = Draw("Inventory");
  const engine::Rect shelf = Box(inven.node().FindChild("List"));
  // Six positions cover the first two rows of three cells.
  for (int position = 0; position < 6; ++position) {
    engine::Node& cell = Must(inven.CellShowing(position));
    EXPECT_TRUE(Inside(Box(cell.GetChild(UI_EquipInven::kFrame)), shelf)) << position;
  }
  // The worn, unlocked hat is named in ink; the locked ones are greyed.
  EXPECT_GT(Count(cells, Box(Must(inven.CellShowing(0)).GetChild(UI_EquipInven::kName)), Ink), 20);
  EXPECT_GT(Count(cells, Box(Must(inven.CellShowing(1)).GetChild(UI_EquipInven::kName)), Grey), 20);
  // The popup is opened by clicking the cell, so the inventory's own way to it is covered too.
  Click(inven.CellShowing(0));
  for (int i = 0; i < 30; ++i) Step();
  auto& popup = Window<UI_PopItem>(UIId::PopItem);
  const engine::Image image = Draw("Popup");
  const engine::Rect frame = Box(popup.node().FindChild("Panel"));
  for (auto child : {UI_PopItem::kIcon, UI_PopItem::kLevel, UI_PopItem::kGauge, UI_PopItem::kName,
                     UI_PopItem::kAbility, UI_PopItem::kEquipButton, UI_PopItem::kUpgradeButton})
    EXPECT_TRUE(Inside(Box(popup.Part(child)), frame)) << "part " << child;
  EXPECT_GT(Count(image, Box(popup.Part(UI_PopItem::kAbility)), Ink), 60);
  EXPECT_GT(Count(image, Box(popup.Part(UI_PopItem::kName)), White), 40);
  const engine::Rect upgrade =
      Box(Must(popup.Part(UI_PopItem::kUpgradeButton)).GetChild(UI_PopItem::kButtonFace));
  // Twelve pieces of the forty needed: the button is grey; the item is worn: take-off is rose.
  EXPECT_GT(Count(image, upgrade, Grey), static_cast<int>(upgrade.width * upgrade.height) / 3);
  const engine::Rect equip =
      Box(Must(popup.Part(UI_PopItem::kEquipButton)).GetChild(UI_PopItem::kButtonFace));
  // A third of the face is enough, which leaves room for the caption drawn over it.
  EXPECT_GT(Count(image, equip, Rose), static_cast<int>(equip.width * equip.height) / 3);
}

}  // namespace
}  // namespace game::testing
