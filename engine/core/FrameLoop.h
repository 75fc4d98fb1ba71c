#pragma once
// Drives a world: a fixed number of frames with a given step (headless runs, tools), or in real time
// aimed at a target frame rate (the desktop window).
#include <functional>

namespace engine {

class World;

class FrameLoop {
 public:
  // A frame longer than this (a breakpoint, a stalled disk) is counted as this long, so timed
  // routines don't all fire at once afterwards.
  static constexpr double kMaxDelta = 0.25;

  explicit FrameLoop(World& world) : world_(world) {}

  // beforeFrame runs first in every frame (feed input there); returning false ends the loop.
  using BeforeFrame = std::function<bool()>;

  void RunFixed(int frames, double dt, const BeforeFrame& beforeFrame = {});
  // Until beforeFrame returns false; sleeps out the rest of each frame at the target rate.
  void RunRealTime(const std::function<int()>& targetFrameRate, const BeforeFrame& beforeFrame);

 private:
  World& world_;
};

}  // namespace engine
