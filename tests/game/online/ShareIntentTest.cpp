/*
 * Runs ShareIntent against a RecordingPlatformInterop, which logs the platform calls so that the
 * tests can look them up by name and check their arguments by position. A text share must start
 * its own intent, while a picture share must first write a file to the data folder and then start
 * a chooser. The picture test reads that file back from disk, so it covers both the log and the
 * written pixels.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/render/Png.h"
#include "engine/render/Texture.h"
#include "game/online/ShareIntent.h"
#include "services/share/PlatformInterop.h"
#include "tests/game/data/PlayerDataFixture.h"

namespace game::testing {
namespace {

using services::InteropValue;
using services::RecordingPlatformInterop;

// A value of another type gives an empty string, so a wrong argument type shows up as a failed
// comparison and not as an exception.
std::string Text(const InteropValue& v) {
  const auto* s = std::get_if<std::string>(&v);
  return s ? *s : std::string();
}

// Two by two pixels of four bytes make the 16 bytes. Only the red bytes at 0, 4, 8 and 12 change,
// so red alone tells two pictures apart.
engine::Image Filled(std::uint8_t red) {
  engine::Image image;
  image.width = 2;
  image.height = 2;
  image.rgba.assign(16, 255);
  for (int i = 0; i < 4; ++i) image.rgba[static_cast<std::size_t>(i) * 4] = red;
  return image;
}

using ShareTest = PlayerDataTest;

TEST_F(ShareTest, TextShareStartsItsIntentDirectly) {
  RecordingPlatformInterop interop;
  ShareIntent(interop).ShareText("Cat Town", "Come and see my cats");
  const auto extras = interop.CallsNamed("putExtra");
  // The count is asserted before the list is indexed. The title goes out under two extras, then
  // the text.
  ASSERT_EQ(extras.size(), 3u);
  EXPECT_EQ(Text(extras[0]->args[1]), "Cat Town");
  EXPECT_EQ(Text(extras[1]->args[1]), "Cat Town");
  EXPECT_EQ(Text(extras[2]->args[1]), "Come and see my cats");
  EXPECT_EQ(Text(interop.CallsNamed("setType")[0]->args[0]), "text/plain");
  EXPECT_EQ(Text(interop.CallsNamed("setAction")[0]->args[0]),
            "android.content.Intent.ACTION_SEND");
  const auto starts = interop.CallsNamed("startActivity");
  ASSERT_EQ(starts.size(), 1u);
  const auto started = std::get<services::InteropObject>(starts[0]->args[0]);
  EXPECT_EQ(interop.ClassOf(started), "android.content.Intent");
  EXPECT_TRUE(interop.CallsNamed("createChooser").empty());
}

TEST_F(ShareTest, ImageShareWritesOneFileAndStartsAChooser) {
  RecordingPlatformInterop interop;
  ShareIntent share(interop);
  engine::Texture first(Filled(10));
  engine::Texture second(Filled(200));
  share.ShareImage("t", "x", &first);
  share.ShareImage("t", "x", &second);
  const auto path = engine::Application::DataFolder() / ShareIntent::kImageFileName;
  const auto written = engine::Png::Read(path);
  ASSERT_TRUE(written);
  EXPECT_EQ(written->rgba[0], 200);  // the newer picture
  const auto choosers = interop.CallsNamed("createChooser");
  ASSERT_EQ(choosers.size(), 2u);
  EXPECT_EQ(Text(choosers[0]->args[1]), "Share via");
  // The picture goes with the intent as its stream.
  int streams = 0;
  // Other extras are put as well, so the streams are counted by key, each match adding one.
  for (const auto* e : interop.CallsNamed("putExtra"))
    streams += Text(e->args[0]) == "android.content.Intent.EXTRA_STREAM";
  EXPECT_EQ(streams, 2);
  EXPECT_EQ(interop.CallsNamed("startActivity").size(), 2u);

  // With no picture the share must stop before its first platform call, so the log stays empty.
  RecordingPlatformInterop none;
  ShareIntent(none).ShareImage("t", "x", nullptr);
  EXPECT_TRUE(none.Entries().empty());
}

}  // namespace
}  // namespace game::testing
