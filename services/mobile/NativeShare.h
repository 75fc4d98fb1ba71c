#pragma once
// The phone's native sharing of a picture as the game uses it: the picture is written as a PNG
// under one file name in the data folder, replacing the file of an earlier share, and the share
// sheet opens with it, a message and a subject. Game code reaches the platform through
// Current(); on the desktop the written file goes to the desktop's opener.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Image.h"

namespace services {

class NativeShare {
 public:
  static constexpr const char* kSuffix = ".png";

  virtual ~NativeShare() = default;

  // fileName is given without its suffix. False, with nothing written, for an empty picture or
  // a file that cannot be written.
  virtual bool ShareImage(const engine::Image& picture, const std::string& fileName,
                          const std::string& message, const std::string& subject) = 0;

  // Where a share of that name is written.
  static std::filesystem::path PathOf(const std::string& fileName);

  // The process-wide platform; a DesktopNativeShare until SetCurrent is called.
  static NativeShare& Current();
  // nullptr puts a fresh desktop one back.
  static void SetCurrent(std::shared_ptr<NativeShare> share);
};

// The desktop's stand-in: writes the file and hands it to the desktop's opener.
class DesktopNativeShare : public NativeShare {
 public:
  bool ShareImage(const engine::Image& picture, const std::string& fileName,
                  const std::string& message, const std::string& subject) override;
};

}  // namespace services
