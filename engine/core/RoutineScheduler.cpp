#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <limits>
#include <string>
#include <tuple>
#include <utility>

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

void WaitAwaiter::await_suspend(Routine::Handle self) { self.promise().task->SetWait(wait, self); }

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
  Wait ended = Wait::Until([scheduler, awaited] { return !scheduler->IsRunning(awaited); });
  task->SetWait(ended, self);
  return true;
}

}  // namespace routine_detail

// ---- tasks ------------------------------------------------------------------------------------

void RoutineTask::SetWait(const Wait& next, std::coroutine_handle<> resumeAt) {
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
    case Wait::Kind::NextFrame:
      earliestFrame = frame + 1;
      break;
    case Wait::Kind::Until:
    case Wait::Kind::While:
      earliestFrame = frame + 1;
      condition = next.condition();
      break;
  }
  kind = next.kind();
  scheduler->Enqueue(*this);
}

void RoutineTask::LogFailure(std::exception_ptr error, const char* what) const {
  std::string reason = "unknown error";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    reason = e.what();
  } catch (...) {
  }
  LogError("Routine of ", owner ? owner->DebugName() : std::string("(no owner)"),
           " stopped: ", what, " threw: ", reason);
}

// ---- queues -----------------------------------------------------------------------------------

namespace {

// A time wait is over once its clock reaches the target, give or take rounding.
constexpr double kEpsilon = 1e-9;
// Emptied groups kept for reuse; more would only hold memory.
constexpr std::size_t kSpareGroups = 16;
// Entries of stopped routines are swept out after this many routines ended (or as many as run).
constexpr std::size_t kSweepAfter = 4096;

bool ById(const auto& a, const auto& b) { return a.id < b.id; }

}  // namespace

template <typename Key> void RoutineScheduler::DueQueue<Key>::PushToNewGroup(Key key, Entry entry) {
  bool added = false;
  std::tie(last_, added) = groups_.try_emplace(key);
  if (added && !spare_.empty()) {
    last_->second = std::move(spare_.back());
    spare_.pop_back();
  }
  last_->second.push_back(entry);
}

template <typename Key>
void RoutineScheduler::DueQueue<Key>::TakeDue(Key limit, std::vector<Entry>& out) {
  while (!groups_.empty() && groups_.begin()->first <= limit) {
    auto first = groups_.begin();
    if (last_ == first) last_ = groups_.end();
    std::vector<Entry>& group = first->second;
    if (out.empty()) {
      std::swap(out, group);  // hands the group over without copying it
    } else {
      out.insert(out.end(), group.begin(), group.end());
    }
    group.clear();
    if (spare_.size() < kSpareGroups) spare_.push_back(std::move(group));
    groups_.erase(first);
  }
}

template <typename Key> void RoutineScheduler::DueQueue<Key>::DropDead() {
  for (auto group = groups_.begin(); group != groups_.end();) {
    std::erase_if(group->second, [](const Entry& e) { return !e.Live(); });
    group = group->second.empty() ? groups_.erase(group) : std::next(group);
  }
  last_ = groups_.end();
}

void RoutineScheduler::Enqueue(RoutineTask& task) {
  const Entry entry{task.id, &task};
  switch (task.kind) {
    case Wait::Kind::NextFrame:
    case Wait::Kind::Frames:
      frameWaits_.Push(task.earliestFrame, entry);
      break;
    case Wait::Kind::Seconds:
      gameTimeWaits_.Push(task.target, entry);
      break;
    case Wait::Kind::RealSeconds:
      realTimeWaits_.Push(task.target, entry);
      break;
    case Wait::Kind::EndOfFrame:
      endOfFrame_.push_back(entry);
      break;
    case Wait::Kind::Until:
    case Wait::Kind::While:
      newConditions_.push_back(entry);
      break;
  }
}

// ---- scheduler --------------------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

RoutineTask& RoutineScheduler::NewTask() {
  if (free_.empty()) {
    if (usedInLastBlock_ == kBlockSize) {
      blocks_.push_back(std::make_unique<RoutineTask[]>(kBlockSize));
      usedInLastBlock_ = 0;
    }
    return blocks_.back()[usedInLastBlock_++];
  }
  RoutineTask& task = *free_.back();
  free_.pop_back();
  task = RoutineTask();
  return task;
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  if (!routine.Valid()) return {};
  RoutineTask& task = NewTask();
  const RoutineHandle handle{nextId_++};
  task.id = handle.id;
  task.owner = &owner;
  task.scheduler = this;
  task.root = std::move(routine);
  task.root.handle().promise().task = &task;
  task.current = task.root.handle();
  live_.emplace(task.id, &task);
  ++perOwner_[&owner];
  ++active_;
  Run(task);
  return handle;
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

void RoutineScheduler::MarkStopped(RoutineTask& task) {
  if (task.stopped || task.done) return;
  task.stopped = true;
  --active_;
}

void RoutineScheduler::Finish(RoutineTask& task) {
  if (!task.stopped) --active_;
  task.done = true;
  live_.erase(task.id);
  if (auto owned = perOwner_.find(task.owner); owned != perOwner_.end() && --owned->second == 0) {
    perOwner_.erase(owned);
  }
  // The frame's locals may stop or start routines as they go: queues are not swept meanwhile,
  // and the task is only reused once its frame is gone.
  Routine dying = std::move(task.root);
  std::shared_ptr<const Wait::Condition> condition = std::move(task.condition);
  const bool outer = !resuming_;
  resuming_ = true;
  dying.Reset();
  if (outer) resuming_ = false;
  free_.push_back(&task);
  ++finishedSinceSweep_;
  if (!resuming_) NoteFinished();
}

void RoutineScheduler::NoteFinished() {
  if (finishedSinceSweep_ < kSweepAfter || finishedSinceSweep_ < live_.size()) return;
  frameWaits_.DropDead();
  gameTimeWaits_.DropDead();
  realTimeWaits_.DropDead();
  for (auto* list : {&endOfFrame_, &conditions_, &newConditions_}) {
    std::erase_if(*list, [](const Entry& e) { return !e.Live(); });
  }
  finishedSinceSweep_ = 0;
}

void RoutineScheduler::Resume(Phase phase) {
  if (resuming_) return;  // a routine stepping its own world: it is resumed from the outer frame
  resuming_ = true;
  phase_ = phase;
  if (phase == Phase::Update) {
    ResumeUpdate();
  } else {
    ResumeEndOfFrame();
  }
  phase_ = Phase::Update;
  resuming_ = false;
  NoteFinished();
}

void RoutineScheduler::TakeDueEntries() {
  const std::uint64_t frame = clock_.frameCount();
  due_.clear();
  frameWaits_.TakeDue(frame, due_);
  gameTimeWaits_.TakeDue(clock_.time() + kEpsilon, due_);
  realTimeWaits_.TakeDue(clock_.unscaledTime() + kEpsilon, due_);
  if (!std::is_sorted(due_.begin(), due_.end(), ById<Entry, Entry>)) {
    std::sort(due_.begin(), due_.end(), ById<Entry, Entry>);
  }
}

void RoutineScheduler::ResumeUpdate() {
  TakeDueEntries();
  if (!newConditions_.empty()) {
    std::sort(newConditions_.begin(), newConditions_.end(), ById<Entry, Entry>);
    scratch_.clear();
    std::merge(conditions_.begin(), conditions_.end(), newConditions_.begin(), newConditions_.end(),
               std::back_inserter(scratch_), ById<Entry, Entry>);
    std::swap(conditions_, scratch_);
    newConditions_.clear();
  }
  // Due routines and conditions are taken in start order; a condition is asked at its turn, so it
  // sees what the routines started before it did in this frame.
  const std::uint64_t frame = clock_.frameCount();
  std::size_t next = 0, asked = 0, kept = 0;
  for (;;) {
    const std::uint64_t before = asked < conditions_.size()
                                     ? conditions_[asked].id
                                     : std::numeric_limits<std::uint64_t>::max();
    for (; next < due_.size() && due_[next].id < before; ++next) {
      const Entry entry = due_[next];
      if (!entry.Live()) continue;
      if (entry.task->earliestFrame > frame) {
        Enqueue(*entry.task);  // a time wait begun earlier in this frame lasts into the next one
      } else {
        Run(*entry.task);
      }
    }
    if (asked == conditions_.size()) break;
    const Entry entry = conditions_[asked++];
    if (!entry.Live()) continue;
    RoutineTask& task = *entry.task;
    bool over = false;
    if (frame >= task.earliestFrame) {
      try {
        const bool holds = (*task.condition)();
        over = task.kind == Wait::Kind::Until ? holds : !holds;
      } catch (...) {
        task.LogFailure(std::current_exception(), "its wait condition");
        Finish(task);
        continue;
      }
    }
    if (over) {
      Run(task);
    } else {
      conditions_[kept++] = entry;
    }
  }
  conditions_.resize(kept);
}

void RoutineScheduler::ResumeEndOfFrame() {
  if (endOfFrame_.empty()) return;
  due_.clear();
  std::swap(due_, endOfFrame_);
  std::sort(due_.begin(), due_.end(), ById<Entry, Entry>);
  const std::uint64_t frame = clock_.frameCount();
  for (std::size_t i = 0; i < due_.size(); ++i) {
    const Entry entry = due_[i];
    if (!entry.Live()) continue;
    if (entry.task->earliestFrame > frame) {
      endOfFrame_.push_back(entry);  // asked for from this very phase: the next frame's
    } else {
      Run(*entry.task);
    }
  }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  const auto found = live_.find(handle.id);
  if (found == live_.end()) return;
  RoutineTask& task = *found->second;
  MarkStopped(task);
  if (!task.running) Finish(task);
}

void RoutineScheduler::StopAll(const Component& owner) {
  if (!perOwner_.contains(&owner)) return;
  StopWhere([&](const RoutineTask& task) { return task.owner == &owner; });
}

void RoutineScheduler::StopEverything() {
  StopWhere([](const RoutineTask&) { return true; });
}

void RoutineScheduler::StopWhere(const std::function<bool(const RoutineTask&)>& match) {
  // In start order; routines started while the others end are stopped as well.
  std::vector<Entry> matched;
  for (std::uint64_t from = 0;;) {
    matched.clear();
    for (const auto& [id, task] : live_) {
      if (id >= from && match(*task)) matched.push_back({id, task});
    }
    if (matched.empty()) return;
    from = nextId_;
    std::sort(matched.begin(), matched.end(), ById<Entry, Entry>);
    for (const Entry& entry : matched) {
      if (!entry.Live()) continue;
      MarkStopped(*entry.task);
      if (!entry.task->running) Finish(*entry.task);
    }
  }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  const auto found = live_.find(handle.id);
  return found != live_.end() && !found->second->stopped;
}

}  // namespace engine
