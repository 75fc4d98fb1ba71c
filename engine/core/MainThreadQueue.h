#pragma once
// Work posted from other threads, run on the game thread at the start of the next frame.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
 public:
  void Post(std::function<void()> work);
  // Runs what was posted before the call; work posted meanwhile waits for the next frame.
  void Drain();
  std::size_t Pending() const;
  // Blocks until something is posted or the time is up; true when work is waiting. For tools and
  // tests that wait on a worker without a frame loop.
  bool WaitForWork(std::chrono::milliseconds timeout) const;

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable posted_;
  std::vector<std::function<void()>> queue_;
};

}  // namespace engine
