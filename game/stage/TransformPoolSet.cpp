/*
 * Get makes a pool at the first request for an index and records, under the copy's address, the
 * index it came from; Return looks that record up to find the pool. An address can be used again
 * once its node is destroyed, so a record whose handle no longer yields that address is replaced
 * or erased. Count also clears the records of dead copies.
 */
#include "game/stage/TransformPoolSet.h"

#include "engine/core/Log.h"

namespace game {

TransformPoolSet::TransformPoolSet(std::vector<engine::Node*> templates) {
  templates_.reserve(templates.size());
  for (engine::Node* node : templates) templates_.emplace_back(node);
}

engine::Node* TransformPoolSet::Get(int templateIndex) {
  if (templateIndex < 0 || static_cast<std::size_t>(templateIndex) >= templates_.size()) {
    engine::LogError("Pool set: no template ", templateIndex, " among ", templates_.size());
    return nullptr;
  }
  auto pool = pools_.find(templateIndex);
  if (pool == pools_.end()) {
    pool = pools_
               .emplace(templateIndex,
                        TransformPool(templates_[static_cast<std::size_t>(templateIndex)].Get()))
               .first;
  }
  engine::Node* copy = pool->second.GetFromPool();
  if (!copy) return nullptr;
  Origin& origin = templateOf_[copy];
  // Fills a record just made by operator[] as well as a stale one; a reused copy keeps its own.
  if (origin.copy.Get() != copy) origin = Origin{templateIndex, copy};
  return copy;
}

void TransformPoolSet::Return(engine::Node* copy) {
  if (!copy) return;
  const auto found = templateOf_.find(copy);
  if (found == templateOf_.end()) return;
  if (found->second.copy.Get() != copy) {
    templateOf_.erase(found);
    return;
  }
  // An index is recorded only after its pool exists, and no pool is erased, so at() finds it.
  pools_.at(found->second.templateIndex).ReturnToPool(copy);
}

void TransformPoolSet::ReturnAll() {
  for (auto& [index, pool] : pools_) pool.ReturnAllToPool();
}

std::size_t TransformPoolSet::Count() {
  std::size_t total = 0;
  for (auto& [index, pool] : pools_) total += pool.Count();
  std::erase_if(templateOf_, [](const auto& entry) { return !entry.second.copy; });
  return total;
}

}  // namespace game
