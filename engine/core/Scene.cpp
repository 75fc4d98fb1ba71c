#include "engine/core/Scene.h"

#include "engine/core/Node.h"

namespace engine {

Scene::Scene(World& world, std::string name, int buildIndex, bool live)
    : world_(world), name_(std::move(name)), buildIndex_(buildIndex), live_(live) {}

Scene::~Scene() = default;

Node* Scene::GetRoot(std::size_t index) const {
  return index < roots_.size() ? roots_[index].get() : nullptr;
}

Node* Scene::FindRoot(std::string_view name) const {
  for (const auto& root : roots_) {
    if (root->Name() == name && !root->IsDestroying()) return root.get();
  }
  return nullptr;
}

}  // namespace engine
