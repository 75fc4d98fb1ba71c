/*
 * Paints the clock frames into one image, then turns a cycle's time into a frame and a frame into
 * a texture offset. Draw lays rim, dial, slice and hand over each other pixel by pixel, and Shared
 * wraps the result in a texture. Offset must agree with Draw on where a frame lies, since frames
 * count from the top row and image rows from the bottom.
 */
#include "game/hud/WorkClockSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/render/Color.h"
#include "engine/render/Texture.h"

namespace game {
namespace {

constexpr engine::Color kRim{122, 82, 56, 255};
constexpr engine::Color kDial{255, 243, 214, 255};
constexpr engine::Color kSlice{245, 160, 74, 255};
constexpr engine::Color kHand{90, 58, 40, 255};
constexpr double kTurn = 2.0 * std::numbers::pi;

struct Rgba {
  double r = 0, g = 0, b = 0, a = 0;
};

// Paints c over what is there with the given coverage.
void Over(Rgba& px, engine::Color c, double coverage) {
  // Callers pass the depth inside an edge plus half a pixel, so edges fade over one pixel: a pixel
  // centre right on the edge gets 0.5, one half a pixel outside gets 0.
  const double a = std::clamp(coverage, 0.0, 1.0);
  px.r = px.r * (1 - a) + c.r * a;
  px.g = px.g * (1 - a) + c.g * a;
  px.b = px.b * (1 - a) + c.b * a;
  px.a = px.a * (1 - a) + 255.0 * a;
}

double SegmentDistance(double px, double py, double bx, double by) {
  // From the point to the segment between the centre (0, 0) and (bx, by).
  const double length = bx * bx + by * by;
  // length is the squared length, as the projection needs. Clamping t keeps the nearest point
  // between the ends.
  const double t = length > 0 ? std::clamp((px * bx + py * by) / length, 0.0, 1.0) : 0.0;
  return std::hypot(px - t * bx, py - t * by);
}

}  // namespace

engine::Image WorkClockSheet::Draw(int cell) {
  const int side = cell * kColumns;
  engine::Image image;
  image.width = side;
  image.height = side;
  image.rgba.assign(static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 4, 0);
  // In a 64 pixel cell the radius is 28.8 of 32, so about 3 clear pixels keep neighbouring frames
  // apart.
  const double radius = cell * 0.45;
  const double rim = cell * 0.075;
  const double hand = cell * 0.035;
  for (int frame = 0; frame < kFrames; ++frame) {
    // Dividing by 63 makes frame 0 empty and frame 63 a full turn.
    const double done = static_cast<double>(frame) / (kFrames - 1);
    const int left = (frame % kColumns) * cell;
    // Rows count from the top of the picture; the image's rows from its bottom.
    const int bottom = (kColumns - 1 - frame / kColumns) * cell;
    // Sine on x and cosine on y run clockwise from the top: a quarter done points right.
    const double handX = std::sin(done * kTurn) * radius * 0.68;
    const double handY = std::cos(done * kTurn) * radius * 0.68;
    for (int y = 0; y < cell; ++y) {
      for (int x = 0; x < cell; ++x) {
        const double dx = x + 0.5 - cell * 0.5;
        const double dy = y + 0.5 - cell * 0.5;
        const double distance = std::hypot(dx, dy);
        Rgba px;
        Over(px, kRim, radius + 0.5 - distance);
        const double inner = radius - rim;
        Over(px, kDial, inner + 0.5 - distance);
        // Clockwise from twelve o'clock, y up.
        double angle = std::atan2(dx, dy);
        if (angle < 0) angle += kTurn;
        // The strict test leaves frame 0 without a slice.
        if (angle < done * kTurn && distance < inner - 1.0) {
          Over(px, kSlice, inner - 1.0 + 0.5 - distance);
        }
        // Painted after the slice, so the hand covers its moving edge.
        Over(px, kHand, hand + 0.5 - SegmentDistance(dx, dy, handX, handY));
        Over(px, kHand, hand * 1.8 + 0.5 - distance);
        const auto at = (static_cast<std::size_t>(bottom + y) * static_cast<std::size_t>(side) +
                         static_cast<std::size_t>(left + x)) *
                        4;
        image.rgba[at] = static_cast<std::uint8_t>(std::lround(px.r));
        image.rgba[at + 1] = static_cast<std::uint8_t>(std::lround(px.g));
        image.rgba[at + 2] = static_cast<std::uint8_t>(std::lround(px.b));
        image.rgba[at + 3] = static_cast<std::uint8_t>(std::lround(px.a));
      }
    }
  }
  return image;
}

std::shared_ptr<engine::Texture> WorkClockSheet::Shared() {
  // Kept only while some clock holds it: a stage that is left takes the sheet with it.
  static std::weak_ptr<engine::Texture> kept;
  if (std::shared_ptr<engine::Texture> sheet = kept.lock()) return sheet;
  auto sheet = std::make_shared<engine::Texture>(Draw(), "work_clock");
  kept = sheet;
  return sheet;
}

int WorkClockSheet::Frame(double elapsed, double duration) {
  constexpr double kStill = 2.0;
  double progress = 0.0;
  if (duration > kStill) {
    // With a 10 second cycle, 6 seconds give (6 - 2) / 8 = 0.5 and frame 32; 12 seconds give 1.25,
    // which the clamp below holds at 63.
    progress = std::max((elapsed - kStill) / (duration - kStill), 0.0);
  } else if (elapsed >= duration) {
    // A cycle of two seconds or less has no moving part: done or not.
    progress = 1.0;
  }
  const double frame = std::trunc(kFrames * progress);
  return static_cast<int>(std::clamp(frame, 0.0, static_cast<double>(kFrames - 1)));
}

engine::Vec2 WorkClockSheet::Offset(int frame) {
  const int column = frame % kColumns;
  const int row = frame / kColumns;
  // Frame 10 is column 2, row 1: offset (0.25, 0.75), the tile's lower left corner.
  return {static_cast<float>(column) * kTile, 1.0f - kTile - static_cast<float>(row) * kTile};
}

}  // namespace game
