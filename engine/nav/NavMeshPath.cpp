/*
 * Puts a path back to the values a new one has, while its corner vector keeps its capacity for the
 * next search.
 */
#include "engine/nav/NavMeshPath.h"

namespace engine {

void NavMeshPath::Clear() {
  corners_.clear();
  goal_ = Vec3(0.0f);
  status_ = NavMeshPathStatus::Invalid;
  meshGeneration_ = 0;
}

}  // namespace engine
