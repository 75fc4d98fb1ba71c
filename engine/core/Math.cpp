/*
 * Converts between Euler degrees and quaternions, and steps numbers, points and rotations towards
 * a target. The step functions return the target itself once it is within reach, so repeated calls
 * end exactly on it.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float Wrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // Rounding noise just below zero would otherwise read as almost a full turn: -0.0001 becomes
  // 359.9999 above and 0 here.
  if (wrapped >= 359.9995f) wrapped = 0.0f;
  return wrapped;
}

}  // namespace

Quat QuatFromEuler(const Vec3& degrees) {
  const Vec3 r = glm::radians(degrees);
  const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
  const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
  const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
  return qy * qx * qz;
}

Vec3 EulerFromQuat(const Quat& rotation) {
  // Matrix of R = Ry * Rx * Rz; read the angles back from its entries.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  // m[col][row]
  const float sinX = -m[2][1];
  float x, y, z;
  // With X near 90 degrees either way its cosine is close to zero, and so are the atan2 arguments
  // of the other branch.
  if (std::fabs(sinX) > 0.99999f) {
    // Gimbal lock: fold Z into Y.
    x = sinX > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  } else {
    x = std::asin(sinX);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  }
  return Vec3(Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z)));
}

float MoveTowards(float from, float to, float maxStep) {
  if (std::fabs(to - from) <= maxStep) return to;
  return from + (to > from ? maxStep : -maxStep);
}

Vec3 MoveTowards(const Vec3& from, const Vec3& to, float maxStep) {
  const Vec3 along = to - from;
  const float distance = glm::length(along);
  if (distance <= maxStep || distance == 0.0f) return to;
  return from + along / distance * maxStep;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  const Quat a = glm::normalize(from);
  Quat b = glm::normalize(to);
  // q and -q are one rotation: turn the short way.
  const float dot = glm::dot(a, b);
  if (dot < 0.0f) b = -b;
  // The dot product is the cosine of half the angle: 0.7071 gives 45, doubled to 90 degrees. The
  // min keeps rounding above 1 from making acos return NaN.
  const float angle = glm::degrees(2.0f * std::acos(std::min(std::fabs(dot), 1.0f)));
  if (angle <= maxDegrees || angle <= 0.0f) return b;
  return glm::normalize(glm::slerp(a, b, maxDegrees / angle));
}

}  // namespace engine
