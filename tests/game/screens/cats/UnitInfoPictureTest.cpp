// The cat's own screen as the player sees it: the room behind, the panel below with its name,
// hearts, skills, tabs and slots, and the fish row of the feeding tab, drawn off screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/app/Screen.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Png.h"
#include "engine/ui/UiSystem.h"
#include "game/data/sheets/Entity_Furniture.h"
#include "game/hud/UI_Tabs.h"
#include "game/screens/cats/UI_Feed.h"
#include "game/screens/cats/UI_RoomEdit.h"
#include "game/stage/CatClips.h"
#include "tests/game/screens/cats/CatScreensFixture.h"
#include "tests/support/Must.h"

namespace game::testing {
namespace {

using engine::Color;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

class UnitInfoPictureTest : public CatScreensTest {
 protected:
  void SetUp() override {
    std::string error;
    renderer_ = engine::GlRenderer::OpenOffscreen(kWidth, kHeight, error);
    if (!renderer_) GTEST_SKIP() << "no off-screen GL context here: " << error;
    CatClips::Load(CATTOWN_ASSETS "/clips");
    CatScreensTest::SetUp();
    // The real fonts, not the measuring stand-in of the shell's tests.
    engine::UiSystem::SetTextCache(nullptr);
    engine::Screen::SetSize(kWidth, kHeight);
    GameManager::Instance().RefreshResolution();
  }

  // The town and the room through their cameras, the interface over them, as the game draws.
  engine::Image Draw(const std::string& name, int frames = 30) {
    Step(frames);
    renderer_->BeginFrame(Color(250, 240, 222, 255));
    renderer_->RenderWorld();
    engine::DrawList2D list;
    engine::UiSystem::BuildDrawList(list);
    renderer_->Draw2D(list);
    renderer_->EndFrame();
    engine::Image frame = renderer_->ReadFrame();
    if (const char* folder = std::getenv("CATTOWN_PICTURES"))
      engine::Png::Write(std::string(folder) + "/" + name + ".png", frame);
    return frame;
  }
  // Canvas units (1080 x 1920, origin at the centre) to a pixel of the half-size frame, y up.
  static Color At(const engine::Image& image, float x, float y) {
    const int px = std::clamp(static_cast<int>((x + 540.0f) / 2.0f), 0, image.width - 1);
    const int py = std::clamp(static_cast<int>((y + 960.0f) / 2.0f), 0, image.height - 1);
    const auto at = static_cast<std::size_t>((px + py * image.width) * 4);
    return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], 255};
  }
  static bool Cream(Color c) { return c.r > 220 && c.g > 200 && c.b > 150 && c.r > c.b; }
  // Every label shown under node keeps its text inside its box.
  static void ExpectTextsFit(engine::Node& node) {
    node.ForEachInTree([](engine::Node& part) {
      auto* label = part.GetComponent<engine::Label>();
      if (!label || !part.activeInHierarchy() || label->text().empty()) return;
      EXPECT_LE(label->printedSize().x, label->size().x + 1.0f)
          << part.Path() << ": " << label->text();
    });
  }

  std::unique_ptr<engine::GlRenderer> renderer_;
};

TEST_F(UnitInfoPictureTest, TheScreenShowsTheRoomAboveAndTheCatsPanelBelow) {
  HireCats(2);
  CatUnit& cat = FirstCat();
  cat.data->name = "Mochi";
  cat.data->heartPoints = 2 + 4 + 6;  // three hearts
  UI_UnitInfo& info = OpenInfo(cat);
  info.SelectTab(UI_UnitInfo::kEquipTab);
  const engine::Image frame = Draw("unit_info_equipment");

  // The cream panel under the room; beside the room the town shows.
  EXPECT_TRUE(Cream(At(frame, -400.0f, -900.0f)));
  EXPECT_FALSE(Cream(At(frame, -500.0f, -200.0f)));
  // The first heart of the bar is rose.
  const Color heart = At(frame, -450.0f, -455.0f);
  EXPECT_GT(heart.r, heart.g + 40) << int(heart.r) << "," << int(heart.g) << "," << int(heart.b);
  ExpectTextsFit(info.node());
}

TEST_F(UnitInfoPictureTest, TheRoomTabKeepsTheScreensTabStripClearOfTheEditor) {
  HireCats(1);
  const auto* table = AssetManager::Instance().Find<Entity_Furniture>(10);
  ASSERT_TRUE(DataManager::Instance().Furniture().AddFurniture(table, false, 2));
  UI_UnitInfo& info = OpenInfo(FirstCat());
  info.SetSubTabIndex(2);
  info.SelectTab(UI_UnitInfo::kRoomTab);
  UI_RoomEdit& edit = Must(info.roomEdit());
  edit.OnTabSub(2);
  const engine::Image frame = Draw("unit_info_room");

  // The editor's sub-tabs above the strip, its list below it, nothing of it across it.
  const engine::Rect strip = WidgetBox(info.tabButton(1));
  const engine::Rect subTabs = WidgetBox(Must(edit.tabs()).node().GetChild(0));
  const engine::Rect list = WidgetBox(edit.Part("List"));
  EXPECT_GT(subTabs.y, strip.y + strip.height) << "the sub-tabs stand above the strip";
  EXPECT_LT(list.y + list.height, strip.y + 1.0f) << "the list stands below the strip";
  // The strip's tabs are drawn: their cream faces show, not the editor's panel over them.
  for (int tab = 0; tab < UI_UnitInfo::kTabCount; ++tab) {
    const engine::Rect box = WidgetBox(info.tabButton(tab));
    EXPECT_GT(CountPixels(frame, box, [](Color c) { return c.r < 200; }), 20) << "tab " << tab;
  }
}

TEST_F(UnitInfoPictureTest, TheFeedingTabShowsTheFishRowAndAFedFishIsEatenFromTheHead) {
  GiveFish({11, 1, 7, 10});
  Step(10);
  UI_UnitInfo& info = OpenInfo(FirstCat());
  info.SelectTab(UI_UnitInfo::kFeedTab);
  const engine::Image frame = Draw("unit_info_feeding");
  EXPECT_TRUE(Cream(At(frame, -400.0f, -900.0f)));
  // The swordfish cell's picture: the fish's blue, not the cell's cream.
  const Color fish = At(frame, -410.0f, -750.0f);
  EXPECT_GT(fish.b, fish.r) << int(fish.r) << "," << int(fish.g) << "," << int(fish.b);
  ExpectTextsFit(info.node());

  UI_Feed& feed = info.feed();
  ASSERT_TRUE(feed.FeedCell(Must(feed.firstCell())));
  Draw("unit_info_fish_flying", 18);
  // Three bites in: the cut-off has risen and the fish sits in the mouth.
  Draw("unit_info_fish_bitten", 35 + 30 + 36);
  EXPECT_GE(Must(feed.fishMaterial().get()).GetFloat(UI_Feed::kCutoff), UI_Feed::kBites[2]);
}

}  // namespace
}  // namespace game::testing
