#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Log.h"

namespace engine {

// ---- awaiters ---------------------------------------------------------------------------------

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> self) noexcept {
  promise_type& promise = self.promise();
  if (promise.parent) {
    promise.task->current = promise.parent;
    return promise.parent;
  }
  return std::noop_coroutine();
}

namespace routine_detail {

void WaitAwaiter::await_suspend(Routine::Handle self) {
  self.promise().task->SetWait(std::move(wait), self);
}

std::coroutine_handle<> NestedAwaiter::await_suspend(Routine::Handle self) {
  if (!child.Valid()) return self;  // an empty routine ends at once
  RoutineTask* task = self.promise().task;
  auto& promise = child.handle().promise();
  promise.task = task;
  promise.parent = self;
  task->current = child.handle();
  return child.handle();
}

void NestedAwaiter::await_resume() {
  if (child.Valid() && child.handle().promise().error) {
    auto& promise = child.handle().promise();
    promise.task->LogFailure(promise.error, "a nested routine");
  }
}

bool HandleAwaiter::await_suspend(Routine::Handle self) {
  RoutineTask* task = self.promise().task;
  RoutineScheduler* scheduler = task->scheduler;
  if (!scheduler->IsRunning(target)) return false;
  const RoutineHandle awaited = target;
  task->SetWait(Wait::Until([scheduler, awaited] { return !scheduler->IsRunning(awaited); }), self);
  return true;
}

}  // namespace routine_detail

// ---- tasks ------------------------------------------------------------------------------------

void RoutineTask::SetWait(Wait next, std::coroutine_handle<> resumeAt) {
  const FrameClock& clock = scheduler->clock();
  current = resumeAt;
  const std::uint64_t frame = clock.frameCount();
  switch (next.kind()) {
    case Wait::Kind::EndOfFrame:
      earliestFrame = scheduler->phase() == RoutineScheduler::Phase::EndOfFrame ? frame + 1 : frame;
      break;
    case Wait::Kind::Frames:
      earliestFrame = frame + static_cast<std::uint64_t>(next.amount());
      break;
    case Wait::Kind::Seconds:
      earliestFrame = frame + 1;
      target = clock.time() + next.amount();
      break;
    case Wait::Kind::RealSeconds:
      earliestFrame = frame + 1;
      target = clock.unscaledTime() + next.amount();
      break;
    default:
      earliestFrame = frame + 1;
      break;
  }
  wait = std::move(next);
}

void RoutineTask::LogFailure(std::exception_ptr error, const char* what) const {
  std::string reason = "unknown error";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    reason = e.what();
  } catch (...) {
  }
  LogError("Routine of ", owner ? owner->DebugName() : std::string("(no owner)"), " stopped: ",
           what, " threw: ", reason);
}

// ---- scheduler --------------------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  if (!routine.Valid()) return {};
  auto task = std::make_unique<RoutineTask>();
  task->id = nextId_++;
  task->owner = &owner;
  task->scheduler = this;
  task->root = std::move(routine);
  task->root.handle().promise().task = task.get();
  task->current = task->root.handle();
  RoutineTask& ref = *task;
  tasks_.push_back(std::move(task));
  Run(ref);
  return RoutineHandle{ref.id};
}

void RoutineScheduler::Run(RoutineTask& task) {
  task.running = true;
  task.current.resume();
  task.running = false;
  if (task.root.Done()) {
    if (task.root.handle().promise().error) {
      task.LogFailure(task.root.handle().promise().error, "it");
    }
    Finish(task);
  } else if (task.stopped) {
    Finish(task);
  }
}

void RoutineScheduler::Finish(RoutineTask& task) {
  task.done = true;
  needsCompact_ = true;
  // The frame's locals may stop or start routines as they go: the task list must hold still.
  Routine dying = std::move(task.root);
  const bool outer = !resuming_;
  resuming_ = true;
  dying.Reset();
  if (outer) resuming_ = false;
}

bool RoutineScheduler::IsOver(const RoutineTask& task, Phase phase) const {
  if (clock_.frameCount() < task.earliestFrame) return false;
  constexpr double kEpsilon = 1e-9;
  switch (task.wait.kind()) {
    case Wait::Kind::NextFrame:
    case Wait::Kind::Frames:
      return phase == Phase::Update;
    case Wait::Kind::Seconds:
      return phase == Phase::Update && clock_.time() + kEpsilon >= task.target;
    case Wait::Kind::RealSeconds:
      return phase == Phase::Update && clock_.unscaledTime() + kEpsilon >= task.target;
    case Wait::Kind::EndOfFrame:
      return phase == Phase::EndOfFrame;
    case Wait::Kind::Until:
      return phase == Phase::Update && task.wait.condition()();
    case Wait::Kind::While:
      return phase == Phase::Update && !task.wait.condition()();
  }
  return false;
}

void RoutineScheduler::Resume(Phase phase) {
  const bool outer = !resuming_;
  resuming_ = true;
  phase_ = phase;
  const std::size_t count = tasks_.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineTask& task = *tasks_[i];
    if (task.done || task.stopped || task.running) continue;
    bool over = false;
    try {
      over = IsOver(task, phase);
    } catch (...) {
      task.LogFailure(std::current_exception(), "its wait condition");
      Finish(task);
      continue;
    }
    if (over) Run(task);
  }
  phase_ = Phase::Update;
  if (outer) {
    resuming_ = false;
    if (needsCompact_) Compact();
  }
}

void RoutineScheduler::Compact() {
  std::erase_if(tasks_, [](const std::unique_ptr<RoutineTask>& t) { return t->done; });
  needsCompact_ = false;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!handle) return;
  auto it = std::lower_bound(tasks_.begin(), tasks_.end(), handle.id,
                             [](const std::unique_ptr<RoutineTask>& t, std::uint64_t id) {
                               return t->id < id;
                             });
  if (it == tasks_.end() || (*it)->id != handle.id) return;
  RoutineTask& task = **it;
  if (task.done) return;
  task.stopped = true;
  if (!task.running) Finish(task);
  if (!resuming_ && needsCompact_) Compact();
}

void RoutineScheduler::StopAll(const Component& owner) {
  StopWhere([&](const RoutineTask& task) { return task.owner == &owner; });
}

void RoutineScheduler::StopEverything() {
  StopWhere([](const RoutineTask&) { return true; });
}

void RoutineScheduler::StopWhere(const std::function<bool(const RoutineTask&)>& match) {
  const bool outer = !resuming_;
  resuming_ = true;
  for (std::size_t i = 0; i < tasks_.size(); ++i) {
    RoutineTask& task = *tasks_[i];
    if (task.done || !match(task)) continue;
    task.stopped = true;
    if (!task.running) Finish(task);
  }
  if (outer) {
    resuming_ = false;
    if (needsCompact_) Compact();
  }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  if (!handle) return false;
  auto it = std::lower_bound(tasks_.begin(), tasks_.end(), handle.id,
                             [](const std::unique_ptr<RoutineTask>& t, std::uint64_t id) {
                               return t->id < id;
                             });
  return it != tasks_.end() && (*it)->id == handle.id && !(*it)->done && !(*it)->stopped;
}

std::size_t RoutineScheduler::Count() const {
  return static_cast<std::size_t>(std::count_if(
      tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->done && !t->stopped; }));
}

}  // namespace engine
