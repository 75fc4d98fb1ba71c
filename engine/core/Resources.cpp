/*
 * Builds each template once inside store_, a scene that is not live, so its components are neither
 * registered nor woken. Instantiate then copies it into the parent's or the target scene.
 */
#include "engine/core/Resources.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

Resources::Resources(World& world)
    : world_(world), store_(std::make_unique<Scene>(world, "Templates", -1, /*live=*/false)) {}

Resources::~Resources() = default;

Resources& Resources::Get() { return World::Current().resources(); }

void Resources::Register(std::string path, Builder builder) {
  // Replaces an earlier builder, but a template already loaded stays in use until UnloadUnused.
  builders_[std::move(path)] = std::move(builder);
}

bool Resources::Has(std::string_view path) const { return builders_.find(path) != builders_.end(); }

Node* Resources::Load(std::string_view path) {
  if (auto it = loaded_.find(path); it != loaded_.end()) return it->second;
  auto builder = builders_.find(path);
  if (builder == builders_.end()) {
    LogWarning("No template is registered at '", path, "'");
    return nullptr;
  }
  const std::size_t slash = path.rfind('/');
  const std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
  Scene* previous = &world_.TargetScene();
  // Nodes the builder creates without a parent also land in the store.
  world_.SetTargetScene(store_.get());
  Node& root = Node::Create(name);
  builder->second(root);
  // In a Load made from within a builder, previous is the store, so the outer build carries on
  // there.
  world_.SetTargetScene(previous == &world_.scenes().ActiveScene() ? nullptr : previous);
  loaded_.emplace(std::string(path), &root);
  return &root;
}

Node* Resources::Instantiate(std::string_view path, Node* parent) {
  Node* original = Load(path);
  return original ? &Node::Instantiate(*original, parent) : nullptr;
}

void Resources::UnloadUnused() {
  // These pointers lead into the store, so they go before it does. Pointers obtained from Load end
  // here too; the builders remain.
  loaded_.clear();
  store_ = std::make_unique<Scene>(world_, "Templates", -1, false);
}

}  // namespace engine
