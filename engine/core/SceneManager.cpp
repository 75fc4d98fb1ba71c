#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"

namespace engine {

SceneManager::SceneManager(World& world)
    : world_(world),
      active_(std::make_unique<Scene>(world, "Untitled", -1)),
      kept_(std::make_unique<Scene>(world, "Kept", -1)) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(std::string name, int buildIndex, Builder builder) {
  const int existing = FindEntry(name);
  if (existing >= 0) {
    entries_[static_cast<std::size_t>(existing)] = {std::move(name), buildIndex,
                                                    std::move(builder)};
    return;
  }
  entries_.push_back({std::move(name), buildIndex, std::move(builder)});
}

int SceneManager::FindEntry(std::string_view name) const {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

bool SceneManager::LoadScene(std::string_view name) {
  const int entry = FindEntry(name);
  if (entry < 0) {
    LogError("No scene is registered under the name '", name, "'");
    return false;
  }
  pending_ = entry;
  return true;
}

bool SceneManager::LoadScene(int buildIndex) {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].buildIndex == buildIndex) {
      pending_ = static_cast<int>(i);
      return true;
    }
  }
  LogError("No scene is registered with build index ", buildIndex);
  return false;
}

void SceneManager::DontDestroyOnLoad(Node& node) {
  Node& root = node.root();
  if (&root.scene() == kept_.get()) return;
  if (!root.scene().IsLive()) {
    LogWarning("A template cannot be kept across scenes: ", root.Path());
    return;
  }
  Scene& from = root.scene();
  for (auto it = from.roots_.begin(); it != from.roots_.end(); ++it) {
    if (it->get() != &root) continue;
    std::unique_ptr<Node> owned = std::move(*it);
    from.roots_.erase(it);
    owned->SetScene(*kept_);
    kept_->roots_.push_back(std::move(owned));
    return;
  }
}

int SceneManager::AddLoadedListener(LoadedListener listener) {
  listeners_.emplace_back(nextListenerId_, std::move(listener));
  return nextListenerId_++;
}

void SceneManager::RemoveLoadedListener(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void SceneManager::ApplyPendingLoad() {
  if (pending_ < 0) return;
  // A copy: the builder may register scenes while it runs.
  const Entry entry = entries_[static_cast<std::size_t>(pending_)];
  pending_ = -1;

  // Unload the old scene completely before the new one is built.
  while (active_->RootCount() > 0) world_.DestroyNow(*active_->GetRoot(active_->RootCount() - 1));
  active_ = std::make_unique<Scene>(world_, entry.name, entry.buildIndex);
  LogInfo("Scene '", entry.name, "' (build index ", entry.buildIndex, ") loading");
  if (entry.builder) entry.builder(*active_);
  const auto listeners = listeners_;  // a listener may remove itself
  for (const auto& [id, listener] : listeners) listener(*active_);
}

void SceneManager::UnloadAll() {
  // An OnDestroy may make new nodes; a few passes take those too, without looping for ever.
  constexpr int kPasses = 8;
  for (int pass = 0; pass < kPasses; ++pass) {
    if (active_->RootCount() == 0 && kept_->RootCount() == 0) return;
    for (Scene* scene : {active_.get(), kept_.get()}) {
      while (scene->RootCount() > 0) world_.DestroyNow(*scene->GetRoot(scene->RootCount() - 1));
    }
  }
  LogError("Nodes were still being made while the world was going away");
}

}  // namespace engine
