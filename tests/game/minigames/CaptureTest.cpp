/*
 * Drives the photo window and the photo mission through their real windows and checks what they
 * leave on the screen, on disk and in the saved progress. A picture reaches the photo window
 * either straight from a test through OpenCapture or from the mission's shutter, which also pays
 * the reward and ends the mission. Sharing writes the picture shown to one fixed file and hands it
 * to the application to open, while keeping it just sets a flag. Mission tests need a Control on
 * the camera rig that is already in look-at mode before the mission opens.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/Application.h"
#include "engine/render/Png.h"
#include "engine/render/Texture.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiTexture.h"
#include "game/data/MissionType.h"
#include "game/data/QuestType.h"
#include "game/data/text/NumberText.h"
#include "game/minigames/MiniGamesPort.h"
#include "game/minigames/UI_Capture.h"
#include "game/minigames/UI_Tracking.h"
#include "game/shell/UIId.h"
#include "game/stage/Control.h"
#include "services/mobile/NativeShare.h"
#include "tests/game/screens/economy/EconomyFixture.h"

namespace game::testing {
namespace {

// A picture of one colour with four bytes per pixel: 16 by 8 gives 128 pixels and 512 bytes. Only
// the red value varies between calls, which is enough to tell two pictures of the same size apart.
engine::Image Picture(int width, int height, std::uint8_t red) {
  engine::Image image{width, height, {}};
  for (int i = 0; i < width * height; ++i) image.rgba.insert(image.rgba.end(), {red, 40, 90, 255});
  return image;
}

class CaptureTest : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    // Comes after the base fixture has set up the game, and before a test opens one of the
    // minigame windows.
    MiniGamesPort::Install();
  }
  UI_Capture& Capture() { return Window<UI_Capture>(UIId::Capture); }
  static std::filesystem::path SharedFile() {
    return services::NativeShare::PathOf(UI_Capture::kPhotoFileName);
  }
  static std::int64_t PhotoQuest() {
    // Entry 1 of the progress is the running count. The tests compare it with an earlier reading,
    // so the starting value does not matter.
    return Data().Quest().GetQuestProgress(QuestType::TakePhoto)[1];
  }
  // The program puts the touch controller on the rig; the stage fixture does not.
  static Control& AddControl() {
    return Must(engine::World::Current().FindWithTag(Control::kTag)).AddComponent<Control>();
  }
  static int PhotoMission() { return Data().Quest().GetMissionProgress(MissionType::TakePhoto)[1]; }
};

TEST_F(CaptureTest, APictureShowsUnderAFlashThatIsGoneAQuarterOfASecondLater) {
  const engine::Image shot = Picture(108, 192, 200);
  Windows().OpenCapture(shot);
  UI_Capture& capture = Capture();
  ASSERT_NE(capture.photo(), nullptr);
  // The picture is compared by its bytes, and the view below by address: it must draw the very
  // texture the window holds.
  EXPECT_EQ(capture.photo()->image().rgba, shot.rgba);
  auto& view = Must(Must(capture.photoView()).GetComponent<engine::UiTexture>());
  EXPECT_EQ(view.texture(), capture.photo());
  engine::Node& flash = Must(capture.flashPanel());
  EXPECT_TRUE(flash.activeSelf());
  EXPECT_FLOAT_EQ(Must(flash.GetComponent<engine::Panel>()).alpha(), 1.0f);

  // At sixty steps a second the quarter-second fade takes 15 steps, so after 8 the alpha is near 1
  // - 8 / 15 = 0.47. The wide limits below allow for a step more or less.
  Step(8);  // about an eighth of a second: half faded
  const float half = Must(flash.GetComponent<engine::Panel>()).alpha();
  EXPECT_GT(half, 0.2f);
  EXPECT_LT(half, 0.8f);
  // Twenty steps in all are a third of a second, past the end of the fade, when the panel is
  // switched off and not merely transparent.
  Step(12);
  EXPECT_FALSE(flash.activeSelf());
}

TEST_F(CaptureTest, EachShareWritesTheOnePhotoFileAgainAndOpensItNoPictureSharesNothing) {
  // Before any picture: no file, nothing opened.
  Windows().OpenCapture(engine::Image{});
  // Calls the handler itself, so the check covers the missing picture even if the button would not
  // take a tap.
  Capture().OnShareButton();
  EXPECT_FALSE(std::filesystem::exists(SharedFile()));
  EXPECT_TRUE(engine::Application::OpenedFiles().empty());

  Windows().OpenCapture(Picture(16, 8, 10));
  Capture().OnSaveButton();
  EXPECT_TRUE(Capture().saved());
  EXPECT_FALSE(std::filesystem::exists(SharedFile()));  // keeping writes nothing
  Tap(Must(Capture().shareButton()));
  // The window is still open; opening it again swaps the picture and clears the kept flag.
  Windows().OpenCapture(Picture(16, 8, 250));
  EXPECT_FALSE(Capture().saved());  // cleared at each opening
  Tap(Must(Capture().shareButton()));

  ASSERT_EQ(engine::Application::OpenedFiles().size(), 2u);
  EXPECT_EQ(engine::Application::OpenedFiles()[0], SharedFile());
  EXPECT_EQ(engine::Application::OpenedFiles()[1], SharedFile());
  const std::optional<engine::Image> written = engine::Png::Read(SharedFile());
  ASSERT_TRUE(written.has_value());
  // PNG is lossless, so the bytes can be compared exactly. Red 250 instead of 10 proves that the
  // second share replaced the first file's content.
  EXPECT_EQ(written->rgba, Picture(16, 8, 250).rgba);  // the newer picture
  int photos = 0;                                      // one file, whatever the number of shares
  // rfind with position 0 is a starts-with test, so a copy with something added after the name
  // would be counted too.
  for (const auto& entry : std::filesystem::directory_iterator(SharedFile().parent_path()))
    photos += entry.path().filename().string().rfind(UI_Capture::kPhotoFileName, 0) == 0;
  EXPECT_EQ(photos, 1);
}

TEST_F(CaptureTest, TheMissionsShutterPaysOnceClosesTheMissionAndOpensThePhoto) {
  Control& control = AddControl();
  control.LookAtModeOn(engine::Node::Create("Cat"));
  Windows().OpenTracking();
  Step();
  UI_Tracking& tracking = Window<UI_Tracking>(UIId::Tracking);
  // The reward, gold and counts are read before the shutter is pressed, since the press changes
  // them and the checks need the values from before.
  const BigNumber reward = Data().Offline().GetScreenShotGold();
  EXPECT_EQ(
      TextOf(tracking.rewardLabel()),
      engine::Localization::Instance().Format(
          UI_Tracking::kRewardKey, NumberText::GetStringNumber(reward, UI_Tracking::kBareAmount)));
  const BigNumber gold = Data().Data().gold;
  const std::int64_t quest = PhotoQuest();
  const int mission = PhotoMission();

  Tap(Must(tracking.shutterButton()));
  // Calls the shutter's action directly after the tap. A second payment would show below as twice
  // the reward and as counts raised by 2.
  tracking.Take();  // a second press finds the mission over
  Step(2);

  EXPECT_EQ(Data().Data().gold, gold + reward);
  EXPECT_EQ(PhotoQuest(), quest + 1);
  EXPECT_EQ(PhotoMission(), mission + 1);
  EXPECT_FALSE(Windows().IsOpen(UIId::Tracking));
  EXPECT_FALSE(control.IsLookAtMode());
  EXPECT_TRUE(Windows().IsOpen(UIId::Capture));
  EXPECT_NE(Capture().photo(), nullptr);
}

// The counterpart of the shutter test: the same mission is left by closing its window, so the
// camera must be released without gold or a photo window.
TEST_F(CaptureTest, ClosingTheMissionReleasesTheCameraAndPaysNothing) {
  Control& control = AddControl();
  control.LookAtModeOn(engine::Node::Create("Cat"));
  Windows().OpenTracking();
  Step();
  const BigNumber gold = Data().Data().gold;
  Windows().CloseUI(UIId::Tracking);
  Step(2);
  EXPECT_FALSE(control.IsLookAtMode());
  EXPECT_EQ(Data().Data().gold, gold);
  EXPECT_FALSE(Windows().IsOpen(UIId::Capture));
}

}  // namespace
}  // namespace game::testing
