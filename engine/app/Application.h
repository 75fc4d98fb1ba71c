#pragma once
// Process-wide application services: quit, opening a URL, version and identifier, the device
// language, the data folder, frame rate and keep-awake. Main thread only, except the quit flag.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Application {
 public:
  // Reads one environment variable; an empty text means unset.
  using EnvironmentGetter = std::function<std::string(const char* name)>;

  // Back to the state of a fresh process (tests).
  static void Reset();

  static void Quit();
  static bool IsQuitRequested();

  // Opens an http, https or mailto URL in the desktop's opener without waiting for it; headless,
  // only records it. Any other scheme is refused. Returns whether the URL was accepted.
  static bool OpenURL(const std::string& url);
  static const std::vector<std::string>& OpenedUrls();
  // Opens a local file in the desktop's opener, the path handed over as one argument without a
  // shell, without waiting; headless, only records it. False for a file that is not there.
  static bool OpenFile(const std::filesystem::path& path);
  static const std::vector<std::filesystem::path>& OpenedFiles();

  static const std::string& Version();
  static void SetVersion(std::string version);
  static const std::string& Identifier();
  static void SetIdentifier(std::string identifier);

  // Lower-case language code of the device ("en", "ko"); Chinese as "zh-Hans", "zh-Hant" or, with
  // neither script nor territory, "zh".
  static std::string SystemLanguage();
  // Maps one locale text ("ko_KR.UTF-8") the way SystemLanguage does.
  static std::string LanguageFromLocale(const std::string& locale);

  // The folder set by the program, else $XDG_DATA_HOME/cattown, else ~/.local/share/cattown;
  // created on first use.
  static std::filesystem::path DataFolder();
  static void SetDataFolder(const std::filesystem::path& folder);

  static int TargetFrameRate();
  // Rates below 1 restore the default of 60: the main loop divides by it.
  static void SetTargetFrameRate(int framesPerSecond);

  // The desktop program keeps the screen saver off while set.
  static bool KeepAwake();
  static void SetKeepAwake(bool keepAwake);

  static bool IsHeadless();
  static void SetHeadless(bool headless);

  // One environment variable through the getter; empty when unset.
  static std::string Environment(const char* name);
  // nullptr restores the process environment.
  static void SetEnvironmentGetter(EnvironmentGetter getter);
};

}  // namespace engine
