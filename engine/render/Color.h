#pragma once
// A colour as 8-bit red, green, blue and alpha, the form pixels and draw calls take.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

struct Color {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 255;

  constexpr Color() = default;
  constexpr Color(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha = 255)
      : r(red), g(green), b(blue), a(alpha) {}

  // Channels in [0, 1]; values outside are clamped.
  static Color FromFloat(float red, float green, float blue, float alpha = 1.0f) {
    return Color(ToByte(red), ToByte(green), ToByte(blue), ToByte(alpha));
  }
  static Color FromFloat(const Vec4& rgba) { return FromFloat(rgba.x, rgba.y, rgba.z, rgba.w); }
  Vec4 ToFloat() const { return Vec4(r, g, b, a) / 255.0f; }

  bool operator==(const Color&) const = default;

 private:
  static std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
  }
};

}  // namespace engine
