#pragma once
// Timed routines as C++20 coroutines.
//
//   Routine Blink(Node& eye) {
//     for (;;) {
//       eye.SetActive(false);
//       co_await Wait::Seconds(0.2);
//       eye.SetActive(true);
//       co_await Wait::Seconds(3);
//     }
//   }
//   component.StartRoutine(Blink(eye));
//
// A routine may co_await a Wait, another Routine (it runs at once, nested, and the caller goes on
// when it ends) or the RoutineHandle of a routine started elsewhere (the caller waits for its end).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class RoutineTask;

class Wait {
 public:
  enum class Kind : std::uint8_t {
    NextFrame,
    Frames,
    Seconds,
    RealSeconds,
    EndOfFrame,
    Until,
    While
  };
  using Condition = std::function<bool()>;

  static Wait NextFrame() { return Wait(Kind::NextFrame); }
  static Wait Frames(int count) { return Wait(Kind::Frames, count < 1 ? 1 : count); }
  // Game seconds: scaled by Time::timeScale.
  static Wait Seconds(double seconds) { return Wait(Kind::Seconds, seconds); }
  static Wait RealSeconds(double seconds) { return Wait(Kind::RealSeconds, seconds); }
  static Wait EndOfFrame() { return Wait(Kind::EndOfFrame); }
  // GCC 12 can destroy the condition of `co_await Wait::Until(...)` twice: let it capture only
  // plain values and pointers, never an owning object (shared_ptr, Handle); or poll each frame.
  static Wait Until(Condition condition) { return Wait(Kind::Until, std::move(condition)); }
  static Wait While(Condition condition) { return Wait(Kind::While, std::move(condition)); }

  Kind kind() const { return kind_; }
  double amount() const { return amount_; }
  const std::shared_ptr<const Condition>& condition() const { return condition_; }

 private:
  explicit Wait(Kind kind, double amount = 0) : kind_(kind), amount_(amount) {}
  // The condition sits behind a pointer: a wait is kept in the frame of every routine awaiting
  // it, and the timed waits that most routines use stay small there.
  Wait(Kind kind, Condition condition)
      : kind_(kind),
        amount_(0),
        condition_(std::make_shared<const Condition>(std::move(condition))) {}

  Kind kind_;
  double amount_;
  std::shared_ptr<const Condition> condition_;
};

// Names a started routine; stays valid (reading as not running) after the routine ends.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

class Routine {
 public:
  struct promise_type {
    RoutineTask* task = nullptr;
    std::coroutine_handle<> parent;
    std::exception_ptr error;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  bool Done() const { return !handle_ || handle_.done(); }
  Handle handle() const { return handle_; }
  void Reset() {
    // Cleared before destroying: the frame's locals may reach back into whoever holds it.
    if (Handle dying = std::exchange(handle_, {})) dying.destroy();
  }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

namespace routine_detail {

// Holds the wait by reference: a temporary wait lives to the end of the co_await expression, which
// spans the suspension.
struct WaitAwaiter {
  const Wait& wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle self);
  void await_resume() const noexcept {}
};

struct NestedAwaiter {
  Routine child;
  bool await_ready() const noexcept { return false; }
  std::coroutine_handle<> await_suspend(Routine::Handle self);
  void await_resume();
};

struct HandleAwaiter {
  RoutineHandle target;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Routine::Handle self);
  void await_resume() const noexcept {}
};

}  // namespace routine_detail

inline routine_detail::WaitAwaiter operator co_await(const Wait& wait) { return {wait}; }
inline routine_detail::NestedAwaiter operator co_await(Routine&& child) {
  return {std::move(child)};
}
inline routine_detail::HandleAwaiter operator co_await(RoutineHandle target) { return {target}; }

}  // namespace engine
