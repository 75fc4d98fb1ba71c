/*
 * Writes small pictures to a folder made for each test and reads them back, checking pixels, row
 * order and what failure leaves behind. The engine's rows run from the bottom up while libpng
 * delivers them from the top down, so one test reads the file through libpng directly. Failed
 * calls are checked by their return value and the captured log.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Png.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class PngTest : public ::testing::Test {
 protected:
  PngTest() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Named after the running test, so tests do not share files. Leftovers of an interrupted run
    // are removed before the folder is made anew.
    folder_ = fs::path(::testing::TempDir()) / (std::string("png-") + info->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  ~PngTest() override { fs::remove_all(folder_); }

  fs::path Path(const char* name) const { return folder_ / name; }
  std::vector<fs::path> FilesInFolder() const {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder_))
      files.push_back(entry.path().filename());
    // Names without their folder, in whatever order the directory yields them, so a comparison
    // with a single name also reveals any extra file.
    return files;
  }

  // 3 x 2: a bottom row and a top row of distinct pixels, some of them see-through.
  const Bytes pixels_ = {
      255, 0,  0,  255, /**/ 0,  255, 0,  128, /**/ 0,   0,   255, 0,    // bottom
      10,  20, 30, 40,  /**/ 50, 60,  70, 80,  /**/ 255, 255, 255, 255,  // top
  };

 private:
  fs::path folder_;
};

TEST_F(PngTest, WriteThenReadGivesTheSamePixelsWithTheBottomRowFirst) {
  ASSERT_TRUE(engine::Png::Write(Path("shot.png"), 3, 2, pixels_));
  EXPECT_EQ(FilesInFolder(), std::vector<fs::path>{"shot.png"}) << "no temporary file is left";

  const auto image = engine::Png::Read(Path("shot.png"));
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->width, 3);
  EXPECT_EQ(image->height, 2);
  EXPECT_EQ(image->rgba, pixels_);

  // Other programs read the file top row first: that must be our top row.
  png_image raw;
  // libpng's simplified API expects the struct zeroed and its version set before reading begins.
  std::memset(&raw, 0, sizeof raw);
  raw.version = PNG_IMAGE_VERSION;
  ASSERT_NE(png_image_begin_read_from_file(&raw, Path("shot.png").c_str()), 0);
  raw.format = PNG_FORMAT_RGBA;
  Bytes topDown(PNG_IMAGE_SIZE(raw));
  ASSERT_NE(png_image_finish_read(&raw, nullptr, topDown.data(), 0, nullptr), 0);
  // A row is 3 pixels of 4 bytes, 12 in all. The first row from libpng has to equal the second
  // half of pixels_, which is the top row.
  EXPECT_EQ(Bytes(topDown.begin(), topDown.begin() + 12),
            Bytes(pixels_.begin() + 12, pixels_.end()));
}

TEST_F(PngTest, AFailedWriteLeavesTheEarlierPictureWhole) {
  ASSERT_TRUE(engine::Png::Write(Path("shot.png"), 3, 2, pixels_));
  engine::LogCapture capture;

  // One byte short of the 24 that a 3 x 2 RGBA picture needs.
  const Bytes tooShort(3 * 2 * 4 - 1, 0);
  EXPECT_FALSE(engine::Png::Write(Path("shot.png"), 3, 2, tooShort));
  EXPECT_FALSE(engine::Png::Write(Path("shot.png"), 0, 2, {}));
  EXPECT_FALSE(engine::Png::Write(Path("missing-folder/shot.png"), 3, 2, pixels_));
  EXPECT_TRUE(capture.Contains("missing-folder/shot.png"));

  EXPECT_EQ(FilesInFolder(), std::vector<fs::path>{"shot.png"});
  const auto image = engine::Png::Read(Path("shot.png"));
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->rgba, pixels_);
}

TEST_F(PngTest, ReadOfAFileThatIsNoPngGivesNone) {
  std::ofstream(Path("notes.png")) << "not a picture at all";
  engine::LogCapture capture;
  EXPECT_FALSE(engine::Png::Read(Path("notes.png")).has_value());
  EXPECT_TRUE(capture.Contains("notes.png"));
  EXPECT_FALSE(engine::Png::Read(Path("absent.png")).has_value());
  EXPECT_TRUE(capture.Contains("absent.png"));
}

}  // namespace
