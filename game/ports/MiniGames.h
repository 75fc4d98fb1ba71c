#pragma once
// What the screenshot service hands the photo viewer.
#include "engine/render/Image.h"

namespace game {

class MiniGames {
 public:
  virtual ~MiniGames() = default;
  virtual void CaptureLoadScreenShot(const engine::Image& /*picture*/) {}
};

}  // namespace game
