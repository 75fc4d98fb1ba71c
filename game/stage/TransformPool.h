#pragma once
// Reusable copies of one template object, so short-lived objects (delivery particles, cell
// markers, HUD icons) are not made and destroyed over and over. Copies are handed out active and
// taken back inactive; the pool never destroys one. A copy destroyed by someone else (a field
// rebuild clears its decor) is dropped from the lists, never handed out again.
#include <cstddef>
#include <deque>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Object.h"

namespace game {

class TransformPool {
 public:
  explicit TransformPool(engine::Node* templateNode, engine::Node* parent = nullptr)
      : template_(templateNode), parent_(parent) {}

  // The copy returned longest ago, active again and where it was left, or a new copy; none only
  // when the template itself is gone.
  engine::Node* GetFromPool();
  // A new copy of the template, under the parent when there is one, active and in use.
  engine::Node* CreateInstance();
  // Ignores none and copies this pool did not hand out (or already has back).
  void ReturnToPool(engine::Node* copy);
  // Every copy in use, the last handed out first.
  void ReturnAllToPool();
  // Shows or hides the whole group under the parent at once.
  void SetRootActive(bool active);
  // Copies made so far that still exist.
  std::size_t Count();

  std::size_t InUseCount() const { return inUse_.size(); }
  std::size_t FreeCount() const { return free_.size(); }
  engine::Node* parent() const { return parent_.Get(); }

 private:
  static bool Alive(const engine::Handle<engine::Node>& copy) {
    const engine::Node* node = copy.Get();
    return node && !node->IsDestroying();
  }
  void DropDead();

  std::vector<engine::Handle<engine::Node>> inUse_;
  std::deque<engine::Handle<engine::Node>> free_;
  engine::Handle<engine::Node> template_;
  engine::Handle<engine::Node> parent_;
};

}  // namespace game
