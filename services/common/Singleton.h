#pragma once
// Shared instance of a plain class: made on first access under a lock, dropped by ResetInstance
// (a cloud import and the tests rebuild the player data from nothing).
//
//   class DataManager : public services::Singleton<DataManager> { ... };
//   DataManager::Instance().Foo();
#include <memory>
#include <mutex>

namespace services {

template <typename T> class Singleton {
 public:
  static T& Instance() {
    std::lock_guard lock(mutex_);
    if (!instance_) instance_ = std::make_unique<T>();
    return *instance_;
  }

  static bool HasInstance() {
    std::lock_guard lock(mutex_);
    return instance_ != nullptr;
  }

  static void ResetInstance() {
    std::unique_ptr<T> old;
    {
      std::lock_guard lock(mutex_);
      old = std::move(instance_);
    }
    // Destroyed outside the lock so a destructor may reach other shared instances.
  }

 protected:
  Singleton() = default;
  ~Singleton() = default;

 private:
  inline static std::mutex mutex_;
  inline static std::unique_ptr<T> instance_;
};

}  // namespace services
