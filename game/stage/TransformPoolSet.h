#pragma once
// One pool per template of an array, made on first use, remembering which pool each copy came
// from so it can be given back without naming its template.
#include <cstddef>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "game/stage/TransformPool.h"

namespace game {

class TransformPoolSet {
 public:
  explicit TransformPoolSet(std::vector<engine::Node*> templates);

  // A copy of the template at that index; none for an index outside the array.
  engine::Node* Get(int templateIndex);
  // Gives a copy back to its pool; a copy that did not come from the set is ignored.
  void Return(engine::Node* copy);
  // Every pool takes back all its copies.
  void ReturnAll();
  std::size_t Count();
  std::size_t TemplateCount() const { return templates_.size(); }

 private:
  struct Origin {
    int templateIndex = 0;
    // The address alone could be a later object's: the handle tells.
    engine::Handle<engine::Node> copy;
  };

  std::vector<engine::Handle<engine::Node>> templates_;
  std::map<int, TransformPool> pools_;
  std::unordered_map<const engine::Node*, Origin> templateOf_;
};

}  // namespace game
