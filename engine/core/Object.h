#pragma once
// Base of everything that lives in a scene (nodes and components), and the weak handle to it.
#include <memory>
#include <string>

namespace engine {

class Object {
 public:
  Object() = default;
  // A copy is a new object: it gets its own identity, so handles to the original never see it.
  Object(const Object& other) : name_(other.name_) {}
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // True from Destroy until the object goes at the end of the frame.
  bool IsDestroying() const { return destroying_; }

 protected:
  void MarkDestroying() { destroying_ = true; }

 private:
  friend class World;
  template <typename T> friend class Handle;
  std::string name_;
  bool destroying_ = false;
  // Expires with the object; handles watch it.
  std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

// A reference that reads as none once its object is destroyed; never dangles.
template <typename T> class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}  // NOLINT: reads like a pointer
  Handle(T* object) {        // NOLINT: reads like a pointer
    if (object) {
      ptr_ = object;
      life_ = static_cast<const Object*>(object)->life_;
    }
  }
  template <typename U> Handle(const Handle<U>& other)
      : Handle(static_cast<T*>(other.Get())) {}  // NOLINT

  T* Get() const { return life_.expired() ? nullptr : ptr_; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }
  void Reset() { *this = Handle(); }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<char> life_;
};

}  // namespace engine
