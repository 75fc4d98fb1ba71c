#pragma once
// The running engine: scenes, routines, templates and the frame loop. Game code reaches the
// newest world through World::Current(); tests make one per test.
//
// One frame (Step): posted work, Start of new components, Update, routines, LateUpdate, the render
// callback, end-of-frame routines and hooks, then deferred destroys and a pending scene load.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/FrameClock.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"

namespace engine {

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static bool HasCurrent();

  FrameClock& clock() { return clock_; }
  RoutineScheduler& routines() { return *routines_; }
  SceneManager& scenes() { return *scenes_; }
  Resources& resources() { return *resources_; }
  MainThreadQueue& mainThread() { return mainThread_; }

  void Step(double dt);
  void SetRenderCallback(std::function<void()> render) { render_ = std::move(render); }
  int AddEndOfFrameHook(std::function<void()> hook);
  void RemoveEndOfFrameHook(int id);

  // Deferred to the end of the frame.
  void Destroy(Node& node);
  void Destroy(Component& component);

  void SendApplicationFocus(bool hasFocus);
  void SendApplicationQuit();

  template <typename T> T* FindObjectOfType(bool includeInactive = false) const;
  template <typename T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  Node* FindWithTag(std::string_view tag) const;

  // Where Node::Create puts a node that has no parent.
  Scene& TargetScene() const { return target_ ? *target_ : scenes_->ActiveScene(); }
  void SetTargetScene(Scene* scene) { target_ = scene; }

  std::size_t LiveComponentCount() const;

 private:
  friend class Node;
  friend class Component;
  friend class SceneManager;

  // Life cycle, driven by Node and Component.
  void Register(Component& c);
  void Unregister(Component& c);
  void Wake(Component& c);
  void BecomeLive(Component& c);
  void StopBeingLive(Component& c);
  void DestroyNow(Node& node);
  void DestroyComponentNow(Component& c);
  void TearDown(Component& c);
  void RunStarts();
  void RunDestroys();
  void CompactRegistry();
  template <typename Fn> void ForEachLive(Fn&& fn);
  template <typename Fn> void ForEachRoot(Fn&& fn) const;

  World* previous_;
  FrameClock clock_;
  MainThreadQueue mainThread_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<Resources> resources_;
  Scene* target_ = nullptr;

  std::vector<Component*> registry_;
  bool registryHoles_ = false;
  std::vector<Handle<Component>> startQueue_;
  std::vector<Handle<Node>> destroyNodes_;
  std::vector<Handle<Component>> destroyComponents_;
  std::function<void()> render_;
  std::vector<std::pair<int, std::function<void()>>> endOfFrameHooks_;
  int nextHookId_ = 1;
  bool tearingDown_ = false;
};

template <typename Fn> void World::ForEachRoot(Fn&& fn) const {
  for (Scene* scene : {&scenes_->ActiveScene(), &scenes_->KeptScene()}) {
    for (std::size_t i = 0; i < scene->RootCount(); ++i) fn(*scene->GetRoot(i));
  }
}

template <typename T> T* World::FindObjectOfType(bool includeInactive) const {
  T* found = nullptr;
  ForEachRoot([&](Node& root) {
    if (!found) found = root.GetComponentInChildren<T>(includeInactive);
  });
  return found;
}

template <typename T> std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> found;
  ForEachRoot([&](Node& root) {
    for (T* c : root.GetComponentsInChildren<T>(includeInactive)) found.push_back(c);
  });
  return found;
}

// Shorthands for game code.
inline void Destroy(Node& node) { World::Current().Destroy(node); }
inline void Destroy(Component& component) { World::Current().Destroy(component); }
inline void DontDestroyOnLoad(Node& node) { World::Current().scenes().DontDestroyOnLoad(node); }

// The component of type T in the world, made on a new node of its own when there is none.
template <typename T> T& FindOrCreate(std::string_view nodeName) {
  World& world = World::Current();
  if (T* found = world.FindObjectOfType<T>(true)) return *found;
  return Node::Create(std::string(nodeName)).AddComponent<T>();
}

}  // namespace engine
