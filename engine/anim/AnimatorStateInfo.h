#pragma once
// What an animator layer is playing: the state's names, how far it is (normalised time grows by
// one per loop, so its whole part counts the loops played) and its clip's length.
#include <string>
#include <string_view>

#include "engine/anim/AnimatorController.h"

namespace engine {

struct AnimatorStateInfo {
  int shortNameHash = 0;
  int fullPathHash = 0;
  std::string fullName;  // "<layer>.<state>"
  float normalizedTime = 0.0f;
  float length = 0.0f;  // seconds
  float speed = 1.0f;
  bool loop = false;

  // By short name or full name.
  bool IsName(std::string_view name) const {
    const int hash = StringToHash(name);
    return hash == shortNameHash || hash == fullPathHash;
  }
};

}  // namespace engine
