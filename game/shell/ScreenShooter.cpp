/*
 * Renders a camera into an offscreen picture, then either opens it as a capture through the UI
 * manager or writes it out as a numbered PNG. Both paths go through RenderCamera, which borrows
 * the camera's target texture for one draw and falls back to a plain filled picture. ScreenShot
 * runs as a routine that waits for the end of the frame, while ScreenShotBigSize finishes before
 * it returns and reports failure with an empty optional. The renderer pointer is shared by the
 * whole program; the last shot, the extra camera and the file counter belong to the component.
 */
#include "game/shell/ScreenShooter.h"

#include <charconv>
#include <memory>
#include <system_error>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Png.h"
#include "engine/render/RenderTexture.h"
#include "game/shell/UIManager.h"

namespace game {
namespace {

// Null until SetRenderer is called. Returned by reference so that the setter can assign through
// it.
engine::Renderer*& TheRenderer() {
  static engine::Renderer* renderer = nullptr;
  return renderer;
}

engine::Image Filled(int width, int height, engine::Color colour) {
  engine::Image image;
  image.width = width;
  image.height = height;
  // Four bytes a pixel. The factors are widened before multiplying, so the product is not computed
  // in int; the big picture takes 4096 * 2304 * 4 = 37748736 bytes.
  image.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  for (std::size_t at = 0; at < image.rgba.size(); at += 4) {
    image.rgba[at] = colour.r;
    image.rgba[at + 1] = colour.g;
    image.rgba[at + 2] = colour.b;
    image.rgba[at + 3] = 255;
  }
  return image;
}

}  // namespace

ScreenShooter& ScreenShooter::Instance() {
  engine::World& world = engine::World::Current();
  if (ScreenShooter* found = world.FindObjectOfType<ScreenShooter>(true)) return *found;
  engine::Node& node = engine::Node::Create("ScreenShooter");
  engine::DontDestroyOnLoad(node);
  return node.AddComponent<ScreenShooter>();
}

void ScreenShooter::SetRenderer(engine::Renderer* renderer) { TheRenderer() = renderer; }

void ScreenShooter::SetExtraCamera(engine::Camera* camera) { extraCamera_ = camera; }

engine::Image ScreenShooter::RenderCamera(engine::Camera& camera, int width, int height) {
  // The cast gives null both for an unset renderer and for one of another kind, so both end in the
  // filled picture.
  auto* gl = dynamic_cast<engine::GlRenderer*>(TheRenderer());
  if (!gl) return Filled(width, height, camera.backgroundColor());
  auto target = std::make_shared<engine::RenderTexture>(width, height, "screenshot");
  const std::shared_ptr<engine::RenderTexture> previous = camera.targetTexture();
  camera.SetTargetTexture(target);
  const bool drawn = gl->RenderCamera(camera);
  // Restored before the read-back, so the error return below also leaves the camera as it was
  // found.
  camera.SetTargetTexture(previous);
  engine::Image image = drawn ? gl->ReadTexture(*target) : engine::Image{};
  if (image.width != width || image.height != height) {
    engine::LogError("The screenshot could not be read back; a blank picture stands in");
    return Filled(width, height, camera.backgroundColor());
  }
  // An opaque picture: the alpha the scene left is not part of it.
  for (std::size_t at = 3; at < image.rgba.size(); at += 4) image.rgba[at] = 255;
  return image;
}

// The action is taken by value because the routine outlives the call that started it. With no main
// camera the routine ends early: the last shot stays and the action is not called.
engine::Routine ScreenShooter::Shoot(Action action) {
  co_await engine::Wait::EndOfFrame();
  engine::Camera* camera = engine::Camera::main();
  if (!camera) {
    engine::LogError("No main camera to take the screenshot with");
    co_return;
  }
  camera->SetOrthographicSize(camera->orthographicSize() - 0.5f);
  lastShot_ = RenderCamera(*camera, engine::Screen::Width(), engine::Screen::Height());
  camera->SetOrthographicSize(camera->orthographicSize() + 0.5f);
  UIManager::Instance().OpenCapture(lastShot_);
  if (action) action();
}

void ScreenShooter::ScreenShot(Action action) { StartRoutine(Shoot(std::move(action))); }

// Starts at the counter and climbs past each number found: with the counter at 0, files numbered 3
// and 7 give 8, and an empty folder gives 0.
int ScreenShooter::NextBigIndex(const std::filesystem::path& folder) {
  int next = bigCounter_;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    const std::string prefix = kBigPrefix;
    const std::string ending = kBigEnding;
    // At least one character must stand between prefix and ending, so "cattown_.png" is passed
    // over.
    if (name.size() <= prefix.size() + ending.size() || !name.starts_with(prefix) ||
        !name.ends_with(ending)) {
      continue;
    }
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size() - ending.size();
    int number = 0;
    auto [end, code] = std::from_chars(first, last, number);
    // The whole middle part must be a number: "cattown_12b.png" parses as 12 but stops before the
    // ending, so it does not count.
    if (code == std::errc() && end == last && number >= next) next = number + 1;
  }
  return next;
}

std::optional<std::filesystem::path> ScreenShooter::ScreenShotBigSize(bool useExtraCamera) {
  engine::Camera* camera =
      useExtraCamera && extraCamera_ ? extraCamera_.Get() : engine::Camera::main();
  if (!camera) {
    engine::LogError("No camera to take the big screenshot with");
    return std::nullopt;
  }
  const std::filesystem::path folder = engine::Application::DataFolder() / kBigFolder;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    engine::LogError("Cannot make the screenshot folder ", folder.string(), ": ", error.message());
    return std::nullopt;
  }
  const engine::Image image = RenderCamera(*camera, kBigWidth, kBigHeight);
  const int index = NextBigIndex(folder);
  const std::filesystem::path file =
      folder / (std::string(kBigPrefix) + std::to_string(index) + kBigEnding);
  if (!engine::Png::Write(file, image)) return std::nullopt;
  // Moved on only after a successful write, so a failed one does not use up its number.
  bigCounter_ = index + 1;
  engine::LogInfo("Big screenshot written to ", file.string());
  return file;
}

}  // namespace game
