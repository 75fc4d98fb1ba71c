// The cattown program: parses the command line, sets up the engine and runs the frame loop in a
// window or headless.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/AtlasFolder.h"
#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "engine/app/Application.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Png.h"
#include "engine/render/RendererFactory.h"
#include "engine/ui/UiSystem.h"
#include "game/shell/ScenePorts.h"
#include "game/shell/ScreenShooter.h"
#include "services/clock/DeviceClock.h"
#include "services/mobile/CloudFolder.h"
#include "services/mobile/DesktopLocalNotifications.h"
#include "services/mobile/LocalNotifications.h"
#include "services/mobile/SimulatedGameServices.h"

#include <filesystem>

#include <SDL.h>

namespace {

constexpr double kHeadlessStep = 1.0 / 60.0;

// The data folder is settled first because the log file's path is built from it, and the cloud
// folder may default to a place inside it. --data-dir wins over CATTOWN_DATA_DIR, and an empty
// variable counts as unset.
void ConfigureApplication(const app::Options& options) {
  engine::Application::SetVersion(CATTOWN_VERSION);
  engine::Application::SetIdentifier("town.cat.idle");
  engine::Application::SetHeadless(options.headless);
  if (options.dataDir) {
    engine::Application::SetDataFolder(*options.dataDir);
  } else if (const char* fromEnv = std::getenv("CATTOWN_DATA_DIR"); fromEnv && *fromEnv) {
    engine::Application::SetDataFolder(fromEnv);
  }
  // What went wrong on a player's device, kept for a bug report.
  engine::SetLogFile(engine::Application::DataFolder() / "log.txt");
  // Two data folders sharing one cloud folder play as two devices of one player.
  services::GameServices::SetCurrent(services::SimulatedGameServices::WithCloudFolder(
      services::CloudFolder::Resolve(options.cloudDir)));
}

constexpr engine::Color kBackground{250, 240, 222, 255};

void AttachRenderer(engine::World& world, engine::Renderer& renderer) {
  // The draw list lives in the callback and is handed to BuildDrawList again each frame, hence
  // mutable. The renderer is held by reference, so no frame may run after it is destroyed. The
  // calls are in painting order: world, interface, then what lies over the interface.
  world.SetRenderCallback([&renderer, interface = engine::DrawList2D()]() mutable {
    renderer.BeginFrame(kBackground);
    renderer.RenderWorld();
    engine::UiSystem::BuildDrawList(interface);
    renderer.Draw2D(interface);
    renderer.RenderOverInterface();
    renderer.EndFrame();
  });
}

// With a frame count, time advances by the fixed step whatever the machine's speed, so 120 frames
// are two seconds of game time. Without one, the loop runs in real time until something requests a
// quit.
int RunHeadless(engine::World& world, const app::Options& options, engine::Renderer& renderer) {
  AttachRenderer(world, renderer);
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

// Window events: input, focus (the phone's pause and resume) and closing.
bool PumpWindowEvents(engine::World& world, engine::SdlInput& input) {
  input.FollowTextEntry();
  // A close request is only remembered, so the events queued behind it are still handled before
  // the loop ends.
  bool keepGoing = true;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (input.Feed(event)) keepGoing = false;
    if (event.type == SDL_WINDOWEVENT) {
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) world.SendApplicationFocus(true);
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) world.SendApplicationFocus(false);
    }
  }
  return keepGoing;
}

int RunWindowed(engine::World& world, const app::Options& options, engine::Renderer& renderer) {
  AttachRenderer(world, renderer);
  engine::SdlInput sdlInput(engine::Input::Instance());
  // -1 stands for no limit, and the countdown below leaves it alone. With --frames 2 the hook lets
  // two frames through (2 to 1, 1 to 0) and stops the loop on its third call.
  long framesLeft = options.frames.value_or(-1);
  engine::FrameLoop loop(world);
  loop.RunRealTime(engine::Application::TargetFrameRate, [&] {
    // Asked before every frame, so a change of the setting during play is noticed.
    if (engine::Application::KeepAwake()) SDL_DisableScreenSaver();
    if (!PumpWindowEvents(world, sdlInput)) return false;
    engine::Input::Instance().BeginFrame();
    if (framesLeft == 0) return false;
    if (framesLeft > 0) --framesLeft;
    return !engine::Application::IsQuitRequested();
  });
  return 0;
}

// The data sheets ship beside the program, or in the source tree for a build run in place.
std::filesystem::path FindAssets(const char* argv0) {
  std::error_code ignored;
  const auto beside = std::filesystem::absolute(argv0, ignored).parent_path() / "assets";
  if (std::filesystem::is_directory(beside / "sheets", ignored)) return beside;
  return CATTOWN_ASSET_DIR;
}

// The desktop has no notification tray: a notification whose time has come is written to the log,
// checked about once a second.
void DeliverDueNotifications() {
  static int frames = 0;
  // Lets calls 1, 61, 121 and so on through, so the first frame already checks. The count is in
  // frames, so the interval stretches when the frame rate drops.
  if (++frames % 60 != 1) return;
  // Another implementation of LocalNotifications gives null here and is left alone.
  auto* desktop =
      dynamic_cast<services::DesktopLocalNotifications*>(&services::LocalNotifications::Current());
  if (desktop) desktop->DeliverDue(services::DeviceClock::Current().Now());
}

// A capture that could not be written would only be found out after the whole run.
bool CaptureFolderExists(const std::string& file) {
  const std::filesystem::path folder = std::filesystem::path(file).parent_path();
  std::error_code ignored;
  // A bare name such as frame.png has no parent folder and goes to the working directory, so it
  // passes. A folder that cannot be examined counts as missing.
  if (folder.empty() || std::filesystem::is_directory(folder, ignored)) return true;
  std::fprintf(stderr,
               "cattown: cannot write the capture to '%s': the folder '%s' does not exist.\n",
               file.c_str(), folder.string().c_str());
  return false;
}

// The last frame drawn off screen, as PNG.
bool WriteCapture(engine::Renderer& renderer, const std::string& file) {
  // Only the GL renderer can read its frame back; with another one the cast gives null and the run
  // reports failure.
  auto* gl = dynamic_cast<engine::GlRenderer*>(&renderer);
  if (gl && engine::Png::Write(file, gl->ReadFrame())) return true;
  std::fprintf(stderr, "cattown: could not write the capture to '%s' (see the log above).\n",
               file.c_str());
  return false;
}

}  // namespace

// Exit codes: 0 for a good run or --help, 1 when set-up, loading or the capture fails, 2 for a bad
// command line.
int main(int argc, char** argv) {
  const app::ParseResult parsed =
      app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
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
  if (options.capture && !CaptureFolderExists(*options.capture)) return 1;
  const std::filesystem::path assets = FindAssets(argv[0]);
  game::InstallScenePorts();

  engine::World world;
  engine::AudioDevice::Open(options.headless);
  // Changed preferences are written at the end of the frame that changed them, so a crash later on
  // loses little.
  world.AddEndOfFrameHook([] { engine::PlayerPrefs::Instance().FlushIfDirty(); });
  world.AddEndOfFrameHook(DeliverDueNotifications);
  engine::LogInfo("cattown ", engine::Application::Version(), " starting; data in ",
                  engine::Application::DataFolder().string());

  // The screen's size is known once the window (or the off-screen surface) is open.
  std::string error;
  // The parser accepts --capture only with --headless, so testing capture first never takes a
  // window away from a windowed run.
  std::unique_ptr<engine::Renderer> renderer =
      options.capture
          ? engine::RendererFactory::CreateOffscreen(engine::GlRenderer::kDefaultWidth,
                                                     engine::GlRenderer::kDefaultHeight, error)
          : engine::RendererFactory::Create(options.headless, "Cat Town", error);
  if (!renderer) {
    std::fprintf(stderr, "cattown: %s\n%s", error.c_str(),
                 options.capture ? "" : "To run without a window, add --headless.\n");
    return 1;
  }
  // Declared out here because the failure callback keeps a reference to it and may run long after
  // SetUpGame, when the loading scene finds a fault during the frame loop. Quit then ends the
  // loop.
  int loadExitCode = 0;
  app::GameSetupOptions setup{assets, app::FindAtlasFolder(argv[0]), options.server, renderer.get(),
                              [&loadExitCode] {
                                loadExitCode = 1;
                                engine::Application::Quit();
                              }};
  // The callback has already run when this fails, so the code returned is 1.
  if (!app::SetUpGame(world, setup)) return loadExitCode;

  int code = options.headless ? RunHeadless(world, options, *renderer)
                              : RunWindowed(world, options, *renderer);
  // Both run functions return 0 even when a load failure made them stop; this brings the failure
  // into the exit code and also keeps a capture from being written.
  if (code == 0) code = loadExitCode;
  if (code == 0 && options.capture && !WriteCapture(*renderer, *options.capture)) code = 1;
  // The quit message goes out while the game's parts are still installed, and the preferences are
  // saved after it so that values changed by quit handlers are kept.
  world.SendApplicationQuit();
  app::TearDownGame();
  engine::PlayerPrefs::Instance().Save();
  engine::AudioDevice::Close();
  return code;
}
