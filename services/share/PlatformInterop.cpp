/*
 * Answers interop requests with invented results and logs each one as an entry, so sharing code
 * can run and be checked without the platform. An object is only a class name and its arguments
 * stored in a list, and its handle is its place there. Constructors and both kinds of call draw
 * ids from that one list, which keeps handles distinct across them.
 */
#include "services/share/PlatformInterop.h"

#include <filesystem>

namespace services {

namespace {
std::string Handle(InteropObject object) { return "#" + std::to_string(object.id); }
}  // namespace

InteropObject RecordingPlatformInterop::Make(const std::string& className,
                                             const std::vector<InteropValue>& args) {
  // The id is the size after adding, so the first object gets 1 and 0 stays free for "none".
  objects_.emplace_back(className, args);
  return InteropObject{static_cast<std::int64_t>(objects_.size())};
}

InteropObject RecordingPlatformInterop::NewObject(const std::string& className,
                                                  const std::vector<InteropValue>& args) {
  const InteropObject object = Make(className, args);
  entries_.push_back({"new", className, {}, args, object});
  return object;
}

InteropValue RecordingPlatformInterop::GetStatic(const std::string& className,
                                                 const std::string& field) {
  InteropValue value = className + "." + field;
  entries_.push_back({"static", className, field, {}, value});
  return value;
}

InteropValue RecordingPlatformInterop::Call(InteropObject object, const std::string& method,
                                            const std::vector<InteropValue>& args) {
  // The nameless result takes an id even when "exists" replaces it below: after object 1, an
  // "exists" call uses up 2 and the next object is 3.
  InteropValue result = Make({}, {});
  // A file object knows whether its path is on disk.
  if (method == "exists" && object.id > 0 &&
      static_cast<std::size_t>(object.id) <= objects_.size()) {
    // The path is the first constructor argument; with no arguments, or a first one that is not
    // text, the answer is false.
    const auto& made = objects_[static_cast<std::size_t>(object.id - 1)].second;
    const auto* path = made.empty() ? nullptr : std::get_if<std::string>(&made.front());
    result = path != nullptr && std::filesystem::exists(*path);
  }
  entries_.push_back({"call", Handle(object), method, args, result});
  return result;
}

InteropValue RecordingPlatformInterop::CallStatic(const std::string& className,
                                                  const std::string& method,
                                                  const std::vector<InteropValue>& args) {
  InteropValue result = Make({}, {});
  entries_.push_back({"callStatic", className, method, args, result});
  return result;
}

std::string RecordingPlatformInterop::ClassOf(InteropObject object) const {
  if (object.id <= 0 || static_cast<std::size_t>(object.id) > objects_.size()) return {};
  return objects_[static_cast<std::size_t>(object.id - 1)].first;
}

// Static calls count too. The pointers lead into entries_, so use them before the next request is
// recorded, which may move the entries.
std::vector<const RecordingPlatformInterop::Entry*> RecordingPlatformInterop::CallsNamed(
    const std::string& method) const {
  std::vector<const Entry*> out;
  for (const Entry& e : entries_)
    if ((e.kind == "call" || e.kind == "callStatic") && e.name == method) out.push_back(&e);
  return out;
}

}  // namespace services
