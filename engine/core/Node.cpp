/*
 * Builds, copies, moves and searches the node tree. Each node is owned by its parent's child list
 * or, without a parent, by its scene's root list, and moving it passes that one owning pointer
 * along. Whether components run follows from the cached activeInHierarchy_, which RefreshActive
 * recomputes downwards after a change of flag or place. In a scene that is not live, nodes stay
 * inactive and their components are neither registered nor woken.
 */
#include "engine/core/Node.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

Node::Node(std::string name, Scene& scene) : scene_(&scene) { SetName(std::move(name)); }

Node::~Node() {
  // Children first, then own components, so nothing outlives what it hangs from.
  children_.clear();
  components_.clear();
}

Node& Node::Create(std::string name, Node* parent) {
  // A given parent decides the scene; the world's target scene counts only for root nodes.
  Scene& scene = parent ? parent->scene() : World::Current().TargetScene();
  auto owned = std::unique_ptr<Node>(new Node(std::move(name), scene));
  Node& node = *owned;
  if (parent) {
    node.parent_ = parent;
    parent->children_.push_back(std::move(owned));
    node.activeInHierarchy_ = parent->activeInHierarchy_;
  } else {
    scene.roots_.push_back(std::move(owned));
    node.activeInHierarchy_ = scene.IsLive();
  }
  return node;
}

// Leaves activeInHierarchy_ false throughout, so Attach registers the copied components in a live
// scene but wakes none; the caller must run RefreshActive once the tree is complete. Components
// and children being destroyed are left out.
Node& Node::CopyTree(const Node& original, Node* parent, Scene& scene) {
  auto owned = std::unique_ptr<Node>(new Node(original.Name(), scene));
  Node& copy = *owned;
  copy.tag_ = original.tag_;
  copy.layer_ = original.layer_;
  copy.activeSelf_ = original.activeSelf_;
  copy.transform_.CopyPoseFrom(original.transform_);
  if (parent) {
    copy.parent_ = parent;
    parent->children_.push_back(std::move(owned));
  } else {
    scene.roots_.push_back(std::move(owned));
  }
  // Not active yet: the copy wakes as a whole once it is complete.
  for (const auto& component : original.components_) {
    if (component->IsDestroying()) continue;
    if (!component->cloner_) {
      LogWarning("Cannot copy ", component->DebugName(), ": the component is not copyable");
      continue;
    }
    // The cloner goes along, so the copy can itself be copied.
    copy.Attach(component->cloner_(*component), component->cloner_);
  }
  for (const auto& child : original.children_) {
    if (!child->IsDestroying()) CopyTree(*child, &copy, scene);
  }
  return copy;
}

Node& Node::Instantiate(const Node& original, Node* parent) {
  Scene& scene = parent ? parent->scene() : World::Current().TargetScene();
  // Built apart and then hung under parent, so a copy made under its own original is not copied
  // into itself.
  Node& copy = CopyTree(original, nullptr, scene);
  // CopyTree put the copy among the scene's roots; Detach takes it out again before the parent
  // adopts it.
  if (parent) parent->AdoptChild(copy.Detach(), parent->children_.size());
  const bool parentActive = parent ? parent->activeInHierarchy_ : scene.IsLive();
  copy.RefreshActive(parentActive);
  return copy;
}

// The back pointer and the cloner are set before the world sees the component. The reference stays
// good when components_ grows, as the vector moves only the owning pointers.
Component& Node::Attach(std::unique_ptr<Component> component, Component::Cloner cloner) {
  Component& c = *component;
  c.node_ = this;
  c.cloner_ = cloner;
  components_.push_back(std::move(component));
  if (scene_->IsLive()) {
    World& world = scene_->world();
    world.Register(c);
    if (activeInHierarchy_) world.Wake(c);
  }
  return c;
}

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Under an inactive parent only the flag changes; it takes effect when the parent is next
  // activated.
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : scene_->IsLive());
}

// Acts only on nodes whose state really changes, and a node's own components are handled before
// those of its children. The loops go by index and read the size anew each round, so they stay
// valid if a callback adds a component or child.
void Node::RefreshActive(bool parentActive) {
  const bool now = parentActive && activeSelf_ && scene_->IsLive() && !IsDestroying();
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    World& world = scene_->world();
    for (std::size_t i = 0; i < components_.size(); ++i) {
      Component& c = *components_[i];
      if (now) {
        world.Wake(c);
      } else {
        if (c.live_) world.StopBeingLive(c);
        // Routines stop even on a component that was not live, and nothing here restarts them on
        // reactivation.
        c.StopAllRoutines();
      }
    }
  }
  for (std::size_t i = 0; i < children_.size(); ++i)
    children_[i]->RefreshActive(activeInHierarchy_);
}

Node& Node::root() {
  Node* n = this;
  while (n->parent_) n = n->parent_;
  return *n;
}

// The node must be in the list it is looked up in. The caller receives ownership and has to put it
// into another list, or the node dies with the pointer; scene_ and the active state are left as
// they were.
std::unique_ptr<Node> Node::Detach() {
  auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [this](const std::unique_ptr<Node>& n) { return n.get() == this; });
  std::unique_ptr<Node> owned = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  return owned;
}

// Sets only the link and the place in the list. Scene and active state are up to the caller, as in
// SetParent.
void Node::AdoptChild(std::unique_ptr<Node> child, std::size_t index) {
  child->parent_ = this;
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
}

void Node::SetScene(Scene& scene) {
  scene_ = &scene;
  for (auto& child : children_) child->SetScene(scene);
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // IsChildOf does not count the node itself, hence the separate test. A loop would cut the branch
  // off from its scene and make upward walks endless.
  if (parent && (parent == this || parent->IsChildOf(*this))) {
    LogError("Cannot parent ", Path(), " under its own descendant ", parent->Path());
    return;
  }
  if (parent && parent->scene_->IsLive() != scene_->IsLive()) {
    LogError("Cannot move ", Path(), " between a template and a live scene; copy it instead");
    return;
  }
  // Read before Detach, while the old parent still counts towards the world pose.
  const Vec3 worldPos = transform_.position();
  const Quat worldRot = transform_.rotation();
  const Vec3 worldScale = transform_.lossyScale();
  std::unique_ptr<Node> owned = Detach();
  if (parent) {
    parent->AdoptChild(std::move(owned), parent->children_.size());
    if (parent->scene_ != scene_) SetScene(*parent->scene_);
  } else {
    scene_->roots_.push_back(std::move(owned));
  }
  if (worldPositionStays) {
    transform_.SetPosition(worldPos);
    transform_.SetRotation(worldRot);
    const Vec3 parentScale = parent ? parent->transform_.lossyScale() : Vec3(1.0f);
    // Local scale is the world scale divided by the parent's: 6 under a parent of 2 becomes 3. An
    // axis the parent scales to zero gets 0 instead of a division by zero.
    transform_.SetLocalScale(Vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                                  parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                                  parentScale.z != 0 ? worldScale.z / parentScale.z : 0));
  }
  // Comes last, so that components woken by the move find the new parent, scene and pose in place.
  RefreshActive(parent ? parent->activeInHierarchy_ : scene_->IsLive());
}

Node* Node::GetChild(std::size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

Node* Node::FindChild(std::string_view name) const {
  for (const auto& child : children_) {
    if (child->Name() == name && !child->IsDestroying()) return child.get();
  }
  return nullptr;
}

// Takes one part per round: "a/b" looks up "a", then "b" below it. Empty parts are skipped, so
// "a//b" equals "a/b" and an empty path gives this node. Nodes being destroyed are not found.
Node* Node::Find(std::string_view path) const {
  const Node* at = this;
  while (at && !path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    at = part.empty() ? at : at->FindChild(part);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Node*>(at);
}

Node* Node::FindInTree(std::string_view name) {
  Node* found = nullptr;
  // The walk cannot stop early; testing found first keeps later matches from replacing the first.
  ForEachInTree([&](Node& n) {
    if (!found && n.Name() == name && !n.IsDestroying()) found = &n;
  });
  return found;
}

bool Node::IsChildOf(const Node& ancestor) const {
  for (const Node* n = parent_; n; n = n->parent_) {
    if (n == &ancestor) return true;
  }
  return false;
}

std::size_t Node::SiblingIndex() const {
  const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) return i;
  }
  return 0;
}

// The index is the node's final place, counted after its removal: moving A to 2 in A B C D gives B
// C A D. Larger values mean last.
void Node::SetSiblingIndex(std::size_t index) {
  auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  const std::size_t from = SiblingIndex();
  index = std::min(index, siblings.size() - 1);
  if (from == index) return;
  std::unique_ptr<Node> owned = std::move(siblings[from]);
  siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
}

void Node::SetAsLastSibling() {
  const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  SetSiblingIndex(siblings.size() - 1);
}

std::string Node::Path() const { return parent_ ? parent_->Path() + "/" + Name() : Name(); }

}  // namespace engine
