#pragma once
// A set of root nodes that is loaded and unloaded together.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;
class World;

class Scene {
 public:
  Scene(World& world, std::string name, int buildIndex, bool live = true);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  // Nodes of a live scene run; those of the template store only wait to be copied.
  bool IsLive() const { return live_; }
  World& world() const { return world_; }

  std::size_t RootCount() const { return roots_.size(); }
  Node* GetRoot(std::size_t index) const;
  Node* FindRoot(std::string_view name) const;

 private:
  friend class Node;
  friend class World;
  friend class SceneManager;

  World& world_;
  std::string name_;
  int buildIndex_;
  bool live_;
  std::vector<std::unique_ptr<Node>> roots_;
};

}  // namespace engine
