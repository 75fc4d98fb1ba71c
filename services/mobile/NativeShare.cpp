#include "services/mobile/NativeShare.h"

#include <mutex>
#include <utility>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Png.h"

namespace services {
namespace {

std::mutex& CurrentMutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<NativeShare>& CurrentShare() {
  static std::shared_ptr<NativeShare> share;
  return share;
}

}  // namespace

std::filesystem::path NativeShare::PathOf(const std::string& fileName) {
  return engine::Application::DataFolder() / (fileName + kSuffix);
}

NativeShare& NativeShare::Current() {
  std::lock_guard lock(CurrentMutex());
  auto& current = CurrentShare();
  if (!current) current = std::make_shared<DesktopNativeShare>();
  return *current;
}

void NativeShare::SetCurrent(std::shared_ptr<NativeShare> share) {
  std::lock_guard lock(CurrentMutex());
  CurrentShare() = std::move(share);
}

bool DesktopNativeShare::ShareImage(const engine::Image& picture, const std::string& fileName,
                                    const std::string& message, const std::string& /*subject*/) {
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.rgba.size() <
          static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4) {
    engine::LogDebug("share: no picture; nothing shared");
    return false;
  }
  const std::filesystem::path path = PathOf(fileName);
  if (!engine::Png::Write(path, picture)) {
    engine::LogWarning("share: cannot write ", path.string(), "; nothing shared");
    return false;
  }
  // The desktop has no share sheet: the picture opens where the player can pass it on.
  engine::LogInfo("share: ", path.string(), " (", message, ")");
  return engine::Application::OpenFile(path);
}

}  // namespace services
