/*
 * Writes a small picture and a JSON index into a temporary folder, loads them back as an atlas and
 * compares the result with the pixels that went in. The index counts rows from the top while image
 * rows and v count from the bottom, so much of the checking is about that flip. A test has to
 * write its files before it loads them. Names that cannot be served are expected to give a
 * placeholder sprite and a log line, from a single atlas and from the shared library alike.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Color.h"
#include "engine/render/Png.h"
#include "engine/render/SpriteAtlas.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::Image;
using engine::LogCapture;
using engine::Sprite;
using engine::SpriteAtlas;

// The colour of the texture pixel whose corner is at (u, v), stepped by (dx, dy) pixels.
Color PixelAt(const Image& image, float u, float v, int dx, int dy) {
  // Adding a half before the cast rounds to the nearest pixel, so a product that lands just under
  // 5 does not become 4. A right or top edge lies one past the last pixel, which is why callers
  // step by -1 there.
  const int x = static_cast<int>(u * static_cast<float>(image.width) + 0.5f) + dx;
  const int y = static_cast<int>(v * static_cast<float>(image.height) + 0.5f) + dy;
  const std::uint8_t* p = &image.rgba[static_cast<std::size_t>((y * image.width + x) * 4)];
  return Color(p[0], p[1], p[2], p[3]);
}

class SpriteAtlasTest : public ::testing::Test {
 protected:
  SpriteAtlasTest() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The folder bears the test's name, so these tests do not share files, and clearing it first
    // removes what an interrupted run left behind.
    folder_ = fs::path(::testing::TempDir()) / (std::string("atlas-") + info->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  ~SpriteAtlasTest() override {
    fs::remove_all(folder_);
    engine::AtlasLibrary::ResetInstance();
  }

  // An 8 x 4 picture, every pixel a different colour; rows given top first, as the index counts.
  void WriteAtlas(const std::string& index) {
    Image image;
    image.width = 8;
    image.height = 4;
    image.rgba.resize(8 * 4 * 4);
    for (int top = 0; top < 4; ++top) {
      for (int x = 0; x < 8; ++x) {
        const Color c = TopDown(x, top);
        // Rows are stored bottom first: row 1 from the top goes to stored row 3 - 1 = 2, so pixel
        // (5, 1) starts at byte (2 * 8 + 5) * 4 = 84.
        std::uint8_t* p = &image.rgba[static_cast<std::size_t>(((3 - top) * 8 + x) * 4)];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
      }
    }
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(engine::Png::Write(folder_ / "ui.png", image));
    // The temporary stream closes at the end of the statement, so the index is complete before a
    // Load reads it.
    std::ofstream(folder_ / "ui.json") << index;
  }
  static Color TopDown(int x, int top) {
    return Color(static_cast<std::uint8_t>(x * 30), static_cast<std::uint8_t>(top * 60), 7);
  }

  fs::path folder_;
};

TEST_F(SpriteAtlasTest, UvPutsTheSpritesTopLeftPixelAtItsTopLeftCorner) {
  WriteAtlas(R"({"width": 8, "height": 4, "sprites": {
      "knob": {"x": 5, "y": 1, "w": 2, "h": 3},
      "panel": {"x": 0, "y": 0, "w": 4, "h": 2, "border": [1, 0, 2, 1]}}})");
  const auto atlas = SpriteAtlas::Load(folder_, "ui");
  ASSERT_TRUE(atlas->texture());

  const Sprite& knob = atlas->Find("knob");
  EXPECT_EQ(knob.texture, atlas->texture().get());
  EXPECT_FLOAT_EQ(knob.uv.x, 5.0f / 8.0f);
  EXPECT_FLOAT_EQ(knob.uv.y, 0.0f);  // rows 1..3 from the top are rows 0..2 from the bottom
  EXPECT_FLOAT_EQ(knob.uv.width, 2.0f / 8.0f);
  EXPECT_FLOAT_EQ(knob.uv.height, 3.0f / 4.0f);
  EXPECT_EQ(knob.size, engine::Vec2(2.0f, 3.0f));

  const Image& image = atlas->texture()->image();
  for (const char* name : {"knob", "panel"}) {
    const Sprite& s = atlas->Find(name);
    // For the knob the top edge is v 0.75, which is row 3; one step down gives row 2 from the
    // bottom, the same as row 1 from the top.
    const Color topLeft = PixelAt(image, s.uv.x, s.uv.y + s.uv.height, 0, -1);
    const Color bottomRight = PixelAt(image, s.uv.x + s.uv.width, s.uv.y, -1, 0);
    const int x = name == std::string("knob") ? 5 : 0, y = name == std::string("knob") ? 1 : 0;
    EXPECT_EQ(topLeft, TopDown(x, y)) << name;
    EXPECT_EQ(bottomRight,
              TopDown(x + static_cast<int>(s.size.x) - 1, y + static_cast<int>(s.size.y) - 1))
        << name;
  }
  // The four numbers in the index stand for left, bottom, right and top, in that order.
  const engine::SpriteBorder border = atlas->Find("panel").border;
  EXPECT_EQ(border.left, 1.0f);
  EXPECT_EQ(border.bottom, 0.0f);
  EXPECT_EQ(border.right, 2.0f);
  EXPECT_EQ(border.top, 1.0f);
}

TEST_F(SpriteAtlasTest, AMissingNameGivesTheCheckerAndOneLogLine) {
  WriteAtlas(R"({"width": 8, "height": 4, "sprites": {"knob": {"x": 0, "y": 0, "w": 1, "h": 1}}})");
  const auto atlas = SpriteAtlas::Load(folder_, "ui");
  // Capturing starts after the load, so the line count below covers the lookups alone.
  LogCapture log;
  const Sprite& missing = atlas->Find("gold_coin");
  EXPECT_FALSE(atlas->Has("gold_coin"));
  EXPECT_EQ(&missing, &atlas->placeholder());
  ASSERT_NE(missing.texture, nullptr);
  const Image& checker = missing.texture->image();
  EXPECT_EQ(PixelAt(checker, 0, 0, 0, 0), Color(255, 0, 255));
  EXPECT_EQ(PixelAt(checker, 0.25f, 0, 0, 0), Color(0, 0, 0));
  atlas->Find("gold_coin");
  EXPECT_EQ(log.Lines().size(), 1u) << "a name is reported once, not every frame";
  EXPECT_TRUE(log.Contains("ui")) << log.Lines()[0];
  EXPECT_TRUE(log.Contains("gold_coin"));
}

TEST_F(SpriteAtlasTest, ABrokenOrMissingAtlasAnswersEveryNameWithThePlaceholder) {
  struct Case {
    const char* what;
    const char* index;  // none: no files at all
    const char* logged;
  };
  // The outside sprite spans x 6 to 10 in a picture 8 wide, and the side borders 3 + 2 exceed a
  // width of 4.
  const Case cases[] = {
      {"no files", nullptr, "ui.json"},
      {"not JSON", "{oops", "ui.json"},
      {"wrong size", R"({"width": 16, "height": 4, "sprites": {}})", "16 x 4"},
      {"outside",
       R"({"width": 8, "height": 4, "sprites": {"a": {"x": 6, "y": 0, "w": 4, "h": 1}}})",
       "outside"},
      {"no w", R"({"width": 8, "height": 4, "sprites": {"a": {"x": 0, "y": 0, "h": 1}}})", "w"},
      {"border too wide",
       R"({"width": 8, "height": 4, "sprites": {"a": {"x": 0, "y": 0, "w": 4, "h": 2,
           "border": [3, 0, 2, 0]}}})",
       "border of a"},
  };
  for (const Case& c : cases) {
    // Emptying the folder keeps the case without files valid wherever it stands in the table.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    if (c.index) WriteAtlas(c.index);
    LogCapture log;
    const auto atlas = SpriteAtlas::Load(folder_, "ui");
    EXPECT_TRUE(log.Contains(c.logged)) << c.what;
    EXPECT_TRUE(log.Contains("ui")) << c.what;
    EXPECT_EQ(&atlas->Find("a"), &atlas->placeholder()) << c.what;
    EXPECT_TRUE(atlas->Names().empty()) << c.what;
  }
}

TEST_F(SpriteAtlasTest, TheLibraryFindsAtlasesByNameAndAnswersAnUnknownOneWithThePlaceholder) {
  WriteAtlas(R"({"width": 8, "height": 4, "sprites": {"knob": {"x": 0, "y": 0, "w": 1, "h": 1}}})");
  auto& library = engine::AtlasLibrary::Instance();
  library.Load(folder_, {"ui"});
  EXPECT_TRUE(library.Find("ui").Has("knob"));
  EXPECT_EQ(library.FindSprite("ui", "knob").name, "knob");

  LogCapture log;
  const Sprite& s = library.FindSprite("furniture", "furniture_sofa");
  // An unknown atlas name still gives an atlas to ask, and both calls must lead to the same
  // placeholder object.
  EXPECT_EQ(&s, &library.Find("furniture").placeholder());
  EXPECT_TRUE(log.Contains("furniture"));
}

}  // namespace
