#pragma once
// An axis-aligned rectangle: its lower-left corner and its size.
namespace engine {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  bool operator==(const Rect&) const = default;
};

}  // namespace engine
