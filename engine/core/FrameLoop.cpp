/*
 * Steps the world frame by frame, with either a given step or the measured time between frame
 * starts.
 */
#include "engine/core/FrameLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/World.h"

namespace engine {

void FrameLoop::RunFixed(int frames, double dt, const BeforeFrame& beforeFrame) {
  for (int i = 0; i < frames; ++i) {
    if (beforeFrame && !beforeFrame()) return;
    world_.Step(dt);
  }
}

void FrameLoop::RunRealTime(const std::function<int()>& targetFrameRate,
                            const BeforeFrame& beforeFrame) {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  for (;;) {
    const auto frameStart = Clock::now();
    if (beforeFrame && !beforeFrame()) return;
    const double dt = std::chrono::duration<double>(frameStart - last).count();
    last = frameStart;
    // Only the step is capped: after a 2 s stall the world moves 0.25 s, and the rest is dropped.
    world_.Step(std::min(dt, kMaxDelta));

    const int fps = targetFrameRate ? targetFrameRate() : 60;
    // At 60 a frame gets about 16.7 ms from its start; a late frame does not sleep. Zero or less
    // means no waiting.
    if (fps > 0) {
      const auto budget = std::chrono::duration<double>(1.0 / fps);
      std::this_thread::sleep_until(frameStart +
                                    std::chrono::duration_cast<Clock::duration>(budget));
    }
  }
}

}  // namespace engine
