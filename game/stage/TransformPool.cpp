/*
 * Copies move between two lists of handles: a queue of free ones, taken from the front and
 * refilled at the back, and a list of those in use. Handles whose node is gone or being destroyed
 * are dropped as they are met, and Count sweeps out the rest. Until such a sweep, InUseCount and
 * FreeCount can still include dead copies.
 */
#include "game/stage/TransformPool.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace game {

engine::Node* TransformPool::GetFromPool() {
  while (!free_.empty()) {
    engine::Handle<engine::Node> copy = free_.front();
    free_.pop_front();
    engine::Node* node = copy.Get();
    if (!node || node->IsDestroying()) continue;
    inUse_.push_back(copy);
    node->SetActive(true);
    return node;
  }
  return CreateInstance();
}

engine::Node* TransformPool::CreateInstance() {
  engine::Node* original = template_.Get();
  if (!original) {
    engine::LogError("Pool: its template is gone; no copy made");
    return nullptr;
  }
  engine::Node& copy = engine::Node::Instantiate(*original, parent_.Get());
  copy.SetActive(true);
  inUse_.emplace_back(&copy);
  return &copy;
}

void TransformPool::ReturnToPool(engine::Node* copy) {
  if (!copy) return;
  const auto found = std::find(inUse_.begin(), inUse_.end(), copy);
  if (found == inUse_.end()) return;
  // Erased before the destroying check, so a dying copy leaves the pool altogether.
  inUse_.erase(found);
  if (copy->IsDestroying()) return;
  free_.emplace_back(copy);
  copy->SetActive(false);
}

void TransformPool::ReturnAllToPool() {
  while (!inUse_.empty()) {
    engine::Handle<engine::Node> last = inUse_.back();
    // Copies handed out as A, B, C enter the free queue as C, B, A.
    inUse_.pop_back();
    engine::Node* node = last.Get();
    if (!node || node->IsDestroying()) continue;
    free_.push_back(last);
    node->SetActive(false);
  }
}

void TransformPool::SetRootActive(bool active) {
  if (engine::Node* root = parent_.Get()) root->SetActive(active);
}

std::size_t TransformPool::Count() {
  DropDead();
  return inUse_.size() + free_.size();
}

void TransformPool::DropDead() {
  std::erase_if(inUse_, [](const auto& copy) { return !Alive(copy); });
  std::erase_if(free_, [](const auto& copy) { return !Alive(copy); });
}

}  // namespace game
