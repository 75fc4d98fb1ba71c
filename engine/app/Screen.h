#pragma once
// Pixel size of the screen the game draws on: the window on the desktop, a set size headless.
// Screen coordinates have their origin at the bottom left, y up, in pixels.

namespace engine {

class Screen {
 public:
  static int Width() { return width_; }
  static int Height() { return height_; }
  static void SetSize(int width, int height) {
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
  }

 private:
  inline static int width_ = 540;
  inline static int height_ = 960;
};

}  // namespace engine
