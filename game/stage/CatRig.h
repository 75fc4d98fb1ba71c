#pragma once
// How the rigged cat is laid out for the code that dresses it: the head bone's children, the way
// worn things lie along a bone, and where an accessory row says its item goes.
#include <cstddef>

#include "engine/core/Math.h"

namespace game::cat_rig {

// Children of the head bone.
inline constexpr std::size_t kEarLeft = 1;
inline constexpr std::size_t kEarRight = 2;
inline constexpr std::size_t kCheek = 3;

// Worn things on the head and the spine lie along the bone this way (Euler degrees).
inline const engine::Vec3 kBoneEuler(-90.0f, 0.0f, 90.0f);

// Attach codes of an accessory row (its hideAcce column).
enum AttachCode {
  kOnHead = 0,
  kPetFirst = 11,
  kPetSecond = 12,
  kOnRoot = 15,
  kOnSpine0 = 16,
  kOnSpine1 = 17,
  kFlying = 18,
  kRidden = 19,
};

}  // namespace game::cat_rig
