/*
 * Keeps the program's settings in one State object that the static methods reach through
 * TheState(). Links and files to open are checked first, then either recorded in a list, when
 * headless, or handed to xdg-open in a child process. The language and the data folder are worked
 * out from environment variables read through a replaceable getter, so a caller can supply its own
 * values. Nothing here takes a lock; only the quit flag is atomic.
 */
#include "engine/app/Application.h"

#include "engine/core/Log.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>

extern char** environ;

namespace engine {
namespace {

constexpr int kDefaultFrameRate = 60;
constexpr const char* kFolderName = "cattown";

// getenv returns null for an unset variable, and a std::string must not be built from null. Unset
// and empty therefore look the same to callers.
std::string ReadProcessEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

struct State {
  // Atomic so that another thread may ask to quit; the other fields have no such protection.
  std::atomic<bool> quitRequested{false};
  std::vector<std::string> openedUrls;
  std::vector<std::filesystem::path> openedFiles;
  std::string version;
  std::string identifier;
  std::filesystem::path dataFolderOverride;
  // The last folder DataFolder managed to create, which lets later calls skip the file system.
  std::filesystem::path createdDataFolder;
  int targetFrameRate = kDefaultFrameRate;
  bool keepAwake = false;
  bool headless = false;
  Application::EnvironmentGetter environment = ReadProcessEnvironment;
};

State& TheState() {
  static State state;
  return state;
}

std::string Lower(std::string text) {
  // tolower is undefined for negative values other than EOF, so each byte goes in as an unsigned
  // char.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The scheme of a URL (lower case), or empty when the text does not start with one.
std::string SchemeOf(const std::string& url) {
  const auto colon = url.find(':');
  if (colon == std::string::npos || colon == 0) return {};
  if (!std::isalpha(static_cast<unsigned char>(url[0]))) return {};
  for (std::size_t i = 1; i < colon; ++i) {
    const auto c = static_cast<unsigned char>(url[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return {};
  }
  return Lower(url.substr(0, colon));
}

bool LaunchOpener(const std::string& url) {
  std::string program = "xdg-open";
  std::string argument = url;
  // argv needs writable strings and a closing null pointer; the two local strings own the
  // characters for the length of the spawn call.
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number itself, which is why errno is not read. Success means
  // only that the opener was started, not that it could show anything.
  const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    LogError("Could not open ", url, ": starting ", program,
             " failed: ", std::generic_category().message(error));
    return false;
  }
  // Reaped in the background so the opener never lingers as a zombie and the caller never waits.
  std::thread([pid] {
    int status = 0;
    // A signal can interrupt the wait, so EINTR tries again; any other result ends the thread.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

// Without HOME the current folder is used, or "." when even that cannot be determined.
std::filesystem::path HomeFolder(const State& state) {
  std::string home = state.environment("HOME");
  if (home.empty()) {
    LogWarning("HOME is not set; keeping the data in the current folder");
    std::error_code error;
    auto here = std::filesystem::current_path(error);
    return error ? std::filesystem::path(".") : here;
  }
  return home;
}

std::filesystem::path ResolveDataFolder(const State& state) {
  if (!state.dataFolderOverride.empty()) return state.dataFolderOverride;
  // Relative values are invalid by the XDG rules and are ignored.
  const std::filesystem::path xdg = state.environment("XDG_DATA_HOME");
  if (!xdg.empty() && xdg.is_absolute()) return xdg / kFolderName;
  return HomeFolder(state) / ".local" / "share" / kFolderName;
}

}  // namespace

void Application::Reset() {
  // Fields are put back one by one, since the atomic flag rules out assigning a new State. A field
  // added to State has to be added here as well.
  State& state = TheState();
  state.quitRequested = false;
  state.openedUrls.clear();
  state.openedFiles.clear();
  state.version.clear();
  state.identifier.clear();
  state.dataFolderOverride.clear();
  state.createdDataFolder.clear();
  state.targetFrameRate = kDefaultFrameRate;
  state.keepAwake = false;
  state.headless = false;
  state.environment = ReadProcessEnvironment;
}

void Application::Quit() { TheState().quitRequested = true; }

bool Application::IsQuitRequested() { return TheState().quitRequested; }

bool Application::OpenURL(const std::string& url) {
  const std::string scheme = SchemeOf(url);
  // Tested before the headless branch, so a refused link is not recorded either. Text without a
  // scheme gives an empty one and is refused too.
  if (scheme != "http" && scheme != "https" && scheme != "mailto") {
    LogWarning("Refused to open \"", url, "\": only http, https and mailto links are opened");
    return false;
  }
  State& state = TheState();
  if (state.headless) {
    state.openedUrls.push_back(url);
    return true;
  }
  return LaunchOpener(url);
}

const std::vector<std::string>& Application::OpenedUrls() { return TheState().openedUrls; }

bool Application::OpenFile(const std::filesystem::path& path) {
  std::error_code error;
  // Folders fail this test as well as missing paths; a symbolic link is judged by its target.
  if (!std::filesystem::is_regular_file(path, error)) {
    LogWarning("Refused to open \"", path.string(), "\": no such file");
    return false;
  }
  State& state = TheState();
  if (state.headless) {
    state.openedFiles.push_back(path);
    return true;
  }
  return LaunchOpener(path.string());
}

const std::vector<std::filesystem::path>& Application::OpenedFiles() {
  return TheState().openedFiles;
}

const std::string& Application::Version() { return TheState().version; }

void Application::SetVersion(std::string version) { TheState().version = std::move(version); }

const std::string& Application::Identifier() { return TheState().identifier; }

void Application::SetIdentifier(std::string identifier) {
  TheState().identifier = std::move(identifier);
}

std::string Application::SystemLanguage() {
  const State& state = TheState();
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    std::string value = state.environment(name);
    // The first variable with a value decides, even if that value maps to the fallback: LC_ALL=C
    // with LANG=ko_KR gives "en".
    if (!value.empty()) return LanguageFromLocale(value);
  }
  return "en";
}

std::string Application::LanguageFromLocale(const std::string& locale) {
  // language[_territory][.codeset][@modifier]; a dash is accepted in place of the underscore.
  const std::string name = locale.substr(0, locale.find_first_of(".@"));
  // "pt_BR.UTF-8" has been cut to "pt_BR" above, and splits into language "pt" and rest "br". With
  // no separator, substr up to npos takes the whole name.
  const auto separator = name.find_first_of("_-");
  const std::string language = Lower(name.substr(0, separator));
  const std::string rest =
      separator == std::string::npos ? std::string() : Lower(name.substr(separator + 1));

  const bool letters = std::all_of(language.begin(), language.end(),
                                   [](unsigned char c) { return std::isalpha(c) != 0; });
  // A code of two or three letters is passed on whether or not it is a real language. An empty
  // name passes the letters test and is caught by its length.
  if (language.size() < 2 || language.size() > 3 || !letters) return "en";  // also C and POSIX
  if (language == "zh") {
    // Territory or script, in either order: "zh_TW", "zh-Hant", "zh-Hant-HK".
    for (std::size_t start = 0; start < rest.size();) {
      // npos is capped so that the last part ends with the text. For "zh_Latn_TW" rest is
      // "latn_tw": "latn" matches nothing, start moves to 5, and "tw" gives "zh-Hant".
      const auto end = std::min(rest.find_first_of("_-", start), rest.size());
      const std::string part = rest.substr(start, end - start);
      // The first known part decides, so "zh-Hans-HK" is "zh-Hans" although "hk" alone would give
      // "zh-Hant".
      if (part == "tw" || part == "hk" || part == "mo" || part == "hant") return "zh-Hant";
      if (part == "cn" || part == "sg" || part == "hans") return "zh-Hans";
      start = end + 1;
    }
    return "zh";  // no script or territory: the game can't tell which Chinese is meant
  }
  return language;
}

std::filesystem::path Application::DataFolder() {
  State& state = TheState();
  std::filesystem::path folder = ResolveDataFolder(state);
  // The path is compared rather than a flag, so a new override or environment value gets its
  // folder created on the next call. A failure is not remembered: each call tries again, logs
  // again if it fails, and still returns the path.
  if (folder != state.createdDataFolder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
      LogError("Cannot create the data folder ", folder, ": ", error.message(),
               "; settings and saves will not be kept");
    } else {
      state.createdDataFolder = folder;
    }
  }
  return folder;
}

void Application::SetDataFolder(const std::filesystem::path& folder) {
  State& state = TheState();
  std::error_code error;
  // Made absolute now so a later change of working folder does not move the data.
  auto absolute = folder.empty() ? folder : std::filesystem::absolute(folder, error);
  // An empty folder removes the override. A path that cannot be made absolute is stored as given.
  state.dataFolderOverride = error ? folder : absolute;
}

int Application::TargetFrameRate() { return TheState().targetFrameRate; }

void Application::SetTargetFrameRate(int framesPerSecond) {
  TheState().targetFrameRate = framesPerSecond >= 1 ? framesPerSecond : kDefaultFrameRate;
}

bool Application::KeepAwake() { return TheState().keepAwake; }

void Application::SetKeepAwake(bool keepAwake) { TheState().keepAwake = keepAwake; }

bool Application::IsHeadless() { return TheState().headless; }

void Application::SetHeadless(bool headless) { TheState().headless = headless; }

void Application::SetEnvironmentGetter(EnvironmentGetter getter) {
  State& state = TheState();
  // An empty std::function throws when called, so the process reader takes its place and the other
  // methods can call the getter without a check.
  state.environment = getter ? std::move(getter) : EnvironmentGetter(ReadProcessEnvironment);
}

std::string Application::Environment(const char* name) { return TheState().environment(name); }

}  // namespace engine
