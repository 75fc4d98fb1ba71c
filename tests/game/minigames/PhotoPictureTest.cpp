// The frog's window, the photo window and the photo mission as the player sees them, drawn off
// screen with the game's atlas, fonts and texts, checked by their pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/hud/StageHudPort.h"
#include "game/minigames/MiniGamesPort.h"
#include "game/minigames/UI_Capture.h"
#include "game/minigames/UI_Frog.h"
#include "game/minigames/UI_Tracking.h"
#include "game/shell/UIManager.h"
#include "game/shell/WindowFactories.h"
#include "tests/game/hud/HudPictureFixture.h"
#include "tests/support/Must.h"

namespace game::testing {
namespace {

using engine::Color;
using render_test::PixelAt;

// Adds the game's sheets, player data and mini-game windows to the picture fixture. Tests open a
// window through UIManager, let it settle, draw it and sample its pixels.
class PhotoPictureTest : public HudPictureTest {
 protected:
  void SetUp() override {
    HudPictureTest::SetUp();
    // A skip in the base SetUp only returns from that function, so this one has to stop by itself.
    if (IsSkipped()) return;
    // The sheets are loaded before the game data, and LoadAll must return an empty list for the
    // set-up to go on.
    ASSERT_EQ(AssetManager::Instance().LoadAll(std::string(CATTOWN_ASSETS) + "/sheets"),
              std::vector<std::string>{});
    DataManager::Instance().LoadGameData();
    Ports::SetHud(std::make_shared<StageHudPort>());
    MiniGamesPort::Install();
  }
  void TearDown() override {
    // The windows go first, then their factories and the assets, and the base fixture last, in the
    // reverse of the set-up.
    UIManager::ResetInstance();
    WindowFactories::Clear();
    AssetManager::ResetInstance();
    HudPictureTest::TearDown();
  }
  void Settle() {
    // Sixty frames make one second, enough for the opening animations and the photo's flash to
    // end.
    for (int i = 0; i < 60; ++i) world_.Step(1.0 / 60.0);
  }
  template <typename T> static T& Window(UIId id) {
    return Must(Must(UIManager::Instance().GetUIRoot(id)).node().GetComponentInChildren<T>(true));
  }
  static bool Cream(Color c) { return c.r > 220 && c.g > 200 && c.b > 150 && c.r > c.b; }
  static Color Middle(const engine::Image& image, engine::Node& node) {
    const engine::Rect box = PixelBox(Must(engine::Widget::Find(node)));
    return PixelAt(image, static_cast<int>(box.x + box.width / 2.0f),
                   static_cast<int>(box.y + box.height / 2.0f));
  }
  void ExpectTextsFit(engine::Node& node) {
    node.ForEachInTree([](engine::Node& part) {
      auto* label = part.GetComponent<engine::Label>();
      // Hidden and empty labels are passed over. For the rest only the width is compared, with one
      // unit of tolerance for rounding.
      if (!label || !part.activeInHierarchy() || label->text().empty()) return;
      EXPECT_LE(label->printedSize().x, label->size().x + 1.0f)
          << part.Path() << ": " << label->text();
    });
  }
};

TEST_F(PhotoPictureTest, TheFrogWindowShowsTheFrogItsEnergyAndTheAdButton) {
  UIManager::Instance().OpenFrog();
  UI_Frog& frog = Window<UI_Frog>(UIId::Frog);
  Settle();
  const engine::Image image = Draw();
  ExpectTextsFit(frog.node());
  const Color button = Middle(image, Must(frog.rewardButton()));
  EXPECT_GT(button.g, button.b) << "the green ad button";
  // The point is 170 pixels left of the middle and 40 off it in height, so it lands on the
  // window's background, beside the frog.
  EXPECT_TRUE(Cream(PixelAt(image, 270 - 170, 480 + 40)));
}

TEST_F(PhotoPictureTest, ThePhotoFillsItsFrameOnceTheFlashIsGone) {
  engine::Image shot{kWidth, kHeight, {}};
  // Every pixel gets the same colour, so any spot of the photo can be checked. Red is only 60,
  // which tells the photo from the white flash.
  for (int i = 0; i < kWidth * kHeight; ++i) shot.rgba.insert(shot.rgba.end(), {60, 110, 200, 255});
  UIManager::Instance().OpenCapture(shot);
  UI_Capture& capture = Window<UI_Capture>(UIId::Capture);
  // A single frame is stepped, because the flash is gone once Settle has run.
  world_.Step(1.0 / 60.0);
  const Color flash = Middle(Draw(), Must(capture.photoView()));
  EXPECT_GT(flash.r, 200) << "the white flash covers the photo at first";
  Settle();
  const engine::Image image = Draw();
  ExpectTextsFit(capture.node());
  const Color photo = Middle(image, Must(capture.photoView()));
  // Scaling and blending may shift a channel slightly, so 12 steps either way are accepted.
  EXPECT_NEAR(photo.b, 200, 12);
  EXPECT_NEAR(photo.r, 60, 12);
  EXPECT_GT(Middle(image, Must(capture.shareButton())).g, 100);
}

TEST_F(PhotoPictureTest, ThePhotoMissionShowsItsRewardAndShutterAtTheFoot) {
  UIManager::Instance().OpenTracking();
  UI_Tracking& tracking = Window<UI_Tracking>(UIId::Tracking);
  Settle();
  const engine::Image image = Draw();
  ExpectTextsFit(tracking.node());
  const engine::Rect reward = PixelBox(Must(engine::Widget::Find(Must(tracking.rewardLabel()))));
  // InkIn measures what is drawn inside the label's box, so a label that has its text but draws
  // nothing would fail.
  EXPECT_GT(InkIn(image, reward), 20) << "the reward is written";
  const Color shutter = Middle(image, Must(tracking.shutterButton()));
  EXPECT_FALSE(Cream(shutter));
  // The town stays in view above the strip.
  const Color above = PixelAt(image, kWidth / 2, kHeight / 2);
  // The middle of the screen must keep the ground's own green value, so a backdrop that darkened
  // the town would fail.
  EXPECT_EQ(above.g, kGround.g);
}

}  // namespace
}  // namespace game::testing
