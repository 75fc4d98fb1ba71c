#pragma once
// Runs the routines of a world: resumes each one, in the order they were started, in the first
// frame its wait is over.
//
// A frame touches only the routines that are due: timed waits sit in queues ordered by due time
// (game time and real time apart), frame counts in one ordered by frame, end-of-frame resumes in
// their own list. Only "until" and "while" conditions are asked every frame.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
class FrameClock;

class alignas(64) RoutineTask {
 public:
  // Read for every resume: kept together at the front.
  std::uint64_t id = 0;
  std::coroutine_handle<> current;  // innermost routine of the chain, the one to resume
  class RoutineScheduler* scheduler = nullptr;
  std::uint64_t earliestFrame = 0;
  double target = 0;
  Wait::Kind kind = Wait::Kind::NextFrame;
  bool done = false;
  bool stopped = false;
  bool running = false;
  Component* owner = nullptr;
  Routine root;
  std::shared_ptr<const Wait::Condition> condition;  // of an Until or While wait

  void SetWait(const Wait& next, std::coroutine_handle<> resumeAt);
  void LogFailure(std::exception_ptr error, const char* what) const;
};

class RoutineScheduler {
 public:
  enum class Phase { Update, EndOfFrame };

  explicit RoutineScheduler(const FrameClock& clock) : clock_(clock) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Component& owner);
  void StopEverything();
  bool IsRunning(RoutineHandle handle) const;

  void Resume(Phase phase);
  std::size_t Count() const { return active_; }

  const FrameClock& clock() const { return clock_; }
  Phase phase() const { return phase_; }

 private:
  friend class RoutineTask;

  // A routine waiting in a queue. Tasks are reused, so an entry counts only while the task still
  // carries its id and has not ended: a stopped routine's entry is dropped when it comes up.
  struct Entry {
    std::uint64_t id;
    RoutineTask* task;
    bool Live() const { return task->id == id && !task->done; }
  };

  // Entries grouped by the key they come due at; routines that wait alike share a group, so
  // taking a group costs one step however many it holds.
  template <typename Key> class DueQueue {
   public:
    void Push(Key key, Entry entry) {
      // Routines resumed together mostly wait alike: the group of the last push is tried first.
      if (last_ != groups_.end() && last_->first == key) {
        last_->second.push_back(entry);
      } else {
        PushToNewGroup(key, entry);
      }
    }
    // Appends every entry with key <= limit to `out`.
    void TakeDue(Key limit, std::vector<Entry>& out);
    void DropDead();

   private:
    void PushToNewGroup(Key key, Entry entry);

    using Groups = std::map<Key, std::vector<Entry>>;
    Groups groups_;
    typename Groups::iterator last_ = groups_.end();  // the group pushed to last
    std::vector<std::vector<Entry>> spare_;           // emptied groups, kept for their capacity
  };

  void Enqueue(RoutineTask& task);
  RoutineTask& NewTask();
  void Run(RoutineTask& task);
  void Finish(RoutineTask& task);
  void MarkStopped(RoutineTask& task);
  void ResumeUpdate();
  void ResumeEndOfFrame();
  void TakeDueEntries();
  void NoteFinished();
  void StopWhere(const std::function<bool(const RoutineTask&)>& match);

  // Tasks are made in blocks, so routines started together sit together in memory.
  static constexpr std::size_t kBlockSize = 256;

  const FrameClock& clock_;
  std::vector<std::unique_ptr<RoutineTask[]>> blocks_;
  std::size_t usedInLastBlock_ = kBlockSize;
  std::vector<RoutineTask*> free_;
  std::unordered_map<std::uint64_t, RoutineTask*> live_;
  std::unordered_map<const Component*, std::size_t> perOwner_;

  DueQueue<std::uint64_t> frameWaits_;
  DueQueue<double> gameTimeWaits_;
  DueQueue<double> realTimeWaits_;
  std::vector<Entry> endOfFrame_;
  std::vector<Entry> conditions_;     // by id
  std::vector<Entry> newConditions_;  // joins conditions_ at the start of the next update
  std::vector<Entry> due_;            // scratch of the running frame
  std::vector<Entry> scratch_;

  std::uint64_t nextId_ = 1;
  std::size_t active_ = 0;
  std::size_t finishedSinceSweep_ = 0;
  Phase phase_ = Phase::Update;
  bool resuming_ = false;
};

}  // namespace engine
