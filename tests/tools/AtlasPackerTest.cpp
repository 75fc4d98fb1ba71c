/*
 * Runs the atlas packer on small SVG folders and checks what it writes: a picture, a JSON index
 * beside it, or an error message. The fixture gives each test a scratch folder, and its pack
 * options send the result to "out" inside that folder. One test reads the raw PNG and index,
 * another loads the same pair through the engine's atlas, and the last feeds in faulty sources.
 * Pixel checks go through one helper that counts rows from the top, because the index does while
 * the image in memory starts at the bottom row.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/FileText.h"
#include "engine/core/Log.h"
#include "engine/render/Png.h"
#include "engine/render/SpriteAtlas.h"
#include "tools/atlas-packer/AtlasPacker.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Rgba {
  int r, g, b, a;
  bool operator==(const Rgba&) const = default;
};

// Lets a failed EXPECT_EQ print the colour; it has to stay in the namespace of Rgba, or GoogleTest
// won't find it and prints raw bytes.
std::ostream& operator<<(std::ostream& out, const Rgba& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

// A pixel counted from the picture's top row, as the index counts.
Rgba TopDownPixel(const engine::Image& image, int x, int y) {
  // Flips the row: in a picture 8 wide and 10 high, (2, 0) reads row 9, byte (9 * 8 + 2) * 4 =
  // 296. There is no bounds check, so callers must stay inside the picture.
  const std::uint8_t* p =
      &image.rgba[static_cast<std::size_t>(((image.height - 1 - y) * image.width + x) * 4)];
  return {p[0], p[1], p[2], p[3]};
}

class AtlasPackerTest : public ::testing::Test {
 protected:
  // The folder carries the test's name, so tests running side by side don't share files. Removing
  // it first clears what an aborted run left, since the destructor didn't run then.
  AtlasPackerTest() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = fs::path(::testing::TempDir()) / (std::string("packer-") + info->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  ~AtlasPackerTest() override { fs::remove_all(folder_); }

  atlas_packer::PackOptions Options(const fs::path& source) const {
    atlas_packer::PackOptions options;
    options.name = "tiny";
    options.source = source;
    options.output = folder_ / "out";
    return options;
  }
  void WriteFile(const fs::path& path, const std::string& text) const {
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // packer reads it.
    std::ofstream(path) << text;
  }

  fs::path folder_;
  const fs::path fixture_ = fs::path(CATTOWN_FIXTURES) / "atlas" / "icons";
};

TEST_F(AtlasPackerTest, PacksScaledIconsApartWithExtrudedEdgesAndCarriesBorders) {
  std::string error;
  ASSERT_TRUE(atlas_packer::Pack(Options(fixture_), error)) << error;
  const auto image = engine::Png::Read(folder_ / "out" / "tiny.png");
  const auto text = engine::ReadFileText(folder_ / "out" / "tiny.json");
  ASSERT_TRUE(image && text);
  const json index = json::parse(*text);
  EXPECT_EQ(index["width"], image->width);
  EXPECT_EQ(index["height"], image->height);

  struct Expected {
    const char* name;
    int w, h;
    Rgba centre;
  };
  // Half-transparent blue stays full blue: the picture is not premultiplied.
  const Expected expected[] = {{"red", 20, 20, {255, 0, 0, 255}},
                               {"panel", 24, 16, {0, 255, 0, 255}},
                               {"dot", 12, 28, {0, 0, 255, 128}}};
  const json& sprites = index["sprites"];
  // Three pictures plus the alias "frame". The index is const, and looking up a missing key in
  // const json is not a recoverable error.
  ASSERT_EQ(sprites.size(), 4u);
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.name);
    const json& s = sprites[e.name];
    const int x = s["x"], y = s["y"], w = s["w"], h = s["h"];
    EXPECT_EQ(w, e.w);
    EXPECT_EQ(h, e.h);
    // Leaves room for the repeated edge pixel, which is read at x - 1 and y - 1 below.
    EXPECT_GE(x, 1);
    EXPECT_GE(y, 1);
    EXPECT_LE(x + w + 1, image->width);
    EXPECT_LE(y + h + 1, image->height);
    // Samples three quarters across and down: for the 24 by 16 panel that is (18, 12), clear of
    // its yellow top left quarter.
    Rgba centre = TopDownPixel(*image, x + w * 3 / 4, y + h * 3 / 4);
    EXPECT_NEAR(centre.a, e.centre.a, 1);
    // Alpha may be off by one from rounding; once that is accepted, it is levelled so the
    // comparison holds the colour channels exact.
    centre.a = e.centre.a;
    EXPECT_EQ(centre, e.centre);
    // Each edge is repeated one pixel outward, into the padding.
    EXPECT_EQ(TopDownPixel(*image, x - 1, y + h / 2), TopDownPixel(*image, x, y + h / 2));
    EXPECT_EQ(TopDownPixel(*image, x + w, y + h / 2), TopDownPixel(*image, x + w - 1, y + h / 2));
    EXPECT_EQ(TopDownPixel(*image, x + w / 2, y - 1), TopDownPixel(*image, x + w / 2, y));
    // The corner pixel is repeated diagonally too, here at the bottom left.
    EXPECT_EQ(TopDownPixel(*image, x - 1, y + h), TopDownPixel(*image, x, y + h - 1));
    // Two pixels of padding between any two pictures.
    for (const Expected& other : expected) {
      if (other.name == e.name) continue;
      const json& o = sprites[other.name];
      const int ox = o["x"], oy = o["y"], ow = o["w"], oh = o["h"];
      // One gap on either axis is enough: a picture at x = 1, 20 wide, needs its right neighbour
      // at 23 or later.
      const bool apart = x + w + 2 <= ox || ox + ow + 2 <= x || y + h + 2 <= oy || oy + oh + 2 <= y;
      EXPECT_TRUE(apart) << "too close to " << other.name;
    }
  }
  EXPECT_EQ(sprites["panel"]["border"], json({2, 4, 6, 8}));
  EXPECT_FALSE(sprites["red"].contains("border"));
  EXPECT_EQ(sprites["frame"], sprites["panel"]) << "an alias shares its target's picture";
}

TEST_F(AtlasPackerTest, TheLoadedAtlasShowsEachIconTheRightWayUp) {
  std::string error;
  ASSERT_TRUE(atlas_packer::Pack(Options(fixture_), error)) << error;
  const auto atlas = engine::SpriteAtlas::Load(folder_ / "out", "tiny");
  const engine::Sprite& panel = atlas->Find("panel");
  ASSERT_NE(panel.texture, nullptr);
  const engine::Image& image = panel.texture->image();
  // The SVG's yellow quarter is its top left; the rest is green.
  const auto pixel = [&](float u, float v, int dx, int dy) {
    // Texture coordinates times size land on a pixel edge; adding 0.5 before the cast rounds to it
    // despite float error. Here y counts from the bottom, so the call below flips it back.
    const int x = static_cast<int>(u * static_cast<float>(image.width) + 0.5f) + dx;
    const int y = static_cast<int>(v * static_cast<float>(image.height) + 0.5f) + dy;
    return TopDownPixel(image, x, image.height - 1 - y);
  };
  // The far edges are exclusive: u or v plus its size points one past the last pixel, hence the -1
  // steps inward.
  EXPECT_EQ(pixel(panel.uv.x, panel.uv.y + panel.uv.height, 0, -1), (Rgba{255, 255, 0, 255}));
  EXPECT_EQ(pixel(panel.uv.x + panel.uv.width, panel.uv.y, -1, 0), (Rgba{0, 255, 0, 255}));
  EXPECT_EQ(panel.border.left, 2.0f);
  EXPECT_EQ(panel.border.top, 8.0f);
}

TEST_F(AtlasPackerTest, AFaultNamesTheFileAndTheReason) {
  // A valid icon beside the faulty file, so the failure comes from that fault and not from an
  // empty folder.
  const std::string good = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>)";
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> expected;  // fragments of the message
  };
  const Case cases[] = {
      {"broken svg",
       {{"ok.svg", good}, {"bad.svg", "<svg xmlns='http://www.w3.org/2000/svg'"}},
       {"bad.svg"}},
      {"no size",
       {{"nosize.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4"/>)"}},
       {"nosize.svg", "width"}},
      {"border of nothing",
       {{"ok.svg", good}, {"atlas.json", R"({"borders": {"gone": [1,1,1,1]}})"}},
       {"atlas.json", "gone"}},
      {"alias of nothing",
       {{"ok.svg", good}, {"atlas.json", R"({"aliases": {"x": "gone"}})"}},
       {"atlas.json", "gone"}},
      {"bad side file", {{"ok.svg", good}, {"atlas.json", "{"}}, {"atlas.json"}},
      {"same name twice", {{"a/ok.svg", good}, {"b/ok.svg", good}}, {"ok.svg", "taken"}},
      {"empty folder", {}, {"no SVG"}},
  };
  for (const Case& c : cases) {
    // Emptied for each case, or an earlier case's bad file would cause the failure instead.
    const fs::path source = folder_ / "src";
    fs::remove_all(source);
    fs::create_directories(source);
    for (const auto& [name, text] : c.files) WriteFile(source / name, text);
    std::string error;
    EXPECT_FALSE(atlas_packer::Pack(Options(source), error)) << c.what;
    for (const std::string& fragment : c.expected) {
      EXPECT_NE(error.find(fragment), std::string::npos) << c.what << ": " << error;
    }
  }
}

}  // namespace
