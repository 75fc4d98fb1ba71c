#include "engine/anim/AnimatorController.h"

namespace engine {

int StringToHash(std::string_view name) {
  // FNV-1a: stable across runs and builds, so hashes may be kept in tables.
  std::uint32_t hash = 2166136261u;
  for (const char c : name) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return static_cast<int>(hash);
}

int AnimatorLayer::FindState(int hash) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].nameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::FindParameter(int hash) const {
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].hash == hash) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace engine
