// The marker and holder components with no operations of their own, and the flowing texture.
#include <gtest/gtest.h>

#include "engine/ui/UiSprite.h"
#include "engine/ui/UiTexture.h"
#include "game/hud/UIColor.h"
#include "game/hud/UITextureFlow.h"
#include "game/hud/UI_DotMark.h"
#include "tests/game/hud/HudFixture.h"

namespace game::testing {
namespace {

using SmallPartsTest = HudTest;

TEST_F(SmallPartsTest, TheTextureSlidesBySpeedTimesFrameTimeAndKeepsItsSize) {
  auto& texture = Make<engine::UiTexture>(nullptr, 540, 960, 400, 200);
  texture.SetUvRect({0.0f, 0.0f, 0.5f, 0.25f});
  auto& flow = texture.node().AddComponent<UITextureFlow>();
  flow.speed = {0.5f, -0.25f};
  // Thirty frames are half a second, so the offsets should reach 0.5 * 0.5 = 0.25 and -0.25 * 0.5
  // = -0.125; the negative one stays below zero and is not wrapped to 0.875.
  Frame(30);
  // Nothing handed the texture over: the flow has to pick it up from the node they share.
  EXPECT_EQ(flow.tex(), &texture);
  const engine::Rect& uv = texture.uvRect();
  EXPECT_NEAR(uv.x, 0.25f, 1e-5f);
  EXPECT_NEAR(uv.y, -0.125f, 1e-5f);
  EXPECT_FLOAT_EQ(uv.width, 0.5f);
  EXPECT_FLOAT_EQ(uv.height, 0.25f);
  // Whole turns are dropped: after 90 s at 1.5 per second it shows what it showed at the start.
  flow.speed = {1.5f, 0.0f};
  // Back to zero, since the first half left the offset at (0.25, -0.125).
  texture.SetUvRect({0.0f, 0.0f, 0.5f, 0.25f});
  Frame(60 * 90);
  // 1.5 * 90 = 135 whole turns. Measuring to the nearest integer accepts an offset just under a
  // turn, such as 0.999, as well as one just over; the tolerance is wider because rounding adds up
  // over 5400 frames.
  EXPECT_NEAR(std::abs(texture.uvRect().x - std::nearbyint(texture.uvRect().x)), 0.0f, 2e-3f);
}

TEST_F(SmallPartsTest, ABadgeIsFoundOnAWidgetOnlyWhileShownAndNeverByItsOtherPictures) {
  auto& button = Make<engine::UiSprite>(nullptr, 540, 960, 200, 200, "button");
  // A plain child sprite without the mark component, which the search must pass over.
  Make<engine::UiSprite>(&button.node(), 0, 0, 44, 44, "red icon");
  EXPECT_EQ(UI_DotMark::Find(button.node()), nullptr);
  UI_DotMark& mark = UI_DotMark::Build(&button.node());
  EXPECT_EQ(UI_DotMark::Find(button.node()), &mark);
  const auto& dot = Must(mark.node().GetComponent<engine::UiSprite>());
  EXPECT_EQ(Must(dot.sprite()).name, UI_DotMark::kSprite);
  // The component stays on the button, so the search has to go by the active state too.
  mark.node().SetActive(false);
  EXPECT_EQ(UI_DotMark::Find(button.node()), nullptr) << "off";
  mark.node().SetActive(true);
  EXPECT_EQ(UI_DotMark::Find(button.node()), &mark) << "on again";
}

TEST_F(SmallPartsTest, ATemplatesColoursComeWithEveryCopy) {
  engine::Node& row = engine::Node::Create("row template");
  auto& colours = row.AddComponent<UIColor>();
  // Two different colours, so a copy that swapped the fields would fail.
  colours.textColor = {205, 137, 92, 255};
  colours.subTextColor = {95, 159, 98, 255};
  engine::Node& copy = engine::Node::Instantiate(row);
  const auto& copied = Must(copy.GetComponent<UIColor>());
  EXPECT_EQ(copied.textColor, colours.textColor);
  EXPECT_EQ(copied.subTextColor, colours.subTextColor);
}

}  // namespace
}  // namespace game::testing
