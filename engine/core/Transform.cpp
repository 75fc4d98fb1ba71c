/*
 * Works out world-space poses by walking up the parent chain on each call. Nothing is cached, so a
 * parent's change shows at once and a read costs more the deeper the node. World setters convert
 * into the parent's space and store local values only.
 */
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Node.h"

namespace engine {

Transform* Transform::parent() const {
  Node* parentNode = node_.parent();
  return parentNode ? &parentNode->transform() : nullptr;
}

Mat4 Transform::LocalMatrix() const {
  // A point is scaled first, then rotated, then moved: with position (1,0,0), scale 2 and no
  // rotation, (1,0,0) lands on (3,0,0).
  Mat4 m = glm::translate(Mat4(1.0f), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

Mat4 Transform::LocalToWorldMatrix() const {
  const Transform* p = parent();
  return p ? p->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

Vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vec3& world) {
  const Transform* p = parent();
  localPosition_ = p ? p->InverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
  const Transform* p = parent();
  return p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(const Quat& world) {
  const Transform* p = parent();
  localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
}

Vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  // Multiplies axis by axis and ignores rotation: 2 on the parent's x and 3 here give 6.
  return p ? p->lossyScale() * localScale_ : localScale_;
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
  return Vec3(LocalToWorldMatrix() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  return Vec3(WorldToLocalMatrix() * Vec4(world, 1.0f));
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
  const Vec3 direction = target - position();
  // A target this close gives no usable direction to normalize, so the rotation stays as it is.
  if (glm::length(direction) < 1e-6f) return;
  // quatLookAtLH builds the left-handed rotation whose +Z looks along direction.
  SetRotation(glm::quatLookAtLH(glm::normalize(direction), worldUp));
}

// Copies local values, so the world poses match only under matching parents.
void Transform::CopyPoseFrom(const Transform& other) {
  localPosition_ = other.localPosition_;
  localRotation_ = other.localRotation_;
  localScale_ = other.localScale_;
}

}  // namespace engine
