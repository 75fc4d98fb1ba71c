// The room editor under a furnished cat room, and the skill popup, drawn off screen and checked
// by their pixels: the cells inside the editor's panel with their pictures and names inked, the
// selection frame around the chosen piece, the skill's medal and level badge drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/app/Screen.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Png.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"
#include "game/screens/cats/UI_HeartInfo.h"
#include "game/screens/cats/UI_ShowCat.h"
#include "game/screens/cats/UI_SkillInfo.h"
#include "tests/engine/render/GlTestScene.h"
#include "tests/game/screens/cats/RoomEditFixture.h"

namespace game::testing {
namespace {

using engine::Node;
using engine::Vec3;

// Draws the room through its camera with the interface on top, then checks node boxes and
// projected world points against the pixels. Sizes and positions are in screen pixels with y up,
// so a larger y is higher in the picture.
class CatRoomPictureTest : public RoomEditTest {
 protected:
  static constexpr int kWidth = 540;
  static constexpr int kHeight = 960;

  // Without a GL context the skip leaves before the room fixture starts, and TearDown reads the
  // null renderer as the sign of that. The resolution is refreshed only after the screen has its
  // new size, and the room is focused last.
  void SetUp() override {
    std::string error;
    renderer_ = engine::GlRenderer::OpenOffscreen(kWidth, kHeight, error);
    if (!renderer_) GTEST_SKIP() << "no off-screen GL context here: " << error;
    RoomEditTest::SetUp();
    engine::UiSystem::SetTextCache(nullptr);
    engine::Screen::SetSize(kWidth, kHeight);
    GameManager::Instance().RefreshResolution();
    random_->PushInts({0});
    room().FocusOn(true, cat_);
  }
  void TearDown() override {
    if (!renderer_) return;
    RoomEditTest::TearDown();
  }

  // The town and the room through their cameras, the interface over them.
  engine::Image Draw(const std::string& name) {
    // Changes made just before a picture need these frames to reach the layout. They also move
    // time on, so each call adds two frames to any animation a test is timing.
    Step(2);
    engine::DrawList2D list;
    engine::UiSystem::BuildDrawList(list);
    // The order decides what covers what: the world is drawn first and the interface list over it.
    // The pixels are read only once the frame has ended.
    renderer_->BeginFrame({120, 190, 110});
    renderer_->RenderWorld();
    renderer_->Draw2D(list);
    renderer_->EndFrame();
    engine::Image image = renderer_->ReadFrame();
    // With the variable set, each picture is also written to that folder under its name for
    // viewing; the checks use the returned image either way.
    if (const char* folder = std::getenv("CATTOWN_PICTURES"))
      engine::Png::Write(std::string(folder) + "/" + name + ".png", image);
    return image;
  }
  static engine::Rect Box(const Node* node) { return WidgetBox(node); }
  static bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return BoxInside(inner, outer);
  }
  template <typename Test>
  static int Count(const engine::Image& image, const engine::Rect& box, Test test) {
    return CountPixels(image, box, test);
  }
  static bool Ink(engine::Color c) { return c.r < 170 && c.r > c.b + 20 && c.g < 130; }
  static bool Cream(engine::Color c) { return c.r > 235 && c.g > 220 && c.b > 180; }
  // Measures the gap between the strongest and weakest channel: (200, 150, 120) has a gap of 80
  // and counts, (200, 190, 170) has 30 and does not.
  static bool Colourful(engine::Color c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 60;
  }

  std::unique_ptr<engine::GlRenderer> renderer_;
};

TEST_F(CatRoomPictureTest, TheEditorsCellsSitInItsPanelBelowTheRoomAndAPickedPieceIsFramed) {
  record().floorIndex = kWoodFloor;
  record().wallIndex = 7;
  record().roomFurniture = {Placed(kRoundTable, {-0.2f, -0.3f, 1.0f}),
                            Placed(12, {0.2f, -0.13f, 1.0f}),
                            Placed(kTeaCup, {-0.2f, -0.125f, 0.999f})};
  // The floor, wall and pieces are in the record before this call, so the room that is shown
  // already has them.
  room().ShowRoomOn();
  // Four kinds are given before the editor opens, which is why cells 0 to 3 must be active and
  // cell 4 hidden.
  Give(kRoundTable, 2);
  Give(kTeaCup, 3);
  Give(kYarnBall);
  Give(11);
  editor_->OnShow(*cat_);
  editor_->OnTabSub(2);
  const engine::Image list = Draw("room_editor_list");

  const engine::Rect panel = Box(editor_->Part("Panel"));
  const engine::Rect view = camera().pixelRect();
  // With y up, the panel's top edge is y plus height, and it may pass the view's lower edge by two
  // pixels at most. For a view starting at 400, a top edge of 402 still passes.
  EXPECT_LE(panel.y + panel.height, view.y + 2.0f) << "the panel stays below the room";
  Node& cells = Must(editor_->Part("List/Cells"));
  for (std::size_t i = 0; i < 4; ++i) {
    Node& cell = Must(cells.GetChild(i));
    ASSERT_TRUE(cell.activeInHierarchy()) << i;
    const engine::Rect box = Box(cell.FindChild("Backdrop"));
    EXPECT_TRUE(Inside(box, panel)) << "cell " << i;
    EXPECT_GT(Count(list, Box(cell.FindChild("Name")), Ink), 20) << "cell " << i << " name";
    EXPECT_GT(Count(list, Box(cell.FindChild("Icon")), Colourful), 200) << "cell " << i;
  }
  EXPECT_FALSE(Must(cells.GetChild(4)).activeInHierarchy());

  // Numbers count from zero, so 1 is the second placed piece, the one at x 0.2.
  editor_->SetSelectFurniture(room().GetFurnitureByNum(1), nullptr);
  editor_->UpdateSelectFrame(true);
  const engine::Image picked = Draw("room_editor_piece");
  const engine::Rect frame = Box(Must(editor_->Part("Frame")).GetChild(0));
  // The point lies 0.08 above the spot where the piece was placed, -0.05 against -0.13, so the
  // frame has to reach around its body and not just its anchor.
  const Vec3 shelf = camera().WorldToScreenPoint({0.2f, -0.05f, 1.0f});
  EXPECT_GT(shelf.x, frame.x);
  EXPECT_LT(shelf.x, frame.x + frame.width);
  EXPECT_GT(shelf.y, frame.y);
  EXPECT_LT(shelf.y, frame.y + frame.height);
  EXPECT_TRUE(Inside(frame, view)) << "the frame hugs the piece inside the room";
  EXPECT_TRUE(Inside(Box(editor_->Part("Tools/Flip")), panel));
  EXPECT_GT(Count(picked, Box(editor_->Part("Tools/Flip")), Colourful), 500);
}

TEST_F(CatRoomPictureTest, TheColourFlashWhitensTheSampleCatThenItWearsItsCoatAgain) {
  const auto white = [](engine::Color c) { return c.r >= 250 && c.g >= 250 && c.b >= 250; };
  // Where the room view shows the cat, pixels with y up.
  const engine::Rect screen{200.0f, 400.0f, 140.0f, 260.0f};
  // The room may hold white pixels of its own, so the later counts are compared with this one and
  // not with zero.
  const int before = Count(Draw("room_before_flash"), screen, white);
  room().ChangeSampleBodyColor(*cat_);
  Step(60);  // a second in: the swap shader is at its whitest
  const int flashed = Count(Draw("room_flash"), screen, white);
  EXPECT_GT(flashed, before + 400) << "the cat turns white";
  Step(3 * 60);
  // The margin is half the rise asked for above. From a start of 100, the flash must pass 500 and
  // the end must fall below 300.
  EXPECT_LT(Count(Draw("room_after_flash"), screen, white), before + 200) << "and back";
}

TEST_F(CatRoomPictureTest, TheSkillPopupShowsItsMedalBadgeAndText) {
  // One skill of index 2 at level 3, the same pair that is handed to SetSkill below.
  cat_->data->skills = {{2, services::MaskedInt(3)}};
  room().FocusOn(false, cat_);
  Windows().OpenHeartInfo(*cat_);  // any popup first: the skill one opens from an icon
  Windows().CloseUI(UIId::HeartInfo);
  Node& canvas = Must(GameManager::Instance().GetRootUI());
  engine::UiSprite& icon = window_parts::MakeButton(canvas, "SkillIcon", "btn_green", {},
                                                    {0.0f, 300.0f}, window_parts::kGreenOutline);
  icon.SetDepth(200);
  // The local copy lets the handler capture the cat alone and not the fixture, so the button keeps
  // no pointer to the test object.
  CatUnit* cat = cat_;
  Must(icon.node().GetComponent<engine::Button>()).onClick.Add([cat] {
    UIManager::Instance().OpenSkillInfo(cat);
  });
  Tap(icon.node());
  // The icon has done its work once the popup is open; hidden, it cannot add its own colours to
  // the picture.
  icon.node().SetActive(false);
  auto& popup = Window<UI_SkillInfo>(UIId::SkillInfo);
  popup.SetSkill(cat_, 2, 3, false);
  const engine::Image image = Draw("skill_popup");
  const engine::Rect medal = Box(popup.Part(UI_SkillInfo::kIcon));
  EXPECT_GT(Count(image, medal, Colourful), static_cast<int>(medal.width * medal.height / 3));
  // The medal's first child is the level badge, counted apart from the medal's own third of
  // colour.
  EXPECT_GT(Count(image, Box(popup.Part(UI_SkillInfo::kIcon)->GetChild(0)), Colourful), 100);
  EXPECT_GT(Count(image, Box(popup.Part(UI_SkillInfo::kDescription)), Ink), 100);
  const engine::Rect panel = Box(popup.node().FindChild("Panel"));
  EXPECT_TRUE(Inside(Box(popup.Part(UI_SkillInfo::kDescription)), panel));
  EXPECT_TRUE(Inside(Box(popup.Part(UI_SkillInfo::kUnitsButton)), panel));
}

TEST_F(CatRoomPictureTest, TheHeartPopupsHeartsAndBonusesStayInTheirPanels) {
  // The record holds points and not a level: the three steps add up to 12.
  cat_->data->heartPoints = 2 + 4 + 6;  // level 3
  room().FocusOn(false, cat_);
  Windows().OpenHeartInfo(*cat_);
  auto& popup = Window<UI_HeartInfo>(UIId::HeartInfo);
  const engine::Image image = Draw("heart_popup");
  for (auto child : {UI_HeartInfo::kCurrent, UI_HeartInfo::kNext}) {
    Node& panel = Must(popup.Part(child));
    const engine::Rect back = Box(panel.FindChild("Backdrop"));
    Node& bar = Must(UI_HeartInfo::BarOf(&panel));
    for (std::size_t i = 0; i < bar.ChildCount(); ++i) {
      Node& heart = Must(bar.GetChild(i));
      // An inactive heart is not drawn, so the pixel count below would fail for it.
      if (!heart.activeSelf()) continue;
      EXPECT_TRUE(Inside(Box(&heart), back)) << "heart " << i;
      // Only red against green is compared here, so the heart's blue share does not matter.
      EXPECT_GT(Count(image, Box(&heart), [](engine::Color c) { return c.r > c.g + 60; }), 50);
    }
    EXPECT_GT(Count(image, Box(UI_HeartInfo::LabelOf(&panel)), Ink), 100);
  }
}

TEST_F(CatRoomPictureTest, TheRevealShowsItsNightSceneTheFallingStarAndThenTheCatWithItsSkills) {
  // Two skills, so the reveal must end with exactly two skill nodes.
  cat_->data->skills = {{2, services::MaskedInt(3)}, {31, services::MaskedInt(1)}};
  room().FocusOn(false, cat_);
  Windows().OpenShowCat(*cat_);
  auto& reveal = Window<UI_ShowCat>(UIId::ShowCat);
  // Four seconds in, the star is still falling; the second wait brings the scene to about eight,
  // when the cat has arrived.
  Step(60 * 4);
  const engine::Image falling = Draw("show_cat_falling");
  const engine::Rect view = camera().pixelRect();
  // Blue has to lead red by more than 25 in a fairly dark pixel: (40, 50, 110) counts as sky.
  const auto night = [](engine::Color c) { return c.b > c.r + 25 && c.b > 60 && c.r < 120; };
  EXPECT_GT(Count(falling, view, night), static_cast<int>(view.width * view.height / 4))
      << "the night sky fills the view";
  // Draw steps before it renders, so the position read now is the one in the picture, and the
  // small box follows the star wherever it has fallen to.
  const Vec3 star =
      camera().WorldToScreenPoint(Must(reveal.RigPart(UI_ShowCat::kStar)).transform().position());
  const auto bright = [](engine::Color c) { return c.r > 220 && c.g > 210; };
  EXPECT_GT(Count(falling, {star.x - 6.0f, star.y - 6.0f, 12.0f, 12.0f}, bright), 20);

  Step(60 * 4);
  const engine::Image arrived = Draw("show_cat_arrived");
  Node& skills = Must(reveal.Part(UI_ShowCat::kSkillRoot));
  ASSERT_EQ(skills.ChildCount(), 2u);
  for (std::size_t i = 0; i < 2; ++i)
    EXPECT_GT(Count(arrived, Box(skills.GetChild(i)), Colourful), 400) << "skill " << i;
  // The cat stands in the middle of the view, over the sky.
  const Vec3 cat = camera().WorldToScreenPoint({0.0f, -0.2f, 0.0f});
  // The box holds 400 pixels, so less than a tenth may still be sky; the cat has to cover the
  // rest.
  EXPECT_LT(Count(arrived, {cat.x - 10.0f, cat.y - 10.0f, 20.0f, 20.0f}, night), 40);
}

}  // namespace
}  // namespace game::testing
