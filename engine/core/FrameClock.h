/*
 * Advances game time and real time together, once per frame, with game time scaled.
 */
#pragma once
// The world's frame counter and its game and real clocks.
#include <cstdint>

namespace engine {

class FrameClock {
 public:
  void Advance(double realDelta) {
    ++frameCount_;
    unscaledDelta_ = realDelta < 0 ? 0 : realDelta;
    // With a scale of 0.5, a real step of 0.2 s moves game time by 0.1 s; at 0 game time stands
    // still while real time runs on. A new scale counts from the next Advance.
    delta_ = unscaledDelta_ * timeScale_;
    time_ += delta_;
    unscaledTime_ += unscaledDelta_;
  }

  std::uint64_t frameCount() const { return frameCount_; }
  double time() const { return time_; }
  double deltaTime() const { return delta_; }
  double unscaledTime() const { return unscaledTime_; }
  double unscaledDeltaTime() const { return unscaledDelta_; }
  double timeScale() const { return timeScale_; }
  void SetTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }

 private:
  std::uint64_t frameCount_ = 0;
  double time_ = 0;
  double delta_ = 0;
  double unscaledTime_ = 0;
  double unscaledDelta_ = 0;
  double timeScale_ = 1;
};

}  // namespace engine
