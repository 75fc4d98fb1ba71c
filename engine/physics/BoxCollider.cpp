/*
 * Keeps the shared list of enabled colliders and answers geometric questions about them. Enabling
 * and disabling maintain the list, which holds plain pointers, so the destructor removes the
 * collider too. The cast over all colliders filters that list by layer and runs the single-box
 * test on what is left. Boxes are tested in their node's space, so rotated and scaled nodes need
 * no special case.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Node.h"

namespace engine {

namespace {

std::vector<BoxCollider*>& LiveColliders() {
  static std::vector<BoxCollider*> colliders;
  return colliders;
}

}  // namespace

BoxCollider::~BoxCollider() { std::erase(LiveColliders(), this); }

const std::vector<BoxCollider*>& BoxCollider::All() { return LiveColliders(); }

void BoxCollider::OnEnable() {
  auto& live = LiveColliders();
  // The search keeps a collider from being listed twice if it is enabled again.
  if (std::find(live.begin(), live.end(), this) == live.end()) live.push_back(this);
}

void BoxCollider::OnDisable() { std::erase(LiveColliders(), this); }

Bounds BoxCollider::WorldBounds() const {
  const Mat4 toWorld = transform().LocalToWorldMatrix();
  const Vec3 half = size_ * 0.5f;
  Bounds box;
  for (int corner = 0; corner < 8; ++corner) {
    // The three low bits of corner choose the signs of x, y and z: corner 5 is binary 101, which
    // gives +x, -y, +z. The eight values cover every corner.
    const Vec3 local =
        center_ + Vec3((corner & 1) ? half.x : -half.x, (corner & 2) ? half.y : -half.y,
                       (corner & 4) ? half.z : -half.z);
    const Vec3 world = Vec3(toWorld * Vec4(local, 1.0f));
    // The first corner seeds both ends, so the default values of Bounds never widen the result.
    box.min = corner == 0 ? world : glm::min(box.min, world);
    box.max = corner == 0 ? world : glm::max(box.max, world);
  }
  return box;
}

std::optional<float> BoxCollider::Raycast(const Ray& ray, float maxDistance) const {
  // In the box's own space the box is axis-aligned; distances carry over because the direction
  // is mapped with the same matrix and the parameter along the ray is kept.
  const Mat4 toLocal = transform().WorldToLocalMatrix();
  const Vec3 origin = Vec3(toLocal * Vec4(ray.origin, 1.0f)) - center_;
  // With w = 0 the matrix's translation is left out. The result is not normalised, as that would
  // change what a distance along the ray means.
  const Vec3 direction = Vec3(toLocal * Vec4(ray.direction, 0.0f));
  const Vec3 half = size_ * 0.5f;
  // The span of the ray inside the box, narrowed axis by axis. Starting at 0 means a ray that
  // begins inside returns 0, and a box wholly behind the origin is missed.
  float enter = 0.0f;
  float leave = maxDistance;
  for (int axis = 0; axis < 3; ++axis) {
    // A ray parallel to these two faces never crosses them: it runs between them or misses. This
    // also avoids dividing by zero.
    if (std::abs(direction[axis]) < 1e-8f) {
      if (origin[axis] < -half[axis] || origin[axis] > half[axis]) return std::nullopt;
      continue;
    }
    // With half 0.5, origin -2 and direction 1, near is 1.5 and far is 2.5. A negative direction
    // gives them in reverse order, hence the swap.
    float near = (-half[axis] - origin[axis]) / direction[axis];
    float far = (half[axis] - origin[axis]) / direction[axis];
    if (near > far) std::swap(near, far);
    enter = std::max(enter, near);
    leave = std::min(leave, far);
    if (enter > leave) return std::nullopt;
  }
  return enter;
}

std::optional<RaycastHit> BoxCollider::RaycastAll(const Ray& ray, float maxDistance,
                                                  int layerMask) {
  std::optional<RaycastHit> best;
  for (BoxCollider* collider : LiveColliders()) {
    const int layer = collider->node().layer();
    // The range check comes first because shifting by a negative count or by more than 31 is
    // undefined.
    if (layer < 0 || layer > 31 || !(static_cast<unsigned>(layerMask) & (1u << layer))) continue;
    const std::optional<float> distance = collider->Raycast(ray, maxDistance);
    // On equal distances the collider listed earlier wins.
    if (!distance || (best && best->distance <= *distance)) continue;
    best = RaycastHit{collider, *distance, ray.GetPoint(*distance)};
  }
  return best;
}

}  // namespace engine
