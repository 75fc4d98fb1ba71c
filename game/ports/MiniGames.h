#pragma once
// What the screenshot service hands the photo viewer.
#include "engine/render/Image.h"

namespace game {

class MiniGames {
 public:
  virtual ~MiniGames() = default;
  virtual void CaptureLoadScreenShot(const engine::Image& picture) = 0;
};

// No mini-games: the picture is dropped.
class NullMiniGames : public MiniGames {
 public:
  void CaptureLoadScreenShot(const engine::Image& /*picture*/) override {}
};

}  // namespace game
