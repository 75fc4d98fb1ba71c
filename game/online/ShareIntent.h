#pragma once
// Hands a text, or a picture with a text, to the system's share dialogue through the platform's
// object interop. A picture is written as one PNG file in the data folder, replaced by each share.
#include <string>

#include "services/share/PlatformInterop.h"

namespace engine {
class Texture;
}

namespace game {

class ShareIntent {
 public:
  static constexpr const char* kImageFileName = "share.png";

  explicit ShareIntent(services::PlatformInterop& interop) : interop_(interop) {}

  void ShareText(const std::string& title, const std::string& text);
  // With no picture nothing is written and nothing is shared.
  void ShareImage(const std::string& title, const std::string& text,
                  const engine::Texture* picture);
  void ShareImageFile(const std::string& path, const std::string& title, const std::string& text);

 private:
  // The send intent with its type and three texts.
  services::InteropObject MakeIntent(const std::string& mimeType, const std::string& title,
                                     const std::string& text);

  services::PlatformInterop& interop_;
};

}  // namespace game
