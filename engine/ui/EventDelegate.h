#pragma once
// A list of callbacks fired in the order they were added. A callback may add or remove callbacks
// (itself included) while the list fires: one removed before its turn is skipped, and one added
// waits for the next fire.
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args> class EventDelegate {
 public:
  using Callback = std::function<void(Args...)>;

  EventDelegate() = default;
  // A copied widget starts with no listeners: they were wired to the original.
  EventDelegate(const EventDelegate&) {}
  EventDelegate& operator=(const EventDelegate&) = delete;

  // Returns an id for Remove.
  int Add(Callback callback) {
    if (!callback) return 0;
    entries_.push_back(std::make_shared<Entry>(Entry{nextId_, std::move(callback), true}));
    return nextId_++;
  }
  void Remove(int id) {
    for (auto& entry : entries_) {
      if (entry->id == id) entry->alive = false;
    }
    Compact();
  }
  void Clear() {
    for (auto& entry : entries_) entry->alive = false;
    Compact();
  }
  bool Empty() const { return Count() == 0; }
  std::size_t Count() const {
    std::size_t count = 0;
    for (const auto& entry : entries_) count += entry->alive ? 1u : 0u;
    return count;
  }

  // Fires only the index-th live callback (counting from 0); nothing when there are fewer.
  void FireAt(std::size_t index, Args... args) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      std::shared_ptr<Entry> entry = entries_[i];
      if (!entry->alive) continue;
      if (index-- == 0) {
        entry->callback(args...);
        return;
      }
    }
  }

  void Fire(Args... args) {
    ++firing_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
      // Held by value: a callback may grow the list or destroy its own entry.
      std::shared_ptr<Entry> entry = entries_[i];
      if (entry->alive) entry->callback(args...);
    }
    --firing_;
    Compact();
  }

 private:
  struct Entry {
    int id;
    Callback callback;
    bool alive;
  };

  void Compact() {
    if (firing_ == 0) {
      std::erase_if(entries_, [](const std::shared_ptr<Entry>& entry) { return !entry->alive; });
    }
  }

  std::vector<std::shared_ptr<Entry>> entries_;
  int nextId_ = 1;
  int firing_ = 0;
};

}  // namespace engine
