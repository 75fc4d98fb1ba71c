/*
 * Renders short strings and judges them by their pixels: Measure gives the expected box, and the
 * ink found in the picture shows where the glyphs landed. One fixture works with the installed
 * fonts and skips where a face is missing; the other points a library at a private temporary
 * folder to see what is drawn without usable fonts. Ink rows count from the top while pictures
 * store rows bottom-up, so code that reads rgba directly has to flip the row. Limits are taken
 * from measured widths or leave a few pixels of slack, because the exact glyph shapes belong to
 * the fonts.
 */
#include "engine/ui/text/TextRasterizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/ui/text/TextTestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::FontChain;
using engine::FontFace;
using engine::FontLibrary;
using engine::Image;
using engine::TextAlign;
using engine::TextEffect;
using engine::TextRasterizer;
using engine::TextStyle;
using text_test::Ink;
using text_test::InkBox;

class TextRasterizerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fonts_.Available(FontFace::Sans, false)) {
      GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
    }
  }

  // Tests with Chinese or Japanese text ask this first, so that a machine without the face skips
  // them instead of failing.
  bool HasCjk() { return fonts_.Available(FontFace::CjkSimplified, false); }

  Image Render(const std::string& text, const TextStyle& style = {},
               FontChain chain = FontChain::Default) {
    return rasterizer_.Render(text, style, chain).image;
  }
  // Wrap limits are built from this measured width, which keeps the wrapping tests free of fixed
  // pixel numbers.
  int Width(const std::string& text, const TextStyle& style = {}) {
    return rasterizer_.Measure(text, style, FontChain::Default).width;
  }

  // Bands of rows holding ink, top first: one per line of text.
  static std::vector<InkBox> Lines(const Image& image) {
    std::vector<InkBox> lines;
    int row = 0;
    while (row < image.height) {
      // A band runs until the first row without ink: with ink in rows 3 to 9 the band ends at 9
      // and the scan goes on at 10. A letter with a detached dot would split into two bands unless
      // a taller neighbour fills the gap, so choose sample text with that in mind.
      if (Ink(image, row, row).Empty()) {
        ++row;
        continue;
      }
      int end = row;
      while (end + 1 < image.height && !Ink(image, end + 1, end + 1).Empty()) ++end;
      lines.push_back(Ink(image, row, end));
      row = end + 1;
    }
    return lines;
  }

  // Must stay declared before the rasterizer, which is constructed from it; members are
  // initialised in order of declaration.
  FontLibrary fonts_{FontLibrary::DefaultFolders()};
  TextRasterizer rasterizer_{fonts_};
};

TEST_F(TextRasterizerTest, HelloCoversItsMeasuredBoxAndNothingElse) {
  TextStyle style;
  style.pixelSize = 32;
  style.color = {255, 200, 0, 255};
  const auto measured = rasterizer_.Measure("Hello", style, FontChain::Default);
  const Image image = Render("Hello", style);

  ASSERT_EQ(image.width, measured.width);
  ASSERT_EQ(image.height, measured.height);
  EXPECT_GT(measured.height, 32);
  EXPECT_LT(measured.height, 48);
  const InkBox ink = Ink(image);
  ASSERT_FALSE(ink.Empty());
  // The glyphs fill the box across, and stand between the ascender and the baseline.
  EXPECT_GE(ink.Width(), measured.width * 85 / 100);
  EXPECT_NEAR(ink.Height(), 24, 3);  // cap height of 32 px DejaVu Sans
  // Four rows below the top of the ink and one column in lies the left stem of the H. With a
  // height of 38 and ink from row 6, the stored row is 38 - 1 - 10 = 27.
  const auto* pixel = &image.rgba[static_cast<std::size_t>(
      ((image.height - 1 - (ink.top + 4)) * image.width + ink.left + 1) * 4)];
  EXPECT_EQ(pixel[0], 255) << "glyphs carry the text colour";
  EXPECT_EQ(pixel[1], 200);
}

TEST_F(TextRasterizerTest, WrapsAtSpacesAndNewlinesWithNoLineWiderThanTheWrap) {
  const int word = Width("aaaa");
  struct Case {
    const char* text;
    // Zero means no wrapping.
    int wrap;
    // Bands of ink that Lines should find; lineBoxes counts the lines that take up height, so a
    // blank line raises only the latter.
    std::size_t inkLines;
    int lineBoxes;
  };
  // One word plus 4 pixels has no room for a space and a second word, so three words give three
  // lines. The measured width of two words plus 2 holds two of them and leaves the third for a
  // second line.
  const Case cases[] = {
      {"aaaa bbbb cccc", word + 4, 3, 3},
      {"aaaa bbbb cccc", 0, 1, 1},
      {"aaaa\nbbbb\n\ncccc", 0, 3, 4},  // the empty line is a line without ink
      {"aaaa bbbb cccc", Width("aaaa bbbb") + 2, 2, 2},
      {"aaaabbbbcccc", word + 4, 3, 3},  // a word wider than the line is broken inside
  };
  // The height of one line at the default spacing. The case with the blank line must be exactly
  // four of these tall.
  const int lineHeight = rasterizer_.Measure("a", {}, FontChain::Default).height;
  for (const Case& c : cases) {
    TextStyle style;
    style.wrapWidth = c.wrap;
    const Image image = Render(c.text, style);
    const auto lines = Lines(image);
    EXPECT_EQ(lines.size(), c.inkLines) << c.text << " at " << c.wrap;
    EXPECT_EQ(image.height, c.lineBoxes * lineHeight) << c.text;
    // Without a wrap there is no limit to hold the widths against, and comparing them with 0 would
    // fail.
    if (c.wrap == 0) continue;
    EXPECT_LE(image.width, c.wrap) << c.text;
    for (const InkBox& line : lines) EXPECT_LE(line.Width(), c.wrap) << c.text;
  }
}

TEST_F(TextRasterizerTest, LineSpacingAddsBetweenLines) {
  TextStyle style;
  const int two = rasterizer_.Measure("a\nb", style, FontChain::Default).height;
  style.lineSpacing = 10;
  // Two lines have one gap between them, so the spacing counts once and not again after the last
  // line.
  EXPECT_EQ(rasterizer_.Measure("a\nb", style, FontChain::Default).height, two + 10);
}

TEST_F(TextRasterizerTest, AlignsEachLineWithinTheBlock) {
  // The first line sets the width of the block, which leaves the short second line room to move
  // with the alignment.
  const std::string text = "A much wider line\nab";
  for (TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
    TextStyle style;
    style.align = align;
    const Image image = Render(text, style);
    const auto lines = Lines(image);
    ASSERT_EQ(lines.size(), 2u);
    const InkBox& shortLine = lines[1];
    if (align == TextAlign::Left) {
      EXPECT_LE(shortLine.left, 3);
    } else if (align == TextAlign::Right) {
      // The last column is width - 1, so this allows a gap of three pixels on the right, as the
      // left case does with its limit of 3.
      EXPECT_GE(shortLine.right, image.width - 4);
    } else {
      EXPECT_NEAR(shortLine.CentreX(), image.width / 2.0f, 2.5f);
    }
  }
}

TEST_F(TextRasterizerTest, OutlineAndShadowGrowTheInkByTheEffectSize) {
  TextStyle plain;
  plain.color = {255, 255, 255, 255};
  const Image base = Render("Cat", plain);
  // Pixels with an alpha of 64 or less are left out, so faint smoothed edges do not shift the
  // boxes that are compared. The huge last row simply means the bottom of the picture.
  const InkBox baseInk = Ink(base, 0, 1 << 30, 64);

  TextStyle outlined = plain;
  outlined.effect = TextEffect::Outline;
  outlined.effectSize = 3;
  outlined.effectColor = {255, 0, 0, 255};
  const Image outline = Render("Cat", outlined);
  // An outline of 3 surrounds the glyphs, so each dimension grows by 3 on both sides, 6 in all.
  EXPECT_EQ(outline.width, base.width + 6);
  EXPECT_EQ(outline.height, base.height + 6);
  const InkBox outlineInk = Ink(outline, 0, 1 << 30, 64);
  EXPECT_NEAR(outlineInk.Width(), baseInk.Width() + 6, 1);
  EXPECT_NEAR(outlineInk.Height(), baseInk.Height() + 6, 1);
  // Left of the first glyph lies outline, not glyph.
  const int row = outlineInk.top + outlineInk.Height() / 2;
  int x = 0;
  while (x < outline.width && text_test::AlphaAt(outline, x, row) < 200) ++x;
  // If no strong pixel was found, x equals the width and the index below would reach into another
  // row.
  ASSERT_LT(x, outline.width);
  const auto* rim =
      &outline.rgba[static_cast<std::size_t>(((outline.height - 1 - row) * outline.width + x) * 4)];
  EXPECT_GT(rim[0], 200);
  // The glyphs are white and the outline is red, so both have a high red value; the low green
  // value is what tells them apart.
  EXPECT_LT(rim[1], 60) << "the rim is in the effect colour";

  // Copies the outlined style, so the size of 3 and the colour stay and only the kind of effect
  // changes.
  TextStyle shadowed = outlined;
  shadowed.effect = TextEffect::Shadow;
  const Image shadow = Render("Cat", shadowed);
  // A shadow falls to the right and down only. Each dimension therefore grows by 3 once, and the
  // left and top edges of the ink stay where they were.
  EXPECT_EQ(shadow.width, base.width + 3);
  EXPECT_EQ(shadow.height, base.height + 3);
  const InkBox shadowInk = Ink(shadow, 0, 1 << 30, 64);
  EXPECT_EQ(shadowInk.left, baseInk.left);
  EXPECT_EQ(shadowInk.top, baseInk.top);
  EXPECT_NEAR(shadowInk.Width(), baseInk.Width() + 3, 1);
  EXPECT_NEAR(shadowInk.Height(), baseInk.Height() + 3, 1);
}

TEST_F(TextRasterizerTest, ChineseAndJapaneseTakeTheCjkFaceOfTheirLanguage) {
  if (!HasCjk()) GTEST_SKIP() << "Noto Sans CJK is not installed (fonts-noto-cjk)";
  const Image cat = Render("猫");
  const Image missing = Render("\U0010FFFD");  // no font has it: an empty box
  ASSERT_FALSE(Ink(cat).Empty());
  EXPECT_GT(cat.height, Render("a").height) << "the taller CJK face set the line";
  EXPECT_NE(cat.rgba, missing.rgba) << "a real glyph, not the empty box";
  EXPECT_FALSE(Ink(missing).Empty()) << "a glyph no font has is drawn as a box";

  // 骨 is drawn differently in China and Japan: the language picks the face.
  const Image simplified = Render("骨", {}, FontChain::Simplified);
  const Image japanese = Render("骨", {}, FontChain::Japanese);
  // Equal widths are required first, so that the difference in pixels below cannot come from a
  // wider picture.
  ASSERT_EQ(simplified.width, japanese.width);
  EXPECT_NE(simplified.rgba, japanese.rgba);
}

TEST_F(TextRasterizerTest, ThaiTakesTheThaiFaceInsteadOfEmptyBoxes) {
  if (!fonts_.Available(FontFace::Thai, false)) {
    GTEST_SKIP() << "the Thai font is not installed (fonts-tlwg-loma-otf)";
  }
  const Image thai = Render("\u0E41\u0E21\u0E27");  // "cat"
  // Three missing characters, because the Thai word has three code points; a Thai text drawn as
  // boxes would resemble this row.
  const Image missing = Render("\U0010FFFD\U0010FFFD\U0010FFFD");
  ASSERT_FALSE(Ink(thai).Empty());
  EXPECT_NE(thai.rgba, missing.rgba) << "real glyphs, not empty boxes";
}

TEST_F(TextRasterizerTest, MixedLatinAndCjkShareOneLineAndBaseline) {
  if (!HasCjk()) GTEST_SKIP() << "Noto Sans CJK is not installed (fonts-noto-cjk)";
  const Image mixed = Render("Hello 猫");
  // The space is measured with the second part. Two pixels of slack cover measuring the parts
  // separately.
  EXPECT_NEAR(mixed.width, Width("Hello") + Width(" 猫"), 2);
  EXPECT_EQ(Lines(mixed).size(), 1u);
  // Two pixels past "Hello" falls in the space, so columns to the left hold Latin ink and those to
  // the right hold CJK ink.
  const int split = Width("Hello") + 2;
  int latinBottom = -1;
  int cjkInk = 0;
  for (int row = 0; row < mixed.height; ++row) {
    for (int x = 0; x < mixed.width; ++x) {
      if (text_test::AlphaAt(mixed, x, row) == 0) continue;
      // Rows grow downwards, so the largest row with ink is the lowest one.
      if (x < split) latinBottom = std::max(latinBottom, row);
      if (x >= split) ++cjkInk;
    }
  }
  EXPECT_GT(cjkInk, 100);
  // "Hello" has no descender: its ink ends on the baseline, near the CJK glyph's foot.
  const InkBox cjk = [&] {
    Image right = mixed;
    for (int row = 0; row < right.height; ++row) {
      for (int x = 0; x < split; ++x) {
        right.rgba[static_cast<std::size_t>(((right.height - 1 - row) * right.width + x) * 4 + 3)] =
            0;
      }
    }
    return Ink(right);
  }();
  EXPECT_NEAR(cjk.bottom, latinBottom, 5);
}

TEST_F(TextRasterizerTest, CjkBreaksBetweenCharactersButNotBeforeClosingPunctuation) {
  if (!HasCjk()) GTEST_SKIP() << "Noto Sans CJK is not installed (fonts-noto-cjk)";
  const int cat = Width("猫");
  TextStyle style;
  // Two and a half cats: with a cat 16 wide the limit is 40, so two (32) fit and three (48) do
  // not, and six cats take three lines.
  style.wrapWidth = cat * 2 + cat / 2;
  EXPECT_EQ(Lines(Render("猫猫猫猫猫猫", style)).size(), 3u);

  // "猫猫。" in two cats' width: the full stop takes the second cat with it.
  style.wrapWidth = cat * 2 + 1;
  const auto lines = Lines(Render("猫猫。", style));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_LT(lines[0].Width(), cat * 3 / 2);
}

TEST_F(TextRasterizerTest, BrokenUtf8IsDrawnWithReplacementCharacters) {
  // In turn: a byte that is never valid, a lead byte cut off at the end, a surrogate, an overlong
  // form, and a stray continuation byte together with a value past the Unicode range.
  const char* const broken[] = {"\xFF", "ab\xC3", "\xED\xA0\x80", "\xC0\xAF", "x\x80y\xF4\x90"};
  for (const char* text : broken) {
    const auto result = rasterizer_.Render(text, {}, FontChain::Default);
    EXPECT_GT(result.width, 0) << "drawn, not dropped";
    EXPECT_FALSE(Ink(result.image).Empty());
  }
  // The cut-off lead byte must take the same room as U+FFFD, which is EF BF BD in UTF-8.
  EXPECT_EQ(Width("ab\xC3"), Width("ab\xEF\xBF\xBD"));
}

TEST_F(TextRasterizerTest, ATextBeyondThePictureLimitIsClippedWithALogLine) {
  engine::LogCapture log;
  const auto result = rasterizer_.Render(std::string(6000, 'W'), {}, FontChain::Default);
  // The reported width is that of the whole layout and may pass the limit; only the picture is
  // held to it.
  EXPECT_GT(result.width, TextRasterizer::kMaxImageSide);
  EXPECT_EQ(result.image.width, TextRasterizer::kMaxImageSide);
  EXPECT_TRUE(log.Contains("clipped"));
  EXPECT_FALSE(Ink(result.image, 0, 1 << 30).Empty());
}

TEST_F(TextRasterizerTest, BoldDrawsWithTheBoldFace) {
  // Adds up alpha alone, the fourth byte of each pixel, as a measure of how much is covered.
  const auto inkSum = [](const Image& image) {
    long sum = 0;
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) sum += image.rgba[i];
    return sum;
  };
  TextStyle bold;
  bold.bold = true;
  const Image heavy = Render("Cat town", bold);
  const Image regular = Render("Cat town");
  EXPECT_GT(heavy.width, regular.width);
  // Bold must cover more than a quarter extra: a regular sum of 1000 asks for more than 1250.
  EXPECT_GT(inkSum(heavy), inkSum(regular) * 5 / 4);
}

TEST_F(TextRasterizerTest, EmptyTextHasNoSize) {
  const auto result = rasterizer_.Render("", {}, FontChain::Default);
  EXPECT_EQ(result.width, 0);
  EXPECT_EQ(result.height, 0);
  EXPECT_TRUE(result.image.rgba.empty());
}

class MissingFontTest : public ::testing::Test {
 protected:
  MissingFontTest() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Named after the running test, so tests of this fixture do not share a folder. Clearing it
    // first removes whatever an interrupted run left behind.
    folder_ = fs::path(::testing::TempDir()) / (std::string("fonts-") + info->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  ~MissingFontTest() override { fs::remove_all(folder_); }

  // The text's pixels are boxes in its colour.
  static void ExpectBoxes(const Image& image, int count) {
    const InkBox ink = Ink(image);
    ASSERT_FALSE(ink.Empty());
    EXPECT_GT(image.width, count * 10);
    int green = 0;
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
      // Transparent pixels are passed over, because their colour is never seen.
      if (image.rgba[i + 3] == 0) continue;
      EXPECT_EQ(image.rgba[i + 1], 255);
      ++green;
    }
    EXPECT_GT(green, 0);
  }

  fs::path folder_;
};

TEST_F(MissingFontTest, NoFontFilesGiveALogLineAndBoxesInTheTextColour) {
  // Capturing starts before the library exists, so messages from its construction are caught as
  // well as those from rendering.
  engine::LogCapture log;
  FontLibrary fonts({folder_});
  TextRasterizer rasterizer(fonts);
  TextStyle style;
  style.color = {0, 255, 0, 255};
  const auto result = rasterizer.Render("Hi 猫", style, FontChain::Default);
  EXPECT_TRUE(rasterizer.lastUsedPlaceholder());
  EXPECT_TRUE(log.Contains("DejaVuSans.ttf")) << "the log names the missing file";
  EXPECT_TRUE(log.Contains("fonts-dejavu-core")) << "and the package to install";
  EXPECT_TRUE(log.Contains("drawn as boxes"));
  ExpectBoxes(result.image, 3);
  EXPECT_EQ(result.width, rasterizer.Measure("Hi 猫", style, FontChain::Default).width);
}

TEST_F(MissingFontTest, ABrokenFontFileIsReportedAndSkipped) {
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // library looks for the file.
  std::ofstream(folder_ / "DejaVuSans.ttf") << "not a font at all";
  engine::LogCapture log;
  FontLibrary fonts({folder_});
  TextRasterizer rasterizer(fonts);
  TextStyle style;
  style.color = {0, 255, 0, 255};
  ExpectBoxes(rasterizer.Render("Cat", style, FontChain::Default).image, 3);
  EXPECT_TRUE(log.Contains("could not be opened"));
}

TEST_F(MissingFontTest, TheFontFolderCanBeSetFromTheEnvironment) {
  ASSERT_EQ(setenv("CATTOWN_FONT_DIR", folder_.c_str(), 1), 0);
  FontLibrary fonts;
  // The constructor has read the variable by now. Removing it at once keeps later tests in this
  // process on their usual folders.
  unsetenv("CATTOWN_FONT_DIR");
  EXPECT_EQ(fonts.folders(), std::vector<fs::path>{folder_});
  engine::LogCapture log;
  EXPECT_FALSE(fonts.Available(FontFace::Sans, false));
}

}  // namespace
