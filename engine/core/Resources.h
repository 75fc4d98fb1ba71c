#pragma once
// Templates registered under a path: a builder makes the template's node tree on first use, the
// template is kept, and copies of it are made under a parent.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Node;
class Scene;
class World;

class Resources {
 public:
  using Builder = std::function<void(Node& root)>;

  explicit Resources(World& world);
  ~Resources();

  static Resources& Get();

  void Register(std::string path, Builder builder);
  bool Has(std::string_view path) const;
  // The template at path, made on first use; none (and a log line) for an unknown path.
  Node* Load(std::string_view path);
  // A copy of the template under parent (or at the active scene's root); none for an unknown path.
  Node* Instantiate(std::string_view path, Node* parent = nullptr);
  // Forget the templates made so far (they are made again on next use).
  void UnloadUnused();

 private:
  World& world_;
  std::map<std::string, Builder, std::less<>> builders_;
  std::map<std::string, Node*, std::less<>> loaded_;
  std::unique_ptr<Scene> store_;
};

}  // namespace engine
