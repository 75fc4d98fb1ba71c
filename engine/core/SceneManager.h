#pragma once
// Scenes registered by name and build index, each made by a builder. Loading one replaces the
// active scene at the end of the frame; nodes marked to be kept move to a scene that never unloads.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class Node;
class World;

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;
  using LoadedListener = std::function<void(Scene&)>;

  explicit SceneManager(World& world);
  ~SceneManager();

  void Register(std::string name, int buildIndex, Builder builder);
  // Queue a load for the end of the frame; false (and a log line) for an unknown scene.
  bool LoadScene(std::string_view name);
  bool LoadScene(int buildIndex);
  bool HasPendingLoad() const { return pending_ >= 0; }

  Scene& ActiveScene() const { return *active_; }
  Scene& KeptScene() const { return *kept_; }
  void DontDestroyOnLoad(Node& node);

  int AddLoadedListener(LoadedListener listener);
  void RemoveLoadedListener(int id);

  // The world calls this at the end of the frame.
  void ApplyPendingLoad();
  // Unloads everything (the world is going away).
  void UnloadAll();

 private:
  struct Entry {
    std::string name;
    int buildIndex;
    Builder builder;
  };
  int FindEntry(std::string_view name) const;

  World& world_;
  std::vector<Entry> entries_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> kept_;
  int pending_ = -1;
  std::vector<std::pair<int, LoadedListener>> listeners_;
  int nextListenerId_ = 1;
};

}  // namespace engine
