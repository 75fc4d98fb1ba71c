#pragma once
// A picture in memory: 8-bit RGBA pixels, rows from the bottom up (pixel x, y at index
// (x + y * width) * 4), the way screen and texture coordinates count.
#include <cstdint>
#include <vector>

namespace engine {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

}  // namespace engine
