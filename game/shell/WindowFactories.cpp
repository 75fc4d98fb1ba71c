/*
 * Keeps one process-wide table from window id to factory, which Make consults whenever a window is
 * needed. Factories come in ready-made through Register, or are wrapped around a template path or
 * a build function by the two helpers at the end.
 */
#include "game/shell/WindowFactories.h"

#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "game/shell/UIWindowTable.h"

namespace game {
namespace {

struct Registry {
  std::map<UIId, WindowFactories::Factory> factories;
  std::set<UIId> reported;
};

// Built on the first call, so registration works however early it happens.
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

void WindowFactories::Register(UIId id, Factory factory) {
  TheRegistry().factories[id] = std::move(factory);
  // A new registration lets the id be reported again if it later lacks a usable factory.
  TheRegistry().reported.erase(id);
}

bool WindowFactories::Has(UIId id) { return TheRegistry().factories.contains(id); }

void WindowFactories::Clear() {
  TheRegistry().factories.clear();
  TheRegistry().reported.clear();
}

engine::Node* WindowFactories::Make(UIId id, engine::Node* parent) {
  Registry& registry = TheRegistry();
  auto found = registry.factories.find(id);
  if (found == registry.factories.end() || !found->second) {
    // insert reports true just the first time, which limits the warning to one per id.
    if (registry.reported.insert(id).second) {
      engine::LogWarning("Window ", static_cast<int>(id),
                         " cannot open: no window is registered for it yet");
    }
    return nullptr;
  }
  engine::Node* made = found->second(parent);
  if (!made) engine::LogError("Window ", static_cast<int>(id), " could not be made");
  return made;
}

WindowFactories::Factory WindowFactories::FromTemplate(std::string path) {
  return [path = std::move(path)](engine::Node* parent) {
    return engine::Resources::Get().Instantiate(path, parent);
  };
}

void WindowFactories::RegisterBuilt(UIId id, std::function<void(engine::Node& root)> build) {
  const UIWindowEntry* entry = FindWindowEntry(id);
  const std::string path =
      entry ? entry->resourcePath : "ui/windows/" + std::to_string(static_cast<int>(id));
  // Nothing is built at registration. The first make in a world registers the template; later ones
  // find the path taken and only copy. An id without a table entry, say 12, uses "ui/windows/12".
  Register(id, [path, build = std::move(build)](engine::Node* parent) -> engine::Node* {
    engine::Resources& resources = engine::World::Current().resources();
    if (!resources.Has(path)) resources.Register(path, build);
    return resources.Instantiate(path, parent);
  });
}

}  // namespace game
