#pragma once
// The kitchen clock's picture: an 8 x 8 sheet of 64 frames, read left to right from the top row,
// a cream dial whose orange slice grows clockwise from twelve o'clock until the dish is done.
// Drawn in code once and shared by every clock while one exists.
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace engine {
class Texture;
}

namespace game {

class WorkClockSheet {
 public:
  static constexpr int kColumns = 8;
  static constexpr int kFrames = kColumns * kColumns;
  static constexpr float kTile = 1.0f / kColumns;

  // cell: the side of one frame in pixels.
  static engine::Image Draw(int cell = 64);
  static std::shared_ptr<engine::Texture> Shared();

  // The frame shown after elapsed of a cycle of duration seconds: the first two seconds stay on
  // frame 0, and the last frame holds once the cycle is over.
  static int Frame(double elapsed, double duration);
  // The texture offset of a frame, with the texture scale kTile on both axes.
  static engine::Vec2 Offset(int frame);
};

}  // namespace game
