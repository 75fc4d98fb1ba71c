/*
 * Drives the shell's windows through the routes a player uses and checks what comes out at the
 * other end. A test opens a window through UIManager or loads a screen, then Tap sends a touch
 * through the injector and the input to the interface root as the world steps. The effects show up
 * in recording fakes for the online service and the HUD, in the quit request or in the save file.
 * Ports and window factories are set up before a window opens, and the world is destroyed while
 * the text cache is still installed.
 */
#include "game/shell/ShellWindows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiSprite.h"
#include "engine/ui/UiSystem.h"
#include "game/shell/ButtonHelper.h"
#include "game/shell/SoundManager.h"
#include "game/shell/UIManager.h"
#include "game/shell/UI_Quit.h"
#include "game/shell/UI_Update.h"
#include "game/shell/WindowFactories.h"
#include "tests/engine/ui/FakeTextCache.h"
#include "tests/game/data/PlayerDataFixture.h"
#include "tests/game/shell/OpenSoundBank.h"

namespace game::testing {
namespace {

// A tenth of a second per frame; the frame counts in the update screen test rest on this value.
constexpr double kDt = 0.1;

// The component on the node at path below root (root itself for an empty path), or none.
template <typename T> T* Part(const engine::Node* root, std::string_view path = {}) {
  // A null root falls to the second branch and stays null, so callers get nullptr and can assert
  // once on the result.
  const engine::Node* node = root && !path.empty() ? root->Find(path) : root;
  return node ? node->GetComponent<T>() : nullptr;
}

class FakeOnline : public NullOnlineServices {
 public:
  std::string GetNotice() override { return notice; }
  void GotoStore() override { ++storeVisits; }
  std::string notice;
  int storeVisits = 0;
};

class FakeHud : public NullStageHud {
 public:
  // Keeps the calls in order, so a test sees how often the marker was set as well as its last
  // state.
  void NoticeOn(bool show) override { noticeMarks.push_back(show); }
  std::vector<bool> noticeMarks;
};

// A player-data world with the interface root on a 1080 x 1920 screen and input of its own.
class ShellWindowsTest : public PlayerDataTest {
 protected:
  void SetUp() override {
    PlayerDataTest::SetUp();
    // The real texts are loaded because tests compare labels with them. The path is joined at
    // compile time, so CATTOWN_ASSETS must be a string literal.
    ASSERT_TRUE(engine::Localization::Instance().LoadFolder(CATTOWN_ASSETS "/lang"));
    engine::Screen::SetSize(1080, 1920);
    engine::UiSystem::SetTextCache(&text_);
    world_ = std::make_unique<engine::World>();
    // The root belongs to the world, so this pointer is good only until TearDown resets world_.
    ui_ = &engine::Node::Create("UI Root").AddComponent<engine::UiRoot>();
    ui_->SetInput(&input_);
    Ports::SetOnline(online_);
    Ports::SetHud(hud_);
    ShellWindows::RegisterWindows();
  }
  void TearDown() override {
    WindowFactories::Clear();
    // The world goes before the sound bank, the audio device and the text cache, so that whatever
    // its nodes still use on the way out is there.
    world_.reset();
    SoundManager::ClearBank();
    engine::AudioDevice::Close();
    engine::UiSystem::SetTextCache(nullptr);
    engine::Screen::SetSize(540, 960);
    PlayerDataTest::TearDown();
  }

  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) {
      // An injected touch waits for BeginFrame, and the step after it lets the interface act on
      // it.
      input_.BeginFrame();
      world_->Step(kDt);
    }
  }
  // Screen pixels, origin at the lower left; the canvas centre is (540, 960).
  void Tap(float x, float y) {
    // Press and release get a frame each, so the interface sees the finger down before it is gone.
    // A tap therefore costs 0.2 s of world time.
    inject_.TouchDown(0, x, y);
    Frame();
    inject_.TouchUp(0);
    Frame();
  }

  FakeTextCache text_;
  std::unique_ptr<engine::World> world_;
  engine::UiRoot* ui_ = nullptr;
  engine::Input input_;
  // Built from input_, which must stay declared above it because members are initialised in
  // declaration order.
  engine::InputInjector inject_{input_};
  std::shared_ptr<FakeOnline> online_ = std::make_shared<FakeOnline>();
  std::shared_ptr<FakeHud> hud_ = std::make_shared<FakeHud>();
};

TEST_F(ShellWindowsTest, QuitQuestionOpensUnderTheInterfaceRootAndNoClosesItAlone) {
  // The silent backend records what is played, and it must be in use before the window opens or
  // the sound would be missed.
  engine::NullAudioBackend& null = engine::AudioDevice::UseNull();
  const std::string openSound = testing::UseOpenSoundBank();
  UIManager& windows = UIManager::Instance();
  windows.OpenQuit();
  engine::Transform* quitRoot = windows.GetUIRoot(UIId::Quit);
  ASSERT_NE(quitRoot, nullptr);
  engine::Node* quit = &quitRoot->node();
  ASSERT_NE(quit, nullptr);
  EXPECT_EQ(quit->parent(), &ui_->node());
  EXPECT_TRUE(quit->activeInHierarchy());
  EXPECT_EQ(windows.openList(), std::vector<UIId>{UIId::Quit});
  ASSERT_EQ(null.played().size(), 1u);
  EXPECT_EQ(null.played()[0].clip, openSound) << "the window-open sound";
  Frame();
  auto* title = Part<engine::Label>(quit, "Panel/Title/Label");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "Leaving already?");

  // The buttons mirror each other about the centre at 540: no at 350 and yes at 730, 190 to either
  // side.
  Tap(350, 670);  // the no button
  EXPECT_FALSE(quit->activeSelf());
  EXPECT_TRUE(windows.openList().empty());
  EXPECT_FALSE(engine::Application::IsQuitRequested());

  // Made once and kept.
  windows.OpenQuit();
  // The same node address and a single child under the root show that the closed window was reused
  // instead of built twice.
  EXPECT_EQ(&windows.GetUIRoot(UIId::Quit)->node(), quit);
  EXPECT_EQ(ui_->node().ChildCount(), 1u);
  EXPECT_TRUE(quit->activeSelf());

  // A window that went with its scene is made again.
  engine::Destroy(*quit);
  // The frame lets the destruction finish. From here on quit must not be dereferenced.
  Frame();
  windows.OpenQuit();
  ASSERT_NE(windows.GetUIRoot(UIId::Quit), nullptr);
  EXPECT_TRUE(windows.IsOpen(UIId::Quit));
}

TEST_F(ShellWindowsTest, QuitYesWritesTheWaitingSavesThenEndsTheProgram) {
  DataManager& data = DataManager::Instance();
  data.LoadGameData();
  UIManager::Instance().OpenQuit();
  Frame();
  // No frame runs between this and ClickYes, so the gold can reach the disk only if the button
  // itself writes the queue out.
  ASSERT_TRUE(data.Currency().AddGold(1234));  // queued for the end of a frame that never comes
  ASSERT_TRUE(data.PendingSaveCount() > 0);

  engine::Transform* quitRoot = UIManager::Instance().GetUIRoot(UIId::Quit);
  ASSERT_NE(quitRoot, nullptr);
  auto* quit = Part<UI_Quit>(&quitRoot->node());
  ASSERT_NE(quit, nullptr);
  quit->ClickYes();
  EXPECT_TRUE(engine::Application::IsQuitRequested());
  EXPECT_EQ(data.PendingSaveCount(), 0u);
  const services::SaveFile file = OpenFile();
  ASSERT_TRUE(file.HasKey("gold"));
  // A second manager reads the same path, so the comparison is with what was written and not with
  // values in memory.
  DataManager reread(SavePath());
  reread.LoadGameData();
  EXPECT_TRUE(reread.Data().gold == data.Data().gold);
  EXPECT_TRUE(std::filesystem::exists(engine::PlayerPrefs::Instance().FilePath()));
}

TEST_F(ShellWindowsTest, TheYesButtonIsTheOneThatQuits) {
  UIManager::Instance().OpenQuit();
  Frame();
  Tap(730, 670);
  EXPECT_TRUE(engine::Application::IsQuitRequested());
}

TEST_F(ShellWindowsTest, NoticeShowsTheServerNoticeAndClosingClearsTheMarker) {
  // The second pass meets the window the first one made, so its text must be renewed at each
  // opening, even to an empty one.
  for (const std::string notice : {"Fish festival this weekend!", ""}) {
    SCOPED_TRACE(notice);
    online_->notice = notice;
    hud_->noticeMarks.clear();
    UIManager::Instance().OpenNotice();
    engine::Transform* root = UIManager::Instance().GetUIRoot(UIId::Notice);
    ASSERT_NE(root, nullptr);
    engine::Node* window = &root->node();
    auto* body = Part<engine::Label>(window->GetChild(0));
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->text(), notice);
    Frame();
    Tap(540, 560);  // OK
    EXPECT_FALSE(UIManager::Instance().IsOpen(UIId::Notice));
    // Exactly one false: opening the window sends no mark, and closing it sends one.
    EXPECT_EQ(hud_->noticeMarks, std::vector<bool>{false});
  }
}

TEST_F(ShellWindowsTest, UpdateScreenFillsItsBarThenGoesToTheStoreOnce) {
  engine::Node* screen = ShellWindows::Load(ShellWindows::kUpdatePath);
  ASSERT_NE(screen, nullptr);
  Frame();
  auto* update = Part<UI_Update>(screen);
  ASSERT_NE(update, nullptr);
  engine::ProgressBar* bar = update->progressBar();
  ASSERT_NE(bar, nullptr);
  auto* fill = Part<engine::UiSprite>(screen, UI_Update::kFillPath);
  ASSERT_NE(fill, nullptr);
  // The first frame adds 0.3 * 0.1 = 0.03, which makes the fill 0.03 * 668 = 20.04 wide.
  EXPECT_NEAR(bar->value(), 0.03f, 1e-5f);
  const float full = 668.0f;
  EXPECT_NEAR(fill->width(), 0.03f * full, 0.01f);

  // 0.3 a second: at 1 after 34 frames of 0.1 s, and to the store on the frame after.
  Frame(33);
  // 34 frames would add up to 1.02, so the exact 1 also shows that the value is held at its upper
  // end.
  EXPECT_EQ(bar->value(), 1.0f);
  EXPECT_FLOAT_EQ(fill->width(), full);
  EXPECT_EQ(online_->storeVisits, 0);
  Frame();
  EXPECT_EQ(online_->storeVisits, 1);
  // Twenty more frames with a full bar must not send the player to the store again.
  Frame(20);
  EXPECT_EQ(online_->storeVisits, 1);
}

TEST_F(ShellWindowsTest, AListButtonCarriesItsIdToWhoeverReadsThePress) {
  auto& widget = engine::Node::Create("Row", &ui_->node()).AddComponent<engine::UiSprite>();
  widget.SetSize({200, 200});
  widget.SetAnchor(engine::Vec2(0.5f, 0.5f));
  // The widget has to accept the pointer, or the tap on its centre would not reach the button.
  widget.SetReceivesPointer(true);
  auto& button = widget.node().AddComponent<engine::Button>();
  widget.node().AddComponent<ButtonHelper>().SetIndex(7);
  // Stays -1 if the callback does not run or finds no helper, which keeps that apart from a real
  // id.
  int seen = -1;
  button.onClick.Add([&] {
    // The helper must have noted the press before the click callbacks run, because the id is read
    // inside one.
    if (const ButtonHelper* helper = ButtonHelper::LastPressed()) seen = helper->id;
  });
  Frame();
  Tap(540, 960);
  EXPECT_EQ(seen, 7);
}

}  // namespace
}  // namespace game::testing
