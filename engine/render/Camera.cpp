/*
 * Converts points between world, viewport and screen space, and keeps the list of enabled cameras.
 * Results are computed on each call from the settings, the node's pose and the screen or target
 * size, so nothing needs refreshing when those change. Screen conversions go through viewport
 * space. Throughout, z carries the distance along the camera's forward axis, which is what lets a
 * point be converted there and back.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/app/Screen.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/RenderTexture.h"

namespace engine {
namespace {

// Keeps degenerate settings (an empty viewport, a point in the camera's plane) from turning
// every later result into NaN.
constexpr float kTiny = 1e-7f;

// Keeps the sign, so a w just behind the camera stays negative; zero and NaN come out as kTiny.
float NonZero(float value) {
  if (std::fabs(value) >= kTiny) return value;
  return value < 0.0f ? -kTiny : kTiny;
}

// One list shared by every world, built on first use and kept in order of enabling.
std::vector<Camera*>& LiveCameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}

}  // namespace

// Erasing an absent entry does nothing, so this is harmless after OnDisable and leaves no dangling
// pointer without it.
Camera::~Camera() { std::erase(LiveCameras(), this); }

void Camera::OnEnable() {
  auto& cameras = LiveCameras();
  if (std::find(cameras.begin(), cameras.end(), this) == cameras.end()) cameras.push_back(this);
}

void Camera::OnDisable() { std::erase(LiveCameras(), this); }

const std::vector<Camera*>& Camera::allCameras() { return LiveCameras(); }

Camera* Camera::main() {
  if (!World::HasCurrent()) return nullptr;
  const World* current = &World::Current();
  for (Camera* camera : LiveCameras()) {
    const Node& node = camera->node();
    // The list spans worlds, and a camera being destroyed may still be in it.
    if (&node.scene().world() == current && !camera->IsDestroying() &&
        node.tag() == kMainCameraTag) {
      return camera;
    }
  }
  return nullptr;
}

// ---- projection -------------------------------------------------------------------------------

Rect Camera::pixelRect() const {
  const float width =
      static_cast<float>(targetTexture_ ? targetTexture_->width() : Screen::Width());
  const float height =
      static_cast<float>(targetTexture_ ? targetTexture_->height() : Screen::Height());
  return {rect_.x * width, rect_.y * height, rect_.width * width, rect_.height * height};
}

float Camera::aspect() const {
  const Rect pixels = pixelRect();
  // An empty rectangle counts as square, which keeps a zero aspect out of the projection.
  if (pixels.width <= 0.0f || pixels.height <= 0.0f) return 1.0f;
  return pixels.width / pixels.height;
}

Mat4 Camera::ProjectionMatrix() const {
  const float aspectRatio = aspect();
  if (orthographic_) {
    const float halfHeight = orthographicSize_;
    const float halfWidth = halfHeight * aspectRatio;
    return glm::orthoLH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, near_, far_);
  }
  return glm::perspectiveLH_NO(glm::radians(fieldOfView_), aspectRatio, near_, far_);
}

Mat4 Camera::ViewMatrix() const {
  // The inverse of the camera's pose; its scale plays no part in what it sees.
  const Transform& pose = transform();
  // Moves the camera to the origin first, then undoes its turn; the conjugate is the inverse only
  // for a unit quaternion.
  return glm::mat4_cast(glm::conjugate(pose.rotation())) *
         glm::translate(Mat4(1.0f), -pose.position());
}

Vec2 Camera::HalfExtentAt(float distance) const {
  if (orthographic_) return Vec2(orthographicSize_ * aspect(), orthographicSize_);
  // At 60 degrees and distance 10, tan(30 degrees) * 10 gives a half height of about 5.77.
  const float halfHeight = std::tan(glm::radians(fieldOfView_) * 0.5f) * distance;
  return Vec2(halfHeight * aspect(), halfHeight);
}

// ---- conversions ------------------------------------------------------------------------------

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
  const Vec4 view = ViewMatrix() * Vec4(world, 1.0f);
  const Vec4 clip = ProjectionMatrix() * view;
  // In perspective w equals view z, so behind the camera x and y come out mirrored; the negative z
  // returned is what tells such points apart.
  const float w = NonZero(clip.w);
  return Vec3(clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z);
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
  const Vec2 centred = Vec2(viewport) * 2.0f - 1.0f;
  const Vec3 view(centred * HalfExtentAt(viewport.z), viewport.z);
  const Transform& pose = transform();
  return pose.position() + pose.rotation() * view;
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& screen) const {
  const Rect pixels = pixelRect();
  // With a rectangle starting at pixel 960 and 960 wide, screen x 1440 becomes 480 / 960 = 0.5.
  return Vec3((screen.x - pixels.x) / NonZero(pixels.width),
              (screen.y - pixels.y) / NonZero(pixels.height), screen.z);
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& viewport) const {
  const Rect pixels = pixelRect();
  return Vec3(pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height,
              viewport.z);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vec3& viewport) const {
  const Vec3 onNearPlane = ViewportToWorldPoint(Vec3(viewport.x, viewport.y, near_));
  if (orthographic_) return {onNearPlane, transform().forward()};
  // Aimed through the point one unit out, so a near plane at zero still gives a direction.
  const Vec3 oneUnitOut = ViewportToWorldPoint(Vec3(viewport.x, viewport.y, 1.0f));
  return {onNearPlane, glm::normalize(oneUnitOut - transform().position())};
}

Ray Camera::ScreenPointToRay(const Vec3& screen) const {
  return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace engine
