/*
 * Runs the frame loop and the life cycle of components. A component goes through Register, Wake,
 * BecomeLive and Start, and leaves through TearDown; flags on it record how far it has come.
 * Destroy marks its target, stops its routines and queues it, and RunDestroys frees it late in
 * Step. Registry slots stay in place while hooks run and are compacted at the end of the frame.
 */
#include "engine/core/World.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine {
namespace {

World* g_current = nullptr;

// A throwing hook is logged with its owner and does not stop the frame.
template <typename Fn> void Guarded(Component& c, const char* hook, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    LogError(hook, " of ", c.DebugName(), " threw: ", e.what());
  } catch (...) {
    LogError(hook, " of ", c.DebugName(), " threw an unknown error");
  }
}

}  // namespace

World::World()
    : previous_(g_current),
      routines_(std::make_unique<RoutineScheduler>(clock_)),
      scenes_(std::make_unique<SceneManager>(*this)),
      resources_(std::make_unique<Resources>(*this)) {
  g_current = this;
}

World::~World() {
  tearingDown_ = true;
  // Scenes go while the routines still exist, because TearDown calls StopAll on them. g_current is
  // restored last, so code run by these steps still finds this world.
  scenes_->UnloadAll();
  routines_->StopEverything();
  resources_.reset();
  g_current = previous_;
}

World& World::Current() {
  if (!g_current) {
    LogError("No engine world exists; make one before using scenes or components");
    std::terminate();
  }
  return *g_current;
}

bool World::HasCurrent() { return g_current != nullptr; }

// ---- the frame --------------------------------------------------------------------------------

void World::Step(double dt) {
  clock_.Advance(dt);
  mainThread_.Drain();
  RunStarts();
  ForEachLive([](Component& c) { Guarded(c, "Update", [&] { c.Update(); }); });
  routines_->Resume(RoutineScheduler::Phase::Update);
  ForEachLive([](Component& c) { Guarded(c, "LateUpdate", [&] { c.LateUpdate(); }); });
  if (render_) render_();
  routines_->Resume(RoutineScheduler::Phase::EndOfFrame);
  // A copy, because a hook may add or remove hooks while the list is walked; one added now first
  // runs next frame.
  const auto hooks = endOfFrameHooks_;
  for (const auto& [id, hook] : hooks) hook();
  RunDestroys();
  scenes_->ApplyPendingLoad();
  CompactRegistry();
}

template <typename Fn> void World::ForEachLive(Fn&& fn) {
  // The count is taken up front, so a component registered by a hook waits for a later pass.
  // Indices stay good when the registry grows, and emptied slots are skipped.
  const std::size_t count = registry_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = registry_[i];
    if (c && c->live_ && c->started_ && !c->IsDestroying()) fn(*c);
  }
}

void World::RunStarts() {
  // Components woken by a Start run their own Start in the same pass.
  for (std::size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i].Get();
    if (!c || c->started_ || !c->live_ || c->IsDestroying()) continue;
    // Set before the call, so a component queued twice, by being disabled and enabled again before
    // its Start, starts only once.
    c->started_ = true;
    Guarded(*c, "Start", [&] { c->Start(); });
  }
  std::erase_if(startQueue_, [](const Handle<Component>& h) {
    Component* c = h.Get();
    return !c || c->started_ || c->IsDestroying();
  });
}

int World::AddEndOfFrameHook(std::function<void()> hook) {
  endOfFrameHooks_.emplace_back(nextHookId_, std::move(hook));
  return nextHookId_++;
}

void World::RemoveEndOfFrameHook(int id) {
  std::erase_if(endOfFrameHooks_, [id](const auto& entry) { return entry.first == id; });
}

void World::SendApplicationFocus(bool hasFocus) {
  ForEachLive([&](Component& c) {
    Guarded(c, "OnApplicationFocus", [&] { c.OnApplicationFocus(hasFocus); });
  });
}

void World::SendApplicationQuit() {
  const std::size_t count = registry_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = registry_[i];
    // Needs only Awake, not live or started, so disabled components hear of the quit too.
    if (c && c->awoken_ && !c->IsDestroying()) {
      Guarded(*c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
    }
  }
}

Node* World::FindWithTag(std::string_view tag) const {
  Node* found = nullptr;
  ForEachRoot([&](Node& root) {
    if (found) return;
    root.ForEachInTree([&](Node& n) {
      if (!found && n.activeInHierarchy() && !n.IsDestroying() && n.tag() == tag) found = &n;
    });
  });
  return found;
}

std::size_t World::LiveComponentCount() const {
  std::size_t count = 0;
  for (const Component* c : registry_) count += c && c->live_ ? 1 : 0;
  return count;
}

// ---- life cycle -------------------------------------------------------------------------------

void World::Register(Component& c) {
  c.registered_ = true;
  c.registryIndex_ = registry_.size();
  registry_.push_back(&c);
}

void World::Unregister(Component& c) {
  if (!c.registered_) return;
  c.registered_ = false;
  if (c.registryIndex_ < registry_.size() && registry_[c.registryIndex_] == &c) {
    // The slot is emptied, not erased, so a ForEachLive in progress keeps its indices.
    registry_[c.registryIndex_] = nullptr;
    registryHoles_ = true;
  }
}

void World::CompactRegistry() {
  if (!registryHoles_) return;
  std::erase(registry_, nullptr);
  // [p, null, q] becomes [p, q], so the index of q drops from 2 to 1; with the old one Unregister
  // would miss it and leave a dangling pointer.
  for (std::size_t i = 0; i < registry_.size(); ++i) registry_[i]->registryIndex_ = i;
  registryHoles_ = false;
}

void World::Wake(Component& c) {
  if (c.IsDestroying()) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    Guarded(c, "Awake", [&] { c.Awake(); });
  }
  // Checked after Awake, which may have disabled or destroyed the component.
  if (c.enabled_ && !c.live_ && !c.IsDestroying() && c.node_->activeInHierarchy()) BecomeLive(c);
}

void World::BecomeLive(Component& c) {
  c.live_ = true;
  Guarded(c, "OnEnable", [&] { c.OnEnable(); });
  if (!c.started_) startQueue_.emplace_back(&c);
}

void World::StopBeingLive(Component& c) {
  c.live_ = false;
  Guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

void World::Destroy(Node& node) {
  if (node.IsDestroying()) return;
  // The whole tree is marked at once, so later hooks of this frame skip it; only its top is
  // queued.
  node.ForEachInTree([&](Node& n) {
    n.MarkDestroying();
    for (auto& c : n.components_) {
      c->MarkDestroying();
      routines_->StopAll(*c);
    }
  });
  destroyNodes_.emplace_back(&node);
}

void World::Destroy(Component& component) {
  if (component.IsDestroying()) return;
  component.MarkDestroying();
  routines_->StopAll(component);
  destroyComponents_.emplace_back(&component);
}

void World::RunDestroys() {
  // OnDestroy may destroy more; keep going until nothing is left.
  while (!destroyNodes_.empty() || !destroyComponents_.empty()) {
    // Moved out first, because OnDestroy may queue more while this batch is walked; the outer loop
    // takes those.
    auto components = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (auto& handle : components) {
      if (Component* c = handle.Get()) DestroyComponentNow(*c);
    }
    auto nodes = std::move(destroyNodes_);
    destroyNodes_.clear();
    for (auto& handle : nodes) {
      if (Node* n = handle.Get()) DestroyNow(*n);
    }
  }
}

void World::TearDown(Component& c) {
  c.MarkDestroying();
  routines_->StopAll(c);
  if (c.live_) StopBeingLive(c);
  // Only a component that had Awake gets OnDestroy, and clearing the flag first keeps it to one
  // call.
  if (c.awoken_) {
    c.awoken_ = false;
    Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
  }
  Unregister(c);
}

void World::DestroyNow(Node& node) {
  // Every component is torn down before the tree is freed, so OnDestroy can still reach the other
  // nodes in it.
  node.ForEachInTree([&](Node& n) {
    n.MarkDestroying();
    for (std::size_t i = 0; i < n.components_.size(); ++i) TearDown(*n.components_[i]);
  });
  std::unique_ptr<Node> owned = node.Detach();
  owned.reset();
}

void World::DestroyComponentNow(Component& c) {
  TearDown(c);
  auto& list = c.node_->components_;
  std::erase_if(list, [&](const std::unique_ptr<Component>& owned) { return owned.get() == &c; });
}

}  // namespace engine
