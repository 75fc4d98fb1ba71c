/*
 * Exercises the cache that turns a string and a style into a shared sprite, whose texture is an
 * atlas page and whose uv marks the text's place on it. Tests ask for texts through Get, keep or
 * drop the handles, then compare render counts, places and pixels cut out of the page. A held
 * handle keeps its text live, so the moment a handle is dropped decides what the next Get finds.
 * One test leaves the atlas aside and swaps a fake into the process-wide instance.
 */
#include "engine/ui/text/TextAtlasCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/text/TextRasterizer.h"
#include "tests/engine/ui/text/TextTestSupport.h"

namespace {

using engine::FontChain;
using engine::FontFace;
using engine::FontLibrary;
using engine::Image;
using engine::TextAtlasCache;
using engine::TextSprite;
using engine::TextStyle;

std::unique_ptr<FontLibrary> SystemFonts() {
  return std::make_unique<FontLibrary>(FontLibrary::DefaultFolders());
}

// The pixels a sprite's uv covers on its page, rows bottom-up like the page.
Image Cut(const TextSprite& sprite) {
  const Image& page = sprite.texture->image();
  // The uv values are fractions of the page. Rounding matters because a product that lands just
  // under a whole number would lose a pixel if it were truncated.
  const int x0 = static_cast<int>(std::lround(sprite.uv.x * static_cast<float>(page.width)));
  const int y0 = static_cast<int>(std::lround(sprite.uv.y * static_cast<float>(page.height)));
  const int w = static_cast<int>(std::lround(sprite.uv.width * static_cast<float>(page.width)));
  const int h = static_cast<int>(std::lround(sprite.uv.height * static_cast<float>(page.height)));
  Image out{w, h, {}};
  for (int y = 0; y < h; ++y) {
    // Four bytes make a pixel, so on a page 128 wide, row 1 and column 2 start at byte (128 + 2) *
    // 4 = 520.
    const auto from = page.rgba.begin() + ((y0 + y) * page.width + x0) * 4;
    out.rgba.insert(out.rgba.end(), from, from + w * 4);
  }
  return out;
}

class TextAtlasCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip raised in SetUp keeps the test body from running, so the bodies can count on the
    // Latin face.
    if (!FontLibrary(FontLibrary::DefaultFolders()).Available(FontFace::Sans, false)) {
      GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
    }
  }
};

TEST_F(TextAtlasCacheTest, TheSameTextIsDrawnOnceAndLandsOnThePageAsRendered) {
  TextAtlasCache cache(SystemFonts());
  TextStyle style;
  style.color = {250, 120, 10, 255};
  const auto first = cache.Get("Hello", style);
  ASSERT_NE(first->texture, nullptr);
  // Taken before the second Get, so that a hit can be told from a fresh drawing.
  const std::uint64_t revision = first->texture->revision();
  const auto again = cache.Get("Hello", style);
  // Comparing pointers shows that both callers share one sprite, not two equal ones.
  EXPECT_EQ(again.get(), first.get());
  EXPECT_EQ(cache.RenderCount(), 1u);
  EXPECT_EQ(first->texture->revision(), revision) << "a hit leaves the page alone";

  style.color = {0, 0, 255, 255};
  const auto blue = cache.Get("Hello", style);
  EXPECT_NE(blue.get(), first.get());
  EXPECT_EQ(cache.RenderCount(), 2u);
  EXPECT_GT(blue->texture->revision(), revision) << "the renderer sees the page changed";

  // The page holds the very picture, v up, at the size the sprite reports.
  FontLibrary fonts(FontLibrary::DefaultFolders());
  engine::TextRasterizer rasterizer(fonts);
  // The style was blue by now. It must go back to the first colour, or the byte comparison with
  // the first sprite would fail.
  style.color = {250, 120, 10, 255};
  const Image expected = rasterizer.Render("Hello", style, FontChain::Default).image;
  EXPECT_EQ(first->size,
            engine::Vec2(static_cast<float>(expected.width), static_cast<float>(expected.height)));
  EXPECT_EQ(cache.Measure("Hello", style), first->size);
  EXPECT_EQ(Cut(*first).rgba, expected.rgba);
}

TEST_F(TextAtlasCacheTest, AReleasedTextsPlaceIsReusedAndItsOldPixelsCleared) {
  TextAtlasCache cache(SystemFonts());
  auto keep = cache.Get("keep", {});
  auto gone = cache.Get("Wide old text", {});
  // Copied by value, because the sprite may be gone once its handle is reset below.
  const engine::Rect oldPlace = gone->uv;
  gone.reset();
  EXPECT_EQ(cache.LiveCount(), 1u);

  const auto next = cache.Get("new", {});
  EXPECT_FLOAT_EQ(next->uv.x, oldPlace.x);
  EXPECT_FLOAT_EQ(next->uv.y, oldPlace.y);
  EXPECT_EQ(cache.PageCount(), 1u);
  // Past the new text and its padding, the old text's pixels are gone only where the new one
  // was written: what a sampler can reach next to it is transparent.
  const Image& page = next->texture->image();
  // The first column past the sprite; the row below is five up from its bottom edge, and the + 3
  // in the index picks alpha.
  const int right = static_cast<int>(std::lround((next->uv.x + next->uv.width) * page.width));
  const int y = static_cast<int>(std::lround(next->uv.y * page.height)) + 5;
  EXPECT_EQ(page.rgba[static_cast<std::size_t>((y * page.width + right) * 4 + 3)], 0);

  const auto again = cache.Get("Wide old text", {});
  // The four drawings are "keep", the wide text, "new" and the wide text once more.
  EXPECT_EQ(cache.RenderCount(), 4u) << "a released text is drawn again when asked for";
}

TEST_F(TextAtlasCacheTest, AFullPageOpensAnotherAndTextsNeverOverlap) {
  TextAtlasCache cache(SystemFonts(), 128);
  std::vector<std::shared_ptr<const TextSprite>> held;
  // The handles stay in the vector so that no place is freed and the small page really fills up.
  // The limit of 100 stops the loop if a second page is never opened.
  for (int i = 0; held.empty() || cache.PageCount() < 2; ++i) {
    ASSERT_LT(i, 100);
    held.push_back(cache.Get("label " + std::to_string(i), {}));
  }
  for (std::size_t a = 0; a < held.size(); ++a) {
    for (std::size_t b = a + 1; b < held.size(); ++b) {
      if (held[a]->texture != held[b]->texture) continue;
      const engine::Rect& p = held[a]->uv;
      const engine::Rect& q = held[b]->uv;
      // Two boxes are apart when one ends at or before the start of the other on either axis;
      // touching edges pass. Sprites on different pages are skipped above, since equal uv values
      // there mean different pixels.
      const bool apart = p.x + p.width <= q.x || q.x + q.width <= p.x || p.y + p.height <= q.y ||
                         q.y + q.height <= p.y;
      EXPECT_TRUE(apart) << a << " and " << b;
    }
  }
  // The loop stopped as soon as a second page existed, so the last text must be the one that
  // opened it.
  EXPECT_EQ(held.back()->texture, &cache.Page(1));
}

TEST_F(TextAtlasCacheTest, ATextLargerThanAPageIsScaledDownWithALogLine) {
  TextAtlasCache cache(SystemFonts(), 128);
  engine::LogCapture log;
  TextStyle style;
  style.pixelSize = 64;
  const auto big = cache.Get("A label far wider than the page", style);
  ASSERT_NE(big->texture, nullptr);
  EXPECT_TRUE(log.Contains("scaled down"));
  // The size stays that of the full layout while uv covers the reduced picture, so a label drawn
  // from it keeps its place on screen.
  EXPECT_GT(big->size.x, 128.0f) << "the label still covers its full size";
  EXPECT_LE(big->uv.x + big->uv.width, 1.0f);
  EXPECT_FALSE(text_test::Ink(Cut(*big)).Empty());
}

TEST_F(TextAtlasCacheTest, EmptyTextHasNoPageAndTheLanguageIsPartOfTheKey) {
  TextAtlasCache cache(SystemFonts());
  const auto empty = cache.Get("", {});
  EXPECT_EQ(empty->texture, nullptr);
  EXPECT_EQ(empty->size, engine::Vec2(0.0f, 0.0f));

  // This handle stays held through both language changes, which is why the last Get must return
  // the very same sprite.
  const auto english = cache.Get("骨", {});
  cache.SetLanguage("ja");
  const auto japanese = cache.Get("骨", {});
  EXPECT_NE(english.get(), japanese.get());
  cache.SetLanguage("en");
  EXPECT_EQ(cache.Get("骨", {}).get(), english.get());
}

TEST_F(TextAtlasCacheTest, MissingFontsStillGiveAVisibleLabel) {
  const auto folder = std::filesystem::path(::testing::TempDir()) / "no-fonts-for-cache";
  // The folder exists but is empty, so the library has a place to look and finds no font in it.
  std::filesystem::create_directories(folder);
  engine::LogCapture log;
  TextAtlasCache cache(std::make_unique<FontLibrary>(std::vector{folder}));
  const auto label = cache.Get("Play", {});
  ASSERT_NE(label->texture, nullptr);
  EXPECT_FALSE(text_test::Ink(Cut(*label)).Empty());
  EXPECT_TRUE(log.Contains("drawn as boxes"));
  std::filesystem::remove_all(folder);
}

TEST_F(TextAtlasCacheTest, AHandleOutlivingItsCacheKeepsItsPage) {
  // Declared outside the inner block so that it outlives the cache. The page pointer is followed
  // after the cache is destroyed, and the final reset releases the text with no cache left.
  std::shared_ptr<const TextSprite> label;
  {
    TextAtlasCache cache(SystemFonts());
    label = cache.Get("Still here", {});
  }
  ASSERT_NE(label->texture, nullptr);
  EXPECT_FALSE(text_test::Ink(Cut(*label)).Empty());
  label.reset();
}

// Answers each Measure with 7 by 9 whatever the text, so getting that size back proves that the
// call reached the installed cache.
class FakeCache : public engine::TextCache {
 public:
  std::shared_ptr<const TextSprite> Get(std::string_view, const TextStyle&) override {
    return std::make_shared<TextSprite>();
  }
  engine::Vec2 Measure(std::string_view, const TextStyle&) override { return {7.0f, 9.0f}; }
};

TEST(TextCacheTest, TestsCanInstallTheirOwnCache) {
  engine::TextCache::SetInstance(std::make_unique<FakeCache>());
  EXPECT_EQ(engine::TextCache::Instance().Measure("x", {}), engine::Vec2(7.0f, 9.0f));
  // Drops the fake; the next Instance call must yield the atlas cache again. The second reset
  // keeps that one from leaking into later tests.
  engine::TextCache::ResetInstance();
  EXPECT_NE(dynamic_cast<TextAtlasCache*>(&engine::TextCache::Instance()), nullptr);
  engine::TextCache::ResetInstance();
}

}  // namespace
