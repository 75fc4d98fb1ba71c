/*
 * Declares the node and defines its component templates, which have to be visible wherever they
 * are used. Ownership runs downwards through unique_ptr, while parent_ and scene_ are plain back
 * pointers. AddComponent records how to copy the concrete type and passes the component to Attach;
 * the lookups later find it by dynamic_cast, passing over components that are being destroyed.
 */
#pragma once
// An object of the scene hierarchy: a name, tag and layer, an active flag, a transform, its
// components and its children in order.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class World;

// Lists hold nodes by pointer, so a Node& survives reordering and reparenting and ends only with
// the node. Code that keeps one for longer can use a Handle, which reads as null afterwards.
class Node : public Object {
 public:
  // A new node under parent, or at the root of the world's current scene.
  static Node& Create(std::string name = "Node", Node* parent = nullptr);
  // A deep copy of original (its components copied too), under parent or at the scene root.
  static Node& Instantiate(const Node& original, Node* parent = nullptr);

  ~Node() override;
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }

  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // ---- hierarchy ----
  Node* parent() const { return parent_; }
  Node& root();
  // worldPositionStays keeps the world pose; otherwise the local pose is kept.
  void SetParent(Node* parent, bool worldPositionStays = true);
  std::size_t ChildCount() const { return children_.size(); }
  // Null when the index is out of range.
  Node* GetChild(std::size_t index) const;
  Node* FindChild(std::string_view name) const;
  // "a/b/c" below this node.
  Node* Find(std::string_view path) const;
  // The first node of that name in this tree (this node included), depth first.
  Node* FindInTree(std::string_view name);
  bool IsChildOf(const Node& ancestor) const;
  std::size_t SiblingIndex() const;
  void SetSiblingIndex(std::size_t index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  std::string Path() const;

  // ---- components ----
  template <typename T, typename... Args> T& AddComponent(Args&&... args);
  template <typename T> T* GetComponent() const;
  template <typename T> std::vector<T*> GetComponents() const;
  template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <typename T> T* GetComponentInParent() const;
  std::size_t ComponentCount() const { return components_.size(); }
  // Unlike GetChild, needs an index below ComponentCount(), and may return a component that is
  // being destroyed.
  Component* GetComponentAt(std::size_t index) const { return components_[index].get(); }

  // Calls fn on this node and every node below it, depth first, in child order.
  template <typename Fn> void ForEachInTree(Fn&& fn);

 private:
  friend class Scene;
  friend class SceneManager;
  friend class World;
  // Private, so that outside code goes through Create or Instantiate, which give the node an owner
  // at once.
  Node(std::string name, Scene& scene);

  Component& Attach(std::unique_ptr<Component> component, Component::Cloner cloner);
  void RefreshActive(bool parentActive);
  void SetScene(Scene& scene);
  std::unique_ptr<Node> Detach();
  void AdoptChild(std::unique_ptr<Node> child, std::size_t index);
  static Node& CopyTree(const Node& original, Node* parent, Scene& scene);

  Scene* scene_;
  Node* parent_ = nullptr;
  // Bound to this node for life; CopyTree copies the pose across, not the transform object.
  Transform transform_{*this};
  std::string tag_ = "Untagged";
  int layer_ = 0;
  // The node's own switch, kept even while a parent is inactive.
  bool activeSelf_ = true;
  // Cached result for the whole chain: true only if the parent is active (for a root, the scene
  // live) and this node is switched on. Change it through RefreshActive, or components miss their
  // wake or stop.
  bool activeInHierarchy_ = false;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<Node>> children_;
};

// ---- templates ------------------------------------------------------------------------------

template <typename T, typename... Args> T& Node::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
  // Stays null for a type without a copy constructor; CopyTree then logs a warning and leaves that
  // component out.
  Component::Cloner cloner = nullptr;
  if constexpr (std::is_copy_constructible_v<T>) {
    cloner = [](const Component& c) -> std::unique_ptr<Component> {
      // The cast holds because Attach stores this cloner beside the very T it was made for.
      return std::make_unique<T>(static_cast<const T&>(c));
    };
  }
  return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...), cloner));
}

// Matches derived types too, so T may be a base class; among several the one added first wins.
template <typename T> T* Node::GetComponent() const {
  for (const auto& c : components_) {
    if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->IsDestroying()) return typed;
  }
  return nullptr;
}

template <typename T> std::vector<T*> Node::GetComponents() const {
  std::vector<T*> found;
  for (const auto& c : components_) {
    if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->IsDestroying())
      found.push_back(typed);
  }
  return found;
}

// Searches this node first, then each child's branch in order. An inactive node ends the search of
// its whole branch. Nodes of a template are never active in the hierarchy, so searching one needs
// includeInactive = true.
template <typename T> T* Node::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (const auto& child : children_) {
    if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

// Same order and pruning as GetComponentInChildren, collecting every match.
template <typename T> std::vector<T*> Node::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  if (!includeInactive && !activeInHierarchy_) return found;
  for (T* own : GetComponents<T>()) found.push_back(own);
  for (const auto& child : children_) {
    for (T* below : child->GetComponentsInChildren<T>(includeInactive)) found.push_back(below);
  }
  return found;
}

// Starts at this node, not at its parent, and ignores whether nodes are active.
template <typename T> T* Node::GetComponentInParent() const {
  for (const Node* n = this; n; n = n->parent_) {
    if (T* found = n->GetComponent<T>()) return found;
  }
  return nullptr;
}

// fn is handed down as one object, so state it gathers carries through the whole walk. Children
// that fn adds to the node it is visiting are visited too.
template <typename Fn> void Node::ForEachInTree(Fn&& fn) {
  fn(*this);
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->ForEachInTree(fn);
}

// Defined here because it needs the complete Node type.
template <typename T> T* Component::GetComponent() const { return node_->GetComponent<T>(); }

}  // namespace engine
