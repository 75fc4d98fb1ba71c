#include "engine/ui/Label.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/ui/Localization.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Label;
using engine::Rect;
using engine::Vec2;

class LabelTest : public UiFixture {
 protected:
  LabelTest() { engine::UiSystem::SetTextCache(&cache_); }
  ~LabelTest() override { engine::UiSystem::SetTextCache(nullptr); }

  Label& MakeLabel(const std::string& text, Vec2 box, int fontSize) {
    Label& label = Make<Label>(nullptr, 500, 500, box.x, box.y);
    label.SetFontSize(fontSize);
    label.SetText(text);
    return label;
  }
  // The drawn quad of the only label, in canvas units.
  Rect DrawnRect() {
    const engine::DrawList2D list = Draw();
    EXPECT_EQ(list.vertices.size(), 4u);
    if (list.vertices.size() != 4u) return {};
    const Vec2 low = list.vertices[0].position;
    const Vec2 high = list.vertices[2].position;
    return {low.x, low.y, high.x - low.x, high.y - low.y};
  }

  FakeTextCache cache_;
};

TEST_F(LabelTest, ShrinkToFitLowersTheSizeUntilTheTextFitsItsBox) {
  struct Case {
    int characters;
    bool wrap;
    int expected;
  };
  // Characters are half the size wide; the box is 200 x 40 and the size asked for 40.
  const Case cases[] = {
      {10, false, 40},  // 200 wide: fits as it is
      {25, false, 16},  // one line of 25 at 8 each
      {20, true, 20},   // a size of 21 would wrap to a second line, 42 high
      {400, true, 5},   // 5 lines of 80; a size of 6 needs 7 lines, 42 high
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.characters);
    Label& label =
        MakeLabel(std::string(static_cast<std::size_t>(c.characters), 'x'), {200, 40}, 40);
    label.SetWrap(c.wrap);
    label.SetOverflow(Label::Overflow::ShrinkContent);
    EXPECT_EQ(label.printedFontSize(), c.expected);
    const Vec2 printed = label.printedSize();
    EXPECT_LE(printed.x, 200.0f);
    EXPECT_LE(printed.y, 40.0f);
    label.node().SetActive(false);
  }
}

TEST_F(LabelTest, ClampCutsTheTextAtTheBoxAndAlignmentPlacesIt) {
  Label& label = MakeLabel(std::string(20, 'x'), {200, 100}, 40);  // 400 x 40 of text
  label.SetWrap(false);
  label.SetAlignment(engine::TextAlign::Left);
  const engine::DrawList2D list = Draw();
  ASSERT_EQ(list.vertices.size(), 4u);
  EXPECT_EQ(list.vertices[0].position, Vec2(400, 480));  // left edge, centred in height
  EXPECT_EQ(list.vertices[2].position, Vec2(600, 520));  // cut at the box's right edge
  EXPECT_FLOAT_EQ(list.vertices[2].uv.x, 0.5f);          // half the rendered text shows
  EXPECT_EQ(list.commands[0].texture, &cache_.page);

  label.SetText("xxxx");  // 80 wide
  label.SetAlignment(engine::TextAlign::Right);
  label.SetVerticalAlign(Label::VerticalAlign::Top);
  EXPECT_EQ(DrawnRect(), (Rect{520, 510, 80, 40}));
}

TEST_F(LabelTest, ResizeHeightFitsTheBoxToTheWrappedText) {
  Label& label = MakeLabel(std::string(25, 'x'), {200, 10}, 40);  // 10 a line, 3 lines
  label.SetOverflow(Label::Overflow::ResizeHeight);
  auto& below = Make<engine::Widget>(&label.node(), 0, 0, 10, 10);
  below.SetAnchor(Vec2(0.5f, 0.0f));  // hangs from the label's bottom edge
  EXPECT_EQ(DrawnRect(), (Rect{400, 440, 200, 120}));
  EXPECT_EQ(label.height(), 120.0f);
  Vec2 corners[4];
  below.PixelCorners(corners);
  EXPECT_EQ(corners[0], Vec2(495, 435));
}

TEST_F(LabelTest, TextIsRenderedOnlyWhenItOrItsBoxChanges) {
  Label& label = MakeLabel("coins", {200, 40}, 30);
  Draw();
  Frame(3);
  Draw();
  label.node().transform().SetLocalPosition({10, 10, 0});
  Draw();
  EXPECT_EQ(cache_.renders, 1);
  label.SetText("gems");
  label.SetSize({300, 40});
  Draw();
  EXPECT_EQ(cache_.renders, 2);
}

TEST_F(LabelTest, ALocalisationKeyFollowsTheLanguage) {
  const auto folder =
      std::filesystem::path(testing::TempDir()) / ("label-lang-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "en.csv") << "key,text\nhello,Hello\n";
  std::ofstream(folder / "fr.csv") << "key,text\nhello,Bonjour tout\n";
  engine::Localization::ResetInstance();
  engine::Localization& texts = engine::Localization::Instance();
  ASSERT_TRUE(texts.LoadFolder(folder));

  Label& label = MakeLabel("", {600, 40}, 20);
  label.SetKey("hello");
  EXPECT_EQ(DrawnRect().width, 50.0f);
  EXPECT_EQ(label.text(), "Hello");
  ASSERT_TRUE(texts.SetLanguage("fr"));
  EXPECT_EQ(DrawnRect().width, 120.0f);
  EXPECT_EQ(label.text(), "Bonjour tout");
  label.SetText("fixed");  // a text set by hand stops following the table
  texts.SetLanguage("en");
  Draw();
  EXPECT_EQ(label.text(), "fixed");

  engine::Localization::ResetInstance();
  std::filesystem::remove_all(folder);
}

}  // namespace
