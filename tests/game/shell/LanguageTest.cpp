// The device language, the allowed languages, the stored choice, the font of each language, and
// live labels following a switch.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiRoot.h"
#include "game/shell/GameManager.h"
#include "game/shell/Languages.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using game::GameFont;
using game::GameManager;
using game::Languages;
using LanguageTest = game::testing::ShellTest;

// The build supplies the fixture folder. Tests that check exact words load these tables, so a
// change to the game's own texts does not affect them.
const std::filesystem::path kFixtureTables = std::filesystem::path(CATTOWN_FIXTURES) / "lang";

// The map is captured by value because the getter outlives this call. A name that is not in the
// map reads as an empty string, the same as an unset variable.
void UseEnvironment(std::map<std::string, std::string> values) {
  engine::Application::SetEnvironmentGetter([values](const char* name) {
    const auto found = values.find(name);
    return found == values.end() ? std::string() : found->second;
  });
}

// Both "id" and "in" lead to table 10. A bare "zh" names neither script, so it falls back to 0
// like an unlisted language, and an index past the last table has an empty name.
TEST(Languages, DeviceLanguagesMapToTheirTablesAndTheRestToEnglish) {
  const std::map<std::string, int> cases = {
      {"en", 0},  {"ko", 1},  {"ja", 2},  {"zh-Hans", 3}, {"zh-Hant", 4}, {"nl", 5},
      {"fr", 6},  {"es", 7},  {"pt", 8},  {"ru", 9},      {"id", 10},     {"in", 10},
      {"it", 11}, {"th", 12}, {"vi", 13}, {"zh", 0},      {"de", 0},      {"", 0}};
  for (const auto& [code, index] : cases) {
    EXPECT_EQ(Languages::IndexForDeviceLanguage(code), index) << code;
  }
  EXPECT_EQ(Languages::TableName(3), "zh-Hans");
  EXPECT_EQ(Languages::TableName(14), "");
}

// A language can have a table and still not be offered: zh_TW, pt_BR and fr_FR all have one, yet
// start in English.
TEST_F(LanguageTest, TheFirstStartTakesTheDeviceLanguageWhenAllowedElseEnglish) {
  struct Case {
    std::map<std::string, std::string> environment;
    int index;
  };
  // The last two cases fix the order in which the variables count: LC_ML before LC_MESSAGES before
  // LANG. With LC_ALL at ja_JP, the Korean and Dutch settings below it are ignored and the index
  // is 2.
  const Case cases[] = {
      {{{"LANG", "ko_KR.UTF-8"}}, 1},
      {{{"LANG", "ja_JP.UTF-8"}}, 2},
      {{{"LANG", "nl_BE.UTF-8"}}, 5},
      {{{"LANG", "zh_CN.UTF-8"}}, 0},  // Simplified Chinese is not offered yet
      {{{"LANG", "zh_TW.UTF-8"}}, 0},
      {{{"LANG", "pt_BR.UTF-8"}}, 0},
      {{{"LANG", "fr_FR.UTF-8"}}, 0},
      {{{"LANG", "tlh_QO"}}, 0},
      {{}, 0},
      {{{"LC_ALL", "ja_JP.UTF-8"}, {"LC_MESSAGES", "ko_KR"}, {"LANG", "nl_NL"}}, 2},
      {{{"LC_MESSAGES", "ko_KR"}, {"LANG", "ja_JP"}}, 1},
  };
  for (const Case& c : cases) {
    UseEnvironment(c.environment);
    // The settings are emptied first, or the index stored by the previous case would win over the
    // environment. The fresh world then makes the manager go through its first start again.
    engine::PlayerPrefs::Instance().DeleteAll();
    world_.reset();
    world_.emplace();
    EXPECT_EQ(GameManager::Instance().languageIndex(), c.index)
        << (c.environment.empty() ? "" : c.environment.begin()->second);
    // The default of -1 tells a stored 0 from nothing stored, so the English cases also prove that
    // the choice was written.
    EXPECT_EQ(engine::PlayerPrefs::Instance().GetInt(GameManager::kLanguageSetting, -1), c.index);
  }
}

TEST_F(LanguageTest, AStoredChoiceStandsAtTheNextStartAndOnlyAllowedOnesCanBeChosen) {
  UseEnvironment({{"LANG", "ko_KR.UTF-8"}});
  // This has to be stored before the manager is asked for, because the language is settled when it
  // starts. Index 6 then beats the Korean environment although it could no longer be chosen.
  engine::PlayerPrefs::Instance().SetInt(GameManager::kLanguageSetting, 6);
  GameManager& manager = GameManager::Instance();
  EXPECT_EQ(manager.languageIndex(), 6) << "stored before the allowed list dropped it";
  ASSERT_TRUE(manager.LoadTextTables(kFixtureTables));
  EXPECT_EQ(engine::Localization::Instance().CurrentLanguage(), "fr");

  // A language that is not allowed is not simply ignored: the choice drops to 0, and 0 is what
  // gets stored and loaded.
  manager.SetLanguage(3);
  EXPECT_EQ(manager.languageIndex(), 0);
  EXPECT_EQ(engine::PlayerPrefs::Instance().GetInt(GameManager::kLanguageSetting), 0);
  EXPECT_EQ(engine::Localization::Instance().CurrentLanguage(), "en");
  manager.SetLanguage(1);
  EXPECT_EQ(engine::PlayerPrefs::Instance().GetInt(GameManager::kLanguageSetting), 1);
  // The list covers the four allowed indexes, some with a table but not offered, and -1 and 14
  // just outside the range.
  for (int index : {-1, 0, 1, 2, 3, 5, 6, 13, 14}) {
    const bool allowed = index == 0 || index == 1 || index == 2 || index == 5;
    EXPECT_EQ(GameManager::IsPossibleLanguage(index), allowed) << index;
  }
}

TEST_F(LanguageTest, EachLanguageHasItsFont) {
  // Indexes outside the table range, here -1 and 14, get the same font as English.
  const std::map<int, GameFont> fonts = {
      {-1, GameFont::Font1()}, {0, GameFont::Font1()}, {1, GameFont::Font1()},
      {2, GameFont::Font2()},  {3, GameFont::Font0()}, {4, GameFont::Font0()},
      {5, GameFont::Font1()},  {9, GameFont::Font0()}, {12, GameFont::Font0()},
      {13, GameFont::Font0()}, {14, GameFont::Font1()}};
  for (const auto& [index, font] : fonts)
    EXPECT_EQ(GameManager::GetTrueTypeFont(index), font) << index;
  // The default font is a different one from Font1, although Font1 is what English uses.
  EXPECT_TRUE(GameManager::IsDefaultFont(GameManager::GetDefaultFont()));
  EXPECT_FALSE(GameManager::IsDefaultFont(GameFont::Font1()));
}

TEST_F(LanguageTest, ASwitchRelabelsTheLabelsOnScreen) {
  UseEnvironment({{"LANG", "en_GB.UTF-8"}});
  GameManager& manager = GameManager::Instance();
  ASSERT_TRUE(manager.LoadTextTables(kFixtureTables));
  engine::Node& canvas = engine::Node::Create("canvas");
  canvas.AddComponent<engine::UiRoot>();
  engine::Node& node = engine::Node::Create("greeting", &canvas);
  node.transform().SetLocalPosition({540, 960, 0});
  engine::Label& label = node.AddComponent<engine::Label>();
  label.SetSize({800, 100});
  label.SetKey("hello");
  engine::DrawList2D drawn;
  // The label takes its text from its key when it is drawn, so each check on the text needs a
  // frame and a draw list first.
  auto frame = [&] {
    Frames(1);
    engine::UiSystem::BuildDrawList(drawn);
  };
  frame();
  EXPECT_EQ(label.text(), "Hello");

  manager.SetLanguage(1);
  // The key stays "hello" throughout; only the table behind it changes, so no one has to set the
  // label again.
  frame();
  EXPECT_EQ(label.text(), "안녕하세요");
  EXPECT_EQ(texts_.language, "ko") << "the Korean faces go first";
  // The text settings follow the switch at once, which is why this check needs no frame in
  // between.
  manager.SetLanguage(2);
  EXPECT_EQ(texts_.language, "ja");
  manager.SetLanguage(0);
  frame();
  EXPECT_EQ(label.text(), "Hello");
}

}  // namespace
