#pragma once
// A behaviour attached to a node. The world calls its life-cycle hooks:
// Awake once when it first becomes active, OnEnable/OnDisable as it becomes live or stops being
// live (enabled on an active node), Start before its first Update, Update and LateUpdate every frame
// while live, OnDestroy when it goes, and the application focus and quit notices.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Node;
class Transform;
class World;

class Component : public Object {
 public:
  Component() = default;
  // Copies carry the settings of the original but none of its state: they wake up on their own.
  Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
  ~Component() override;

  Node& node() const { return *node_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and on a node that is active in its hierarchy.
  bool isActiveAndEnabled() const { return live_; }

  template <typename T> T* GetComponent() const;

  // Runs the routine at once up to its first wait; it then resumes each frame its wait is over.
  // A routine stops with its component, or when the node is made inactive.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // "path/of/node (TypeName)" for log lines.
  std::string DebugName() const;

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class Node;
  friend class World;

  using Cloner = std::unique_ptr<Component> (*)(const Component&);

  Node* node_ = nullptr;
  Cloner cloner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;
  bool started_ = false;
  bool registered_ = false;
  std::size_t registryIndex_ = 0;
};

}  // namespace engine
