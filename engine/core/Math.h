#pragma once
// Vector maths of the engine. Space is left-handed with +Y up and +Z forward; Euler angles are in
// degrees and applied Z first, then X, then Y, the order game tools use for a yaw-pitch-roll camera.
#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline Quat QuatIdentity() { return Quat(1.0f, 0.0f, 0.0f, 0.0f); }

// Degrees (x, y, z) -> rotation, applied Z, then X, then Y.
Quat QuatFromEuler(const Vec3& degrees);
// The inverse of QuatFromEuler; each angle in [0, 360).
Vec3 EulerFromQuat(const Quat& rotation);

// Steps from toward to by at most maxStep, never past it.
float MoveTowards(float from, float to, float maxStep);
Vec3 MoveTowards(const Vec3& from, const Vec3& to, float maxStep);
// Turns from toward to by at most maxDegrees, never past it.
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);

}  // namespace engine
