#pragma once
// Pixel helpers shared by the text tests.
#include <algorithm>
#include <cstdint>

#include "engine/render/Image.h"

namespace text_test {

// The box of pixels with alpha above a threshold, rows counted from the top.
struct InkBox {
  int left = 1 << 30;
  int top = 1 << 30;
  int right = -1;  // inclusive
  int bottom = -1;
  bool Empty() const { return right < 0; }
  int Width() const { return Empty() ? 0 : right - left + 1; }
  int Height() const { return Empty() ? 0 : bottom - top + 1; }
  float CentreX() const { return static_cast<float>(left + right + 1) / 2.0f; }
};

inline std::uint8_t AlphaAt(const engine::Image& image, int x, int topRow) {
  const int y = image.height - 1 - topRow;
  return image.rgba[static_cast<std::size_t>((y * image.width + x) * 4 + 3)];
}

// Ink within rows [firstRow, lastRow] from the top.
inline InkBox Ink(const engine::Image& image, int firstRow = 0, int lastRow = 1 << 30,
                  int threshold = 0) {
  InkBox box;
  for (int row = firstRow; row <= std::min(lastRow, image.height - 1); ++row) {
    for (int x = 0; x < image.width; ++x) {
      if (AlphaAt(image, x, row) <= threshold) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, row);
      box.bottom = std::max(box.bottom, row);
    }
  }
  return box;
}

}  // namespace text_test
