/*
 * Checks the application-wide settings: language, data folder, opening links and frame rate. They
 * are reached through static calls, so the fixture resets them before and after each test.
 * Environment variables come from a map in the fixture instead of the real process, which lets a
 * test set them one by one. Folders are made below a temporary root that is removed at the end.
 */
#include "engine/app/Application.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;
using engine::Application;

class ApplicationTest : public testing::Test {
 protected:
  void SetUp() override {
    Application::Reset();
    // The getter captures this fixture and must not be called after it is gone. A missing variable
    // comes back as an empty string, so the caller cannot tell unset from empty.
    Application::SetEnvironmentGetter([this](const char* name) {
      const auto found = environment_.find(name);
      return found == environment_.end() ? std::string() : found->second;
    });
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    // Test name and process id keep parallel runs out of each other's folders. The root is only
    // cleared here, not created.
    root_ = fs::path(testing::TempDir()) /
            ("app-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
    fs::remove_all(root_);
  }
  void TearDown() override {
    Application::Reset();
    fs::remove_all(root_);
  }

  std::map<std::string, std::string> environment_;
  fs::path root_;
};

TEST_F(ApplicationTest, MapsLocaleTextsToLanguageCodes) {
  // The language is the part before the region, encoding or modifier, in lower case. For Chinese
  // the region picks the script: TW, HK and MO are traditional, CN and SG simplified, and a bare
  // zh stays as it is. Texts with no usable language fall back to en.
  const std::map<std::string, std::string> cases = {
      {"ko_KR.UTF-8", "ko"},
      {"ja_JP.eucJP", "ja"},
      {"en_US", "en"},
      {"PT_br", "pt"},
      {"de_DE@euro", "de"},
      {"nl", "nl"},
      {"zh_TW", "zh-Hant"},
      {"zh_HK.UTF-8", "zh-Hant"},
      {"zh_MO", "zh-Hant"},
      {"zh-Hant", "zh-Hant"},
      {"zh_CN", "zh-Hans"},
      {"zh_SG.GB2312", "zh-Hans"},
      {"zh", "zh"},
      {"C", "en"},
      {"C.UTF-8", "en"},
      {"POSIX", "en"},
      {"", "en"},
      {"x", "en"},
      {"12_34", "en"},
  };
  for (const auto& [locale, language] : cases) {
    EXPECT_EQ(Application::LanguageFromLocale(locale), language) << "locale \"" << locale << "\"";
  }
}

TEST_F(ApplicationTest, SystemLanguageReadsLcAllThenLcMessagesThenLang) {
  EXPECT_EQ(Application::SystemLanguage(), "en");
  // Variables are added from the weakest to the strongest and stay set, so each new answer shows
  // that the later one outranks those before it.
  environment_["LANG"] = "fr_FR.UTF-8";
  EXPECT_EQ(Application::SystemLanguage(), "fr");
  environment_["LC_MESSAGES"] = "ko_KR.UTF-8";
  EXPECT_EQ(Application::SystemLanguage(), "ko");
  environment_["LC_ALL"] = "zh_TW.UTF-8";
  EXPECT_EQ(Application::SystemLanguage(), "zh-Hant");
  environment_["LC_ALL"] = "";  // empty counts as unset
  EXPECT_EQ(Application::SystemLanguage(), "ko");
}

TEST_F(ApplicationTest, DataFolderPrefersTheProgramsChoiceThenXdgThenHome) {
  environment_["HOME"] = (root_ / "home").string();
  EXPECT_EQ(Application::DataFolder(), root_ / "home" / ".local" / "share" / "cattown");

  environment_["XDG_DATA_HOME"] = "relative/data";  // not absolute: ignored
  EXPECT_EQ(Application::DataFolder(), root_ / "home" / ".local" / "share" / "cattown");

  environment_["XDG_DATA_HOME"] = (root_ / "xdg").string();
  EXPECT_EQ(Application::DataFolder(), root_ / "xdg" / "cattown");

  // A folder chosen by the program is used as given, with no "cattown" added below it.
  Application::SetDataFolder(root_ / "chosen");
  const fs::path folder = Application::DataFolder();
  EXPECT_EQ(folder, root_ / "chosen");
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_TRUE(fs::is_directory(root_ / "xdg" / "cattown"));  // each was made when first used
}

TEST_F(ApplicationTest, OpenUrlAcceptsOnlyWebAndMailLinks) {
  // In headless mode an accepted link is recorded in OpenedUrls instead of being handed to the
  // desktop.
  Application::SetHeadless(true);
  engine::LogCapture capture;
  // The scheme is compared without regard to case, and the link is kept as written.
  for (const std::string url : {"https://example.org/help", "HTTP://example.org",
                                "mailto:help@example.org?subject=Code%20ABC"}) {
    EXPECT_TRUE(Application::OpenURL(url)) << url;
  }
  // Covers other schemes, a text that looks like a command line option, a link without a scheme,
  // an empty text and an empty scheme.
  for (const std::string url :
       {"file:///etc/passwd", "javascript:alert(1)", "--help", "example.org", "", ":http"}) {
    EXPECT_FALSE(Application::OpenURL(url)) << url;
  }
  // The list holds the three accepted links alone, so a refused one leaves no record.
  EXPECT_EQ(Application::OpenedUrls(),
            (std::vector<std::string>{"https://example.org/help", "HTTP://example.org",
                                      "mailto:help@example.org?subject=Code%20ABC"}));
  EXPECT_TRUE(capture.Contains("Refused to open \"file:///etc/passwd\""));

  // Refused before anything is started on the desktop too.
  Application::SetHeadless(false);
  // Only a link that is refused may be tried here, since an accepted one would start a real
  // program.
  EXPECT_FALSE(Application::OpenURL("ftp://example.org"));
}

TEST_F(ApplicationTest, FrameRateBelowOneRestoresTheDefault) {
  EXPECT_EQ(Application::TargetFrameRate(), 60);
  Application::SetTargetFrameRate(30);
  EXPECT_EQ(Application::TargetFrameRate(), 30);
  Application::SetTargetFrameRate(0);
  EXPECT_EQ(Application::TargetFrameRate(), 60);
}

}  // namespace
