// The settings window: volumes kept and applied, the language list, the account tab and its
// cloud and mail buttons.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiRoot.h"
#include "game/data/DataManager.h"
#include "game/shell/ButtonHelper.h"
#include "game/shell/GameManager.h"
#include "game/shell/ShellWindows.h"
#include "game/shell/SoundManager.h"
#include "game/shell/UIManager.h"
#include "game/shell/UI_Option.h"
#include "game/shell/VolumeSettings.h"
#include "game/shell/WindowFactories.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using game::UI_Option;
using game::VolumeSettings;

// A missing slider reads as -1, which no volume can equal, so the check fails with a message
// instead of crashing.
float ValueOf(const engine::Slider* slider) { return slider ? slider->value() : -1.0f; }
void Move(engine::Slider* slider, float value) {
  if (slider) slider->SetValue(value);
}
// A path that leads to no node counts as inactive.
bool ActiveAt(const engine::Node& root, std::string_view path) {
  const engine::Node* node = root.Find(path);
  return node && node->activeSelf();
}
// The text as the label would draw it now.
std::string LabelText(const engine::Node* node) {
  auto* label = node ? node->GetComponent<engine::Label>() : nullptr;
  if (!label) return "<no label>";
  // The size itself is not wanted: measuring the label brings its text up to date with its key and
  // the current language.
  label->printedSize();
  return label->text();
}

class OptionWindowTest : public game::testing::ShellTest {
 protected:
  // The null audio device keeps the tests silent and independent of the hardware. The listener
  // volume is global, so it is put back to 1 in case an earlier test moved it, and the canvas is
  // made before the window manager is started afresh.
  void SetUp() override {
    ShellTest::SetUp();
    engine::AudioDevice::UseNull();
    engine::AudioListener::SetVolume(1);
    ASSERT_TRUE(game::GameManager::Instance().LoadTextTables(CATTOWN_ASSETS "/lang"));
    game::GameManager::Instance().SetLanguage(0);
    engine::Node::Create("UI Root").AddComponent<engine::UiRoot>();
    game::UIManager::ResetInstance();
  }
  // The windows, their factories and the audio go first, while the world they live in still
  // exists; the base class ends last.
  void TearDown() override {
    game::UIManager::ResetInstance();
    game::WindowFactories::Clear();
    engine::AudioListener::SetVolume(1);
    engine::AudioDevice::Close();
    ShellTest::TearDown();
  }
  // The factories must be registered before the window is opened. A failure throws because the
  // ASSERT macros can only be used in functions returning void, and this one returns a reference.
  // The reference is good only as long as the window's node lives.
  UI_Option& Open() {
    game::UIManager& windows = game::UIManager::Instance();
    game::ShellWindows::RegisterWindows();
    windows.OpenOption();
    engine::Transform* root = windows.GetUIRoot(game::UIId::Option);
    auto* window = root ? root->node().GetComponent<UI_Option>() : nullptr;
    if (!window) throw std::runtime_error("no settings window");
    return *window;
  }
  std::string TextAt(UI_Option& window, std::string_view path) {
    return LabelText(window.node().Find(path));
  }
};

TEST_F(OptionWindowTest, SlidersStartFullAreKeptAndApplied) {
  game::SoundManager& sounds = game::SoundManager::Instance();
  UI_Option& window = Open();
  for (engine::Slider* slider :
       {window.musicSlider(), window.effectsSlider(), window.interfaceSlider()}) {
    EXPECT_FLOAT_EQ(ValueOf(slider), 1.0f) << "a fresh installation plays at full volume";
  }
  // Three different values are used so that a slider wired to the wrong key would show.
  Move(window.musicSlider(), 0.3f);
  Move(window.effectsSlider(), 0.4f);
  Move(window.interfaceSlider(), 0.25f);
  EXPECT_FLOAT_EQ(VolumeSettings::Get(VolumeSettings::kMusicKey), 0.3f);
  EXPECT_FLOAT_EQ(VolumeSettings::Get(VolumeSettings::kEffectsKey), 0.4f);
  EXPECT_FLOAT_EQ(VolumeSettings::Get(VolumeSettings::kInterfaceKey), 0.25f);
  // The effects slider sets the volume of the listener and the interface slider that of the sound
  // manager, so 0.4 and 0.25 must arrive in separate places.
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.4f);
  EXPECT_FLOAT_EQ(sounds.Volume(), 0.25f);

  game::UIManager::Instance().CloseUI(game::UIId::Option);
  // The sliders of the reopened window have to show the stored values, not the full volume of a
  // first start.
  UI_Option& again = Open();
  EXPECT_FLOAT_EQ(ValueOf(again.musicSlider()), 0.3f) << "closing keeps the settings";
  EXPECT_FLOAT_EQ(ValueOf(again.interfaceSlider()), 0.25f);
}

TEST_F(OptionWindowTest, LanguageListOffersTheAllowedLanguagesAndRelabelsTheWindow) {
  UI_Option& window = Open();
  const engine::Node* list = window.languageList();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->ChildCount(), 4u);
  // The buttons fill two columns at x = -170 and 170, with rows 100 apart, in the order of the
  // allowed indexes. The fourth button, i = 3, stands in column 1 of row 1, at (170, -100), and
  // carries language 5, not 3.
  const std::vector<std::pair<int, engine::Vec3>> expected{
      {0, {-170, 0, 0}}, {1, {170, 0, 0}}, {2, {-170, -100, 0}}, {5, {170, -100, 0}}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const engine::Node* button = list->GetChild(i);
    ASSERT_NE(button, nullptr);
    const auto* helper = button->GetComponent<game::ButtonHelper>();
    EXPECT_EQ(helper ? helper->id : -1, expected[i].first);
    EXPECT_EQ(button->transform().localPosition(), expected[i].second);
    // A language is listed under its own name, whatever the current language is.
    if (i == 3) {
      EXPECT_EQ(LabelText(button->GetChild(0)), "Nederlands");
    }
  }
  Frames(1);
  EXPECT_EQ(TextAt(window, "TabSound/Label"), "Sound");

  window.SetLanguage(0);
  EXPECT_TRUE(window.node().activeSelf()) << "the current language changes nothing";

  // A real change hides the window at once and brings it back within two frames, so the labels are
  // read only after those frames.
  window.SetLanguage(5);
  EXPECT_EQ(game::GameManager::Instance().languageIndex(), 5);
  EXPECT_FALSE(window.node().activeSelf());
  Frames(2);
  EXPECT_TRUE(window.node().activeSelf());
  EXPECT_EQ(TextAt(window, "TabSound/Label"), "Geluid");
  EXPECT_EQ(TextAt(window, "TabAccount/Label"), "Mijn account");
}

TEST_F(OptionWindowTest, AccountTabShowsTheCodeAndReachesTheCloudAndTheMail) {
  game::DataManager::Instance().LoadGameData();
  // The code is read from the loaded game data before the window opens, to compare it with what
  // the tab displays.
  const std::string code = game::DataManager::Instance().GetUserId();
  UI_Option& window = Open();
  window.OnTab(UI_Option::kAccountTab);
  EXPECT_FALSE(ActiveAt(window.node(), "SoundPanel"));
  EXPECT_TRUE(ActiveAt(window.node(), "AccountPanel"));
  EXPECT_EQ(TextAt(window, "AccountPanel/Code"), code) << "shown without any sign-in";

  // Reading from the cloud only sends a request here. The platform has not answered, so the read
  // must not count as complete.
  window.ReadGame();
  EXPECT_EQ(platform_->openRequests(), 1);
  EXPECT_FALSE(game::GameManager::Instance().CloudReadComplete());
  window.SendSupportMail();
  ASSERT_EQ(engine::Application::OpenedUrls().size(), 1u);
  // Searching backwards from position 0 can only match at the very start, so a result of 0 means
  // that the address begins with "mailto:".
  EXPECT_EQ(engine::Application::OpenedUrls()[0].rfind("mailto:", 0), 0u);
}

}  // namespace
