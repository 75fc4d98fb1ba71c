// The cattown program: parses the command line, sets up the engine and runs the frame loop in a
// window or headless.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/app/Application.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace {

constexpr double kHeadlessStep = 1.0 / 60.0;

void ConfigureApplication(const app::Options& options) {
  engine::Application::SetVersion(CATTOWN_VERSION);
  engine::Application::SetIdentifier("town.cat.idle");
  engine::Application::SetHeadless(options.headless);
  if (options.dataDir) {
    engine::Application::SetDataFolder(*options.dataDir);
  } else if (const char* fromEnv = std::getenv("CATTOWN_DATA_DIR"); fromEnv && *fromEnv) {
    engine::Application::SetDataFolder(fromEnv);
  }
}

int RunHeadless(engine::World& world, const app::Options& options) {
  engine::FrameLoop loop(world);
  auto beforeFrame = [] {
    engine::Input::Instance().BeginFrame();
    return !engine::Application::IsQuitRequested();
  };
  if (options.frames) {
    loop.RunFixed(static_cast<int>(*options.frames), kHeadlessStep, beforeFrame);
  } else {
    loop.RunRealTime(engine::Application::TargetFrameRate, beforeFrame);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const app::ParseResult parsed = app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "cattown: %s\n%s", parsed.error.c_str(), app::UsageText());
    return 2;
  }
  const app::Options& options = parsed.options;
  if (options.help) {
    std::fputs(app::UsageText(), stdout);
    return 0;
  }
  ConfigureApplication(options);

  engine::World world;
  world.AddEndOfFrameHook([] { engine::PlayerPrefs::Instance().FlushIfDirty(); });
  engine::LogInfo("cattown ", engine::Application::Version(), " starting; data in ",
                  engine::Application::DataFolder().string());

  const int code = RunHeadless(world, options);
  world.SendApplicationQuit();
  engine::PlayerPrefs::Instance().Save();
  return code;
}
