#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/UiSprite.h"
#include "engine/ui/UiTexture.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Color;
using engine::DrawList2D;
using engine::Panel;
using engine::Rect;
using engine::UiSprite;
using engine::UiTexture;
using engine::Vec2;

float TriangleArea(const DrawList2D& list) {
  float area = 0.0f;
  for (std::size_t i = 0; i + 2 < list.indices.size(); i += 3) {
    const Vec2 a = list.vertices[list.indices[i]].position;
    const Vec2 b = list.vertices[list.indices[i + 1]].position;
    const Vec2 c = list.vertices[list.indices[i + 2]].position;
    area += 0.5f * ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
  }
  return area;  // positive when every triangle turns counter-clockwise
}

class UiDrawTest : public UiFixture {
 protected:
  engine::Texture atlas_;
  engine::Texture other_;
  engine::Sprite frame_{"frame", &atlas_, {0.5f, 0.0f, 0.25f, 0.25f}, {64, 64}, {16, 8, 16, 8}};
};

TEST_F(UiDrawTest, TheCanvasFitsTheScreenByHeightAndCentresAcross) {
  engine::Screen::SetSize(540, 960);
  EXPECT_FLOAT_EQ(root_.scale(), 0.5f);
  EXPECT_EQ(root_.ScreenToCanvas({270, 480}), Vec2(540, 960));

  engine::Screen::SetSize(1280, 1920);  // wider than the canvas: 100 pixels to each side
  EXPECT_EQ(root_.CanvasToScreen({0, 0}), Vec2(100, 0));
  EXPECT_EQ(root_.VisibleRect(), (Rect{-100, 0, 1280, 1920}));
  // Anchored to the top right of what the screen shows, not of the canvas.
  auto& corner = Make<UiTexture>(nullptr, -50, -50, 100, 100);
  corner.SetAnchor(Vec2(1, 1));
  const DrawList2D list = Draw();
  ASSERT_EQ(list.vertices.size(), 4u);
  EXPECT_EQ(list.vertices[2].position, Vec2(1280, 1920));
}

TEST_F(UiDrawTest, NestedClipsIntersectAndNothingIsDrawnOutside) {
  auto& outer = Make<Panel>(nullptr, 350, 350, 500, 500);  // 100..600
  outer.SetClipping(true);
  auto& inner = Make<Panel>(&outer.node(), 300, 300, 500, 500);  // 400..900 on the canvas
  inner.SetClipping(true);
  auto& picture = Make<UiTexture>(&inner.node(), 0, 0, 1000, 1000);  // 150..1150
  picture.SetTexture(&atlas_);
  // Wholly outside the clip: no triangles at all.
  Make<UiTexture>(&inner.node(), -400, -400, 50, 50).SetTexture(&atlas_);

  const DrawList2D list = Draw();
  ASSERT_FALSE(list.vertices.empty());
  for (const auto& vertex : list.vertices) {
    EXPECT_GE(vertex.position.x, 400.0f);
    EXPECT_LE(vertex.position.x, 600.0f);
    EXPECT_GE(vertex.position.y, 400.0f);
    EXPECT_LE(vertex.position.y, 600.0f);
    // Texture coordinates follow the cut: u runs 0..1 over 150..1150.
    EXPECT_NEAR(vertex.uv.x, (vertex.position.x - 150.0f) / 1000.0f, 1e-4f);
  }
  EXPECT_NEAR(TriangleArea(list), 200.0f * 200.0f, 1e-2f);
  // The cut is in the triangles, so the commands carry no scissor.
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_FALSE(list.commands[0].clipped);
}

TEST_F(UiDrawTest, NineSlicedCornersKeepTheirSize) {
  struct Case {
    Vec2 size;
    std::set<float> xs, ys;  // the cell edges expected
  };
  const Case cases[] = {
      {{300, 100}, {-150, -134, 134, 150}, {-50, -42, 42, 50}},
      {{20, 100}, {-10, 0, 0, 10}, {-50, -42, 42, 50}},  // too narrow: borders share the width
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size.x);
    auto& sprite = Make<UiSprite>(nullptr, 0, 0, c.size.x, c.size.y);
    sprite.SetSprite(&frame_);
    sprite.SetType(UiSprite::Type::Sliced);
    const DrawList2D list = Draw();
    std::set<float> xs;
    std::set<float> ys;
    int innerCorners = 0;
    for (const auto& vertex : list.vertices) {
      xs.insert(vertex.position.x);
      ys.insert(vertex.position.y);
      // The lower left corner cell shows exactly the sprite's lower left border.
      if (vertex.position == Vec2(-134, -42) && c.size.x == 300) {
        ++innerCorners;
        EXPECT_NEAR(vertex.uv.x, 0.5f + 0.25f * 16.0f / 64.0f, 1e-6f);
        EXPECT_NEAR(vertex.uv.y, 0.25f * 8.0f / 64.0f, 1e-6f);
      }
    }
    EXPECT_EQ(innerCorners, c.size.x == 300 ? 4 : 0);  // shared by four cells
    EXPECT_EQ(xs, c.xs);
    EXPECT_EQ(ys, c.ys);
    sprite.node().SetActive(false);
  }
}

TEST_F(UiDrawTest, RadialFillCoversItsShareClockwiseFromTheTop) {
  auto& gauge = Make<UiSprite>(nullptr, 500, 500, 200, 200);
  gauge.SetSprite(&frame_);
  gauge.SetType(UiSprite::Type::Filled);
  gauge.SetFillDirection(UiSprite::FillDirection::Radial360);
  for (float amount : {0.0f, 0.125f, 0.25f, 0.5f, 0.625f, 1.0f}) {
    SCOPED_TRACE(amount);
    gauge.SetFillAmount(amount);
    const DrawList2D list = Draw();
    EXPECT_NEAR(TriangleArea(list), amount * 200.0f * 200.0f, 1.0f);
    for (const auto& vertex : list.vertices) {
      // The first quarter lies in the upper right; texture coordinates map like positions.
      if (amount <= 0.25f) {
        EXPECT_TRUE(vertex.position.x >= 500.0f && vertex.position.y >= 500.0f);
      }
      EXPECT_NEAR(vertex.uv.x, 0.5f + 0.25f * (vertex.position.x - 400.0f) / 200.0f, 1e-5f);
    }
  }
  // Horizontal and vertical fills cut the picture from the left and from the bottom.
  gauge.SetFillDirection(UiSprite::FillDirection::Horizontal);
  gauge.SetFillAmount(0.3f);
  DrawList2D list = Draw();
  ASSERT_EQ(list.vertices.size(), 4u);
  EXPECT_NEAR(list.vertices[1].position.x, 460.0f, 1e-4f);
  EXPECT_NEAR(list.vertices[1].uv.x, 0.5f + 0.25f * 0.3f, 1e-6f);
  gauge.SetFillDirection(UiSprite::FillDirection::Vertical);
  list = Draw();
  EXPECT_NEAR(list.vertices[2].position.y, 460.0f, 1e-4f);
}

TEST_F(UiDrawTest, AProgressBarFillsAFilledSpriteAndSizesAnyOther) {
  auto& gauge = Make<UiSprite>(nullptr, 500, 500, 200, 20);
  gauge.SetSprite(&frame_);
  gauge.SetType(UiSprite::Type::Filled);
  auto& filled = gauge.node().AddComponent<engine::ProgressBar>();
  filled.SetForeground(&gauge);
  filled.SetValue(0.4f);
  EXPECT_FLOAT_EQ(gauge.fillAmount(), 0.4f);

  auto& bar = Make<UiSprite>(nullptr, 500, 800, 200, 20);
  bar.SetPivot({0.0f, 0.5f});  // grows from its left end
  auto& sized = bar.node().AddComponent<engine::ProgressBar>();
  sized.SetForeground(&bar);
  sized.SetValue(1.5f);
  EXPECT_FLOAT_EQ(sized.value(), 1.0f);
  EXPECT_EQ(bar.size(), Vec2(200, 20));
  sized.SetValue(0.25f);
  EXPECT_EQ(bar.size(), Vec2(50, 20));
}

TEST_F(UiDrawTest, AFlipMirrorsTheTextureCoordinatesAndGreyIsCarried) {
  auto& sprite = Make<UiSprite>(nullptr, 500, 500, 100, 100);
  sprite.SetSprite(&frame_);
  sprite.SetFlip(UiSprite::Flip::Horizontal);
  sprite.SetGreyscale(true);
  const DrawList2D list = Draw();
  ASSERT_EQ(list.vertices.size(), 4u);
  EXPECT_FLOAT_EQ(list.vertices[0].uv.x, 0.75f);  // the lower left shows the right edge
  EXPECT_FLOAT_EQ(list.vertices[1].uv.x, 0.5f);
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_TRUE(list.commands[0].greyscale);
}

TEST_F(UiDrawTest, TintAndAlphaMultiplyDownTheTree) {
  auto& panel = Make<Panel>(nullptr, 0, 0, 0, 0);
  panel.SetAlpha(0.5f);
  auto& parent = Make<UiTexture>(&panel.node(), 100, 100, 10, 10);
  parent.SetColor({255, 128, 0, 255});
  auto& child = Make<UiTexture>(&parent.node(), 50, 0, 10, 10);
  child.SetColor({128, 255, 255, 128});
  child.SetAlpha(0.5f);

  const DrawList2D list = Draw();
  ASSERT_EQ(list.vertices.size(), 8u);
  EXPECT_EQ(list.vertices[0].color, Color(255, 128, 0, 128));
  EXPECT_EQ(list.vertices[4].color, Color(128, 128, 0, 32));  // 255 * .5 * (128/255) * .5

  // A colour change reaches the children on the next draw.
  parent.SetColor({255, 255, 255, 255});
  EXPECT_EQ(Draw().vertices[4].color, Color(128, 255, 255, 32));
  // Invisible widgets draw nothing.
  panel.SetAlpha(0.0f);
  EXPECT_TRUE(Draw().Empty());
}

TEST_F(UiDrawTest, WidgetsDrawByPanelThenDepthAndNeighboursSharingATextureBatch) {
  auto first = [&](const DrawList2D& list, std::size_t command) {
    return list.vertices[list.indices[list.commands[command].firstIndex]].position.x;
  };
  Make<UiTexture>(nullptr, 10, 0, 2, 2, 2).SetTexture(&atlas_);
  Make<UiTexture>(nullptr, 20, 0, 2, 2, 1).SetTexture(&other_);
  Make<UiTexture>(nullptr, 30, 0, 2, 2, 0).SetTexture(&atlas_);
  auto& popup = Make<Panel>(nullptr, 0, 0, 0, 0, 0, "popup");
  popup.SetDepth(-1);  // beneath the canvas's own widgets
  Make<UiTexture>(&popup.node(), 40, 0, 2, 2, 9).SetTexture(&atlas_);

  DrawList2D list = Draw();
  // Order: 40 (panel -1), then 30, 20, 10 by depth; 40 and 30 share a texture and batch.
  ASSERT_EQ(list.commands.size(), 3u);
  EXPECT_EQ(list.commands[0].indexCount, 12u);
  EXPECT_EQ(first(list, 0), 39.0f);
  EXPECT_EQ(first(list, 1), 19.0f);
  EXPECT_EQ(first(list, 2), 9.0f);
}

// Counts how often it describes its geometry.
class CountingWidget : public engine::Widget {
 public:
  int fills = 0;

 protected:
  void Fill(engine::UiMesh& mesh) override {
    ++fills;
    mesh.AddRect(LocalRect(), {0, 0, 1, 1});
  }
};

TEST_F(UiDrawTest, GeometryIsDescribedAgainOnlyWhenItsOwnSettingsChange) {
  auto& widget = Make<CountingWidget>(nullptr, 100, 100, 10, 10);
  Draw();
  Draw();
  EXPECT_EQ(widget.fills, 1);
  // Moving, turning and tinting re-place the same geometry.
  widget.node().transform().SetLocalPosition({300, 100, 0});
  widget.node().transform().SetLocalEulerAngles({0, 0, 90});
  widget.SetColor({10, 20, 30, 255});
  const DrawList2D moved = Draw();
  EXPECT_EQ(widget.fills, 1);
  EXPECT_NEAR(moved.vertices[0].position.x, 305.0f, 1e-4f);  // (-5, -5) turned a quarter
  EXPECT_NEAR(moved.vertices[0].position.y, 95.0f, 1e-4f);
  EXPECT_EQ(moved.vertices[0].color, Color(10, 20, 30, 255));
  widget.SetSize({20, 10});
  Draw();
  EXPECT_EQ(widget.fills, 2);
}

TEST_F(UiDrawTest, CopiedAndDestroyedWidgetsComeAndGoFromTheDrawing) {
  auto& original = Make<UiTexture>(nullptr, 100, 100, 10, 10);
  Make<UiTexture>(&original.node(), 20, 0, 10, 10);
  engine::Node& copy = engine::Node::Instantiate(original.node(), &canvas_);
  copy.transform().SetLocalPosition({500, 100, 0});
  EXPECT_EQ(Draw().vertices.size(), 16u);
  engine::Destroy(original.node());
  Frame();
  const DrawList2D list = Draw();
  ASSERT_EQ(list.vertices.size(), 8u);
  EXPECT_EQ(list.vertices[0].position, Vec2(495, 95));
  // A widget added to a node that had none draws from then on.
  engine::Node& plain = engine::Node::Create("plain", &canvas_);
  Draw();
  plain.AddComponent<UiTexture>();
  EXPECT_EQ(Draw().vertices.size(), 12u);
}

}  // namespace
