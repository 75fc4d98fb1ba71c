#include "game/shell/UIManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiSprite.h"
#include "game/ports/Ports.h"
#include "game/shell/BackKey.h"
#include "game/shell/CommonPopupManager.h"
#include "game/shell/InterfaceCamera.h"
#include "game/shell/SoundManager.h"
#include "game/shell/UIEffects.h"
#include "game/shell/WindowFactories.h"
#include "tests/game/shell/FakeWindows.h"
#include "tests/game/shell/OpenSoundBank.h"

namespace game::testing {
namespace {

// Notes the order in which the stage interface is hidden (true) and shown again (false).
class RecordingHud : public NullStageHud {
 public:
  void MainUIOff(bool off, bool /*hideFirst*/) override { calls.push_back(off); }
  // exchange returns the old state and clears it, so one call reports a closed dialog and the next
  // reports none.
  bool CloseBolu() override { return std::exchange(boluOpen, false); }
  std::vector<bool> calls;
  bool boluOpen = false;
};

// At the moment of the call it also notes whether the window is already open, which is how a test
// tells a hand-over before opening from one after it.
class RecordingEconomy : public NullEconomyScreens {
 public:
  void FoodSetTab(int tab) override {
    tabs.push_back(tab);
    openAtHandOver = UIManager::Instance().IsOpen(UIId::Food);
  }
  void ShopJump(int tab, int item) override {
    jumps.push_back({tab, item});
    openAtHandOver = UIManager::Instance().IsOpen(UIId::Shop);
  }
  std::vector<int> tabs;
  std::vector<std::pair<int, int>> jumps;
  bool openAtHandOver = false;
};

// storeReady is set by the test; InitStore only counts and does not make the store ready.
class RecordingOnline : public NullOnlineServices {
 public:
  void InitStore() override { ++inits; }
  bool IsStoreInitialized() override { return storeReady; }
  int inits = 0;
  bool storeReady = false;
};

class UIManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Starts from a new manager, so the registrations below are not mixed with windows of an
    // earlier test.
    UIManager::ResetInstance();
    RegisterFakeWindows();
    Ports::SetHud(hud);
    Ports::SetEconomy(economy);
    Ports::SetOnline(online);
    engine::Node& cameraNode = engine::Node::Create("camera");
    cameraNode.SetTag(engine::Camera::kMainCameraTag);
    cameraNode.AddComponent<engine::Camera>();
    // The main-layer and second-popup-layer windows no window of the table uses.
    RegisterFakeWindow(UIId::Reserved101, UILayer::Main);
    RegisterFakeWindow(UIId::Reserved998, UILayer::Popup2);
    // Registered up front because StartUI does not open a window the manager has not been given.
    for (UIId id : {UIId::Food, UIId::Build, UIId::Quest, UIId::HeartInfo, UIId::PopItem}) {
      RegisterFakeWindow(id);
    }
  }
  // Runs while the world member is still alive, before the fixture is destroyed.
  void TearDown() override {
    UIManager::ResetInstance();
    WindowFactories::Clear();
    Ports::Reset();
  }

  UIManager& ui() { return UIManager::Instance(); }
  float Blur() { return UIEffects::Instance().BlurStrength(); }
  void Run(double seconds) {
    // Rounds up to whole frames; the small margin keeps rounding from adding one. 0.5 s gives 4
    // frames.
    for (double t = 0; t < seconds - 1e-9; t += 0.125) world.Step(0.125);
  }
  bool BackdropShown() {
    // The backdrop may not have been made yet, and a null one counts as hidden.
    engine::Node* backdrop = UIEffects::Instance().BlackBackdrop();
    return backdrop && backdrop->activeSelf();
  }

  // "open 2", "close 2", "keep 2" (close keeping the stack), "back", "all".
  void Apply(const std::string& step) {
    std::istringstream in(step);
    std::string op;
    // "back" and "all" carry no number, so id stays 0 and those branches do not read it.
    int id = 0;
    in >> op >> id;
    const auto window = static_cast<UIId>(id);
    if (op == "open") {
      ui().StartUI(window);
    } else if (op == "close") {
      ui().CloseUI(window);
    } else if (op == "keep") {
      ui().CloseUI(window, true);
    } else if (op == "back") {
      // true stands for the back key; false is a tap on the town, which does not ask to quit.
      ui().BackAction(true);
    } else if (op == "all") {
      ui().CloseAll();
    }
  }

  std::vector<int> OpenIds() {
    std::vector<int> ids;
    for (UIId id : ui().openList()) ids.push_back(static_cast<int>(id));
    return ids;
  }
  // Lists the covered windows in the order the manager's stack holds them; {2, 10} means that 2
  // was covered before 10.
  std::vector<int> StackIds() {
    std::vector<int> ids;
    for (const auto& entry : ui().stack()) ids.push_back(static_cast<int>(entry.id));
    return ids;
  }

  engine::World world;
  // Shared with the ports, so the test can go on reading what was recorded.
  std::shared_ptr<RecordingHud> hud = std::make_shared<RecordingHud>();
  std::shared_ptr<RecordingEconomy> economy = std::make_shared<RecordingEconomy>();
  std::shared_ptr<RecordingOnline> online = std::make_shared<RecordingOnline>();
};

// Screens 2, 3 and 8 are of layer 11, popups 10 and 11 of layer 21.
TEST_F(UIManagerTest, OpenCloseAndBackAcrossLayersAndTheStack) {
  // An empty message list means the log is not compared, not that it has to be empty.
  struct Case {
    std::vector<std::string> steps;
    std::vector<int> open;
    std::vector<int> stack;
    std::vector<std::string> messages;
  };
  // With 2 open, opening 3 on the same layer closes 2 and puts it on the stack; closing 3 opens 2
  // again and sends it "resume". A popup on a higher layer leaves the screen below open, while
  // opening a screen closes the popups above it. Only the window covered on the same layer goes on
  // the stack: in "open 2, open 10, open 8" the popup is closed for good and 2 alone is kept.
  const std::vector<Case> cases = {
      {{"open 2", "open 3"}, {3}, {2}, {"2 open", "2 close", "3 open"}},
      {{"open 2", "open 3", "close 3"},
       {2},
       {},
       {"2 open", "2 close", "3 open", "3 close", "2 open", "2 resume"}},
      {{"open 2", "open 10", "close 10"}, {2}, {}, {"2 open", "10 open", "10 close"}},
      {{"open 2", "open 10", "open 8"},
       {8},
       {2},
       {"2 open", "10 open", "2 close", "10 close", "8 open"}},
      // Popup over popup: the covered popup comes back, then the screen under them.
      {{"open 2", "open 3", "open 10", "open 11"}, {3, 11}, {2, 10}, {}},
      {{"open 2", "open 3", "open 10", "open 11", "close 11"}, {3, 10}, {2}, {}},
      {{"open 2", "open 3", "open 10", "open 11", "close 11", "close 10"}, {3}, {2}, {}},
      {{"open 2", "open 3", "open 10", "open 11", "close 11", "close 10", "close 3"}, {2}, {}, {}},
      {{"open 2", "open 3", "all"}, {}, {}, {"2 open", "2 close", "3 open", "3 close"}},
      // Opening an open window again: one entry, its notification again, higher layers closed.
      {{"open 2", "open 10", "open 2"}, {2}, {}, {"2 open", "10 open", "10 close", "2 open"}},
      // Opened directly while on the stack, it comes back once more.
      {{"open 2", "open 3", "open 2"}, {2}, {2, 3}, {}},
      {{"open 2", "open 3", "open 2", "close 2"}, {3}, {2}, {}},
      {{"open 2", "open 3", "open 2", "close 2", "close 3"}, {2}, {}, {}},
      {{"open 2", "open 3", "open 2", "close 2", "close 3", "close 2"}, {}, {}, {}},
      // Its coverer closed without bringing it back: an unrelated screen never raises it.
      {{"open 2", "open 3", "keep 3", "open 8", "close 8"}, {}, {2}, {}},
      {{"open 2", "open 3", "back"}, {2}, {}, {}},
      {{"open 2", "open 3", "back", "back"}, {}, {}, {}},
      // A main-layer window is asked, not closed.
      {{"open 101", "back"}, {101}, {}, {"101 open", "101 back"}},
      // The back key with nothing open asks whether to quit, and does nothing else.
      {{"back"}, {999}, {}, {"999 open"}},
      {{"back", "back"}, {}, {}, {"999 open", "999 close"}},
  };
  for (const Case& c : cases) {
    // Empties the open list and the stack left by the case before. The log is cleared afterwards,
    // because closing writes messages too.
    ui().CloseAll();
    WindowLog().clear();
    std::string name;
    for (const std::string& step : c.steps) {
      Apply(step);
      name += step + "; ";
    }
    EXPECT_EQ(OpenIds(), c.open) << name;
    EXPECT_EQ(StackIds(), c.stack) << name;
    if (!c.messages.empty()) {
      EXPECT_EQ(WindowLog(), c.messages) << name;
    }
  }
}

// Each press deals with one thing, in the order popup, dialog, windows, quit question. All of them
// are set up at once, so a press that did two would show.
TEST_F(UIManagerTest, TheBackActionClosesThePopupAsNoThenTheDialogThenWindowsThenAsksToQuit) {
  int no = 0;
  ui().StartUI(UIId::Food);
  CommonPopupManager::Instance().StartPopup(PopupType::Question, "sure?", {}, [&] { ++no; });
  hud->boluOpen = true;

  EXPECT_TRUE(ui().BackAction(true));
  // The back key answers the question through its "no" action and does not just hide it.
  EXPECT_EQ(no, 1);
  EXPECT_TRUE(hud->boluOpen) << "one thing per back press";
  EXPECT_TRUE(ui().BackAction(true));
  EXPECT_FALSE(hud->boluOpen);
  EXPECT_TRUE(ui().IsOpen(UIId::Food));
  EXPECT_TRUE(ui().BackAction(true));
  EXPECT_EQ(ui().OpenCount(), 0);
  // The result tells whether anything was done, and here there was nothing to close.
  EXPECT_FALSE(ui().BackAction(false)) << "a tap on the town with nothing open does nothing";
  EXPECT_EQ(ui().OpenCount(), 0);
  EXPECT_TRUE(ui().BackAction(true));
  EXPECT_TRUE(ui().IsOpen(UIId::Quit));
}

TEST_F(UIManagerTest, TheFirstWindowBlursAndHidesTheStageInterfaceAndTheLastUndoesIt) {
  EXPECT_EQ(ui().StartUI(UIId::Shop), nullptr) << "not registered";
  EXPECT_FALSE(ui().CloseUI(UIId::Shop));
  EXPECT_FALSE(ui().CloseUI(UIId::Food)) << "not open";
  // The refused calls above must not have hidden or shown the stage interface.
  EXPECT_TRUE(hud->calls.empty());

  engine::NullAudioBackend& speaker = engine::AudioDevice::UseNull();
  const std::string openSound = testing::UseOpenSoundBank();
  ui().StartUI(UIId::Food);
  ASSERT_EQ(speaker.played().size(), 1u);
  EXPECT_EQ(speaker.played()[0].clip, openSound) << "the window-open sound";
  // Takes the bank away once the sound is checked, so the windows opened below are silent.
  SoundManager::ClearBank();
  Run(0.5);
  EXPECT_FLOAT_EQ(Blur(), 1.0f);
  ui().StartUI(UIId::Build);
  // Going from one screen to another, the covered screen closes as the last open window (false)
  // and the new one then opens as the first (true).
  EXPECT_EQ(hud->calls, (std::vector<bool>{true, false, true}))
      << "the covered screen closed last, and the new one opened first";
  // Keeping the stack means the covered food screen does not return, so no window is left and the
  // blur fades out.
  ui().CloseUI(UIId::Build, true);
  EXPECT_EQ(hud->calls.back(), false);
  Run(0.25);
  EXPECT_FLOAT_EQ(Blur(), 0.0f);

  RegisterFakeWindow(UIId::Tracking);
  ui().StartUI(UIId::Tracking);
  Run(0.5);
  EXPECT_FLOAT_EQ(Blur(), 0.0f) << "photo mode keeps the town sharp";
}

TEST_F(UIManagerTest, TheBlackBackdropStaysWhileAnOpenPopupStillNeedsIt) {
  // Registered again to get hold of the node, so the test can put a panel on it and watch its
  // alpha.
  engine::Node* screen = RegisterFakeWindow(UIId::Quest);
  auto& panel = screen->AddComponent<engine::Panel>();
  ui().StartUI(UIId::Quest);
  EXPECT_FALSE(BackdropShown());
  ui().StartUI(UIId::HeartInfo);
  EXPECT_TRUE(BackdropShown());
  // An arbitrary alpha below 1, set by hand so that the return to full after closing a popup is
  // visible.
  panel.SetAlpha(0.3f);
  ui().StartUI(UIId::Reserved998);  // a higher popup layer leaves the first popup open
  ASSERT_TRUE(ui().IsOpen(UIId::HeartInfo));
  ui().CloseUI(UIId::Reserved998);
  // Closing one popup must not take away the backdrop while another still needs it; only closing
  // the last one hides it.
  EXPECT_TRUE(BackdropShown()) << "popup 10 is still open in front of the screen";
  EXPECT_FLOAT_EQ(panel.alpha(), 1.0f);
  ui().CloseUI(UIId::HeartInfo);
  EXPECT_FALSE(BackdropShown());
}

TEST_F(UIManagerTest, OpenersMakeTheirWindowOnceAndHandOverBeforeOrAfterOpening) {
  int made = 0;
  // Counts how often the window is built. The second opening has to reuse the registered window,
  // so the count stays at 1.
  WindowFactories::Register(UIId::Gacha, [&](engine::Node* parent) {
    ++made;
    return MakeFakeWindow(UIId::Gacha, parent);
  });
  ui().OpenGacha();
  ui().CloseUI(UIId::Gacha);
  ui().OpenGacha();
  EXPECT_EQ(made, 1);
  const UIData* gacha = ui().Find(UIId::Gacha);
  ASSERT_NE(gacha, nullptr);
  EXPECT_EQ(gacha->layer, UILayer::Screen);
  EXPECT_TRUE(gacha->isOpen);

  ui().OpenRecipe(-1);
  EXPECT_TRUE(economy->tabs.empty()) << "-1 keeps the tab the window had";
  ui().CloseUI(UIId::Food);
  ui().OpenRecipe(2);
  EXPECT_EQ(economy->tabs, std::vector<int>{2});
  // Setting the tab first lets the window open on the right page.
  EXPECT_FALSE(economy->openAtHandOver) << "the tab is set before the window opens";

  ui().OpenShop(1, 4);
  EXPECT_FALSE(ui().IsOpen(UIId::Shop)) << "the store is not ready";
  // With the store not ready, the opener starts its initialisation and shows a message in place of
  // the shop. No jump is passed on, so the caller has to ask again later.
  EXPECT_EQ(online->inits, 1);
  EXPECT_EQ(CommonPopupManager::Instance().CurrentKind(), PopupType::Message);
  online->storeReady = true;
  ui().OpenShop(1, 4);
  EXPECT_EQ(economy->jumps, (std::vector<std::pair<int, int>>{{1, 4}}));
  // The opposite order to the recipe tab: the jump is handed over to a shop that is already open.
  EXPECT_TRUE(economy->openAtHandOver) << "the shop jumps once it is open";

  ui().OpenEvent(5);
  EXPECT_FALSE(ui().IsOpen(UIId::EventBeginner));
  ui().OpenSkillInfo(nullptr);
  EXPECT_FALSE(ui().IsOpen(UIId::SkillInfo)) << "no button was pressed";
}

// Keeps what the skill window is given, leaving out the unit. The defaulted comparison lets whole
// lists be compared at once.
class RecordingCats : public NullCatScreens {
 public:
  void SkillInfoSetSkill(CatUnit* /*unit*/, int abilityId, int level, bool greyed) override {
    skills.push_back({abilityId, level, greyed});
  }
  struct Skill {
    int id, level;
    bool greyed;
    bool operator==(const Skill&) const = default;
  };
  std::vector<Skill> skills;
};

// The opener takes its data from the pressed button: the id from the reader, the greyed state from
// the greyscale frame, and level 3 from the end of the sprite name "skill_level_3".
TEST_F(UIManagerTest, TheSkillOpenerReadsTheAbilityFromTheButtonPressedLast) {
  auto cats = std::make_shared<RecordingCats>();
  Ports::SetCats(cats);
  UIManager::SetButtonIdReader([](const engine::Node&) { return 7; });
  engine::Node& node = engine::Node::Create("ability");
  node.AddComponent<engine::UiSprite>();
  auto& button = node.AddComponent<engine::Button>();
  engine::Node::Create("frame", &node).AddComponent<engine::UiSprite>().SetGreyscale(true);
  engine::Sprite level;
  level.name = "skill_level_3";
  engine::Node::Create("level", &node).AddComponent<engine::UiSprite>().SetSprite(&level);
  world.Step(0.02);
  // Makes this the button pressed last. Without a press the opener opens nothing.
  button.OnPointerDown({});
  ui().OpenSkillInfo(nullptr);
  EXPECT_TRUE(ui().IsOpen(UIId::SkillInfo));
  const std::vector<RecordingCats::Skill> expected = {{7, 3, true}};
  EXPECT_EQ(cats->skills, expected);
  // The reader is static and would otherwise still return 7 in later tests.
  UIManager::SetButtonIdReader({});
}

TEST_F(UIManagerTest, AWindowWithNoFactoryLogsOnceAndOpensNothing) {
  // Drops the factories the fixture registered, so the mail opener has nothing to build its window
  // with.
  WindowFactories::Clear();
  engine::LogCapture log;
  ui().OpenMail();
  ui().OpenMail();
  int lines = 0;
  // Adds 1 for a line that contains "51" and 0 for any other. Two attempts must give one line, so
  // a repeated tap does not flood the log.
  for (const std::string& line : log.Lines()) lines += line.find("51") != std::string::npos;
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(ui().OpenCount(), 0);
  EXPECT_EQ(ui().Find(UIId::Mail), nullptr);
}

TEST_F(UIManagerTest, ReleasingEscapeOverTheTownAsksToQuitAndAgainClosesTheQuestion) {
  // A separate input object, handed to the key component, so the key events here do not pass
  // through the shared one.
  engine::Input input;
  engine::Node::Create("keys").AddComponent<BackKey>().SetInput(&input);
  // A full press and release over two frames. Both are needed, since the action comes on the
  // release.
  auto tap = [&] {
    input.Push({engine::InputEvent::Kind::KeyDown, 0, {}, engine::Key::Escape});
    input.BeginFrame();
    world.Step(0.02);
    input.Push({engine::InputEvent::Kind::KeyUp, 0, {}, engine::Key::Escape});
    input.BeginFrame();
    world.Step(0.02);
  };
  input.Push({engine::InputEvent::Kind::KeyDown, 0, {}, engine::Key::Escape});
  input.BeginFrame();
  world.Step(0.02);
  EXPECT_EQ(ui().OpenCount(), 0) << "the press alone does nothing";
  input.Push({engine::InputEvent::Kind::KeyUp, 0, {}, engine::Key::Escape});
  input.BeginFrame();
  world.Step(0.02);
  EXPECT_EQ(OpenIds(), std::vector<int>{999});
  // A new frame without events ends the release; if it still counted, the quit question would be
  // closed again here.
  input.BeginFrame();
  world.Step(0.02);
  EXPECT_EQ(OpenIds(), std::vector<int>{999}) << "one release, one action";

  // A press and release made while input is off must be lost, not saved up: after input returns,
  // it takes a new tap to close the question.
  InterfaceCamera::DisableInput(true);
  tap();
  EXPECT_EQ(OpenIds(), std::vector<int>{999}) << "ignored while input is off";
  InterfaceCamera::DisableInput(false);
  tap();
  EXPECT_TRUE(OpenIds().empty()) << "the back key closes the question again";
}

}  // namespace
}  // namespace game::testing
