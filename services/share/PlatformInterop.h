#pragma once
// The platform's object interop as sharing needs it: make an object of a named class, read a
// static field, call a method or a static method. Objects are handles; values are texts or
// handles. RecordingPlatformInterop is the stand-in of the desktop and tests.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace services {

struct InteropObject {
  std::int64_t id = 0;  // 0: none
  bool operator==(const InteropObject&) const = default;
};

using InteropValue = std::variant<std::string, InteropObject, bool>;

class PlatformInterop {
 public:
  virtual ~PlatformInterop() = default;
  virtual InteropObject NewObject(const std::string& className,
                                  const std::vector<InteropValue>& args) = 0;
  virtual InteropValue GetStatic(const std::string& className, const std::string& field) = 0;
  virtual InteropValue Call(InteropObject object, const std::string& method,
                            const std::vector<InteropValue>& args) = 0;
  virtual InteropValue CallStatic(const std::string& className, const std::string& method,
                                  const std::vector<InteropValue>& args) = 0;
};

// Records every object and call. Static fields read as "<class>.<field>"; calls give a new object,
// and a file object's "exists" answers whether the file is on disk.
class RecordingPlatformInterop final : public PlatformInterop {
 public:
  struct Entry {
    std::string kind;    // "new", "static", "call", "callStatic"
    std::string target;  // class name, or "#<id>" for an object
    std::string name;    // field or method
    std::vector<InteropValue> args;
    InteropValue result;
  };

  InteropObject NewObject(const std::string& className,
                          const std::vector<InteropValue>& args) override;
  InteropValue GetStatic(const std::string& className, const std::string& field) override;
  InteropValue Call(InteropObject object, const std::string& method,
                    const std::vector<InteropValue>& args) override;
  InteropValue CallStatic(const std::string& className, const std::string& method,
                          const std::vector<InteropValue>& args) override;

  const std::vector<Entry>& Entries() const { return entries_; }
  // The class each object was made as, "" for one a call returned.
  std::string ClassOf(InteropObject object) const;
  // The calls made on objects of one method name, in order.
  std::vector<const Entry*> CallsNamed(const std::string& method) const;

 private:
  InteropObject Make(const std::string& className, const std::vector<InteropValue>& args);

  std::vector<Entry> entries_;
  std::vector<std::pair<std::string, std::vector<InteropValue>>> objects_;  // by id - 1
};

}  // namespace services
