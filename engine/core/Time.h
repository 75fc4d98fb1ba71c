#pragma once
// Read-only view of the current world's clocks, for game code.
#include <cstdint>

namespace engine {

class Time {
 public:
  static float time();
  static float deltaTime();
  static float unscaledTime();
  static float unscaledDeltaTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static std::uint64_t frameCount();
};

}  // namespace engine
