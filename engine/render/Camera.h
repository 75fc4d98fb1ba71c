#pragma once
// A view into the world from its node's pose, looking along the node's +Z with +Y up. It maps
// points between world space, its viewport (0..1 across its rectangle of the screen, z = distance
// in front of the camera) and screen pixels (origin at the bottom left, y up).
//
// View space is left-handed like the world: x right, y up, z forward. ProjectionMatrix maps the
// view volume from near to far onto -1..1 in x, y and z.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Ray.h"
#include "engine/render/Rect.h"

namespace engine {

class RenderTexture;

// What a camera wipes before it draws.
enum class CameraClear {
  Color,      // its background colour and the depth
  DepthOnly,  // the depth only: it draws over the cameras before it
  Nothing,
};

class Camera : public Component {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";
  static constexpr int kEverything = ~0;

  Camera() = default;
  Camera(const Camera&) = default;
  ~Camera() override;

  // The first live camera of the current world on a node tagged "MainCamera", or none.
  static Camera* main();
  // Cameras that are enabled on an active node, in the order they became so.
  static const std::vector<Camera*>& allCameras();

  // ---- settings ----
  bool orthographic() const { return orthographic_; }
  void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
  // Half the view's height in world units.
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  // The full vertical angle of a perspective view, in degrees.
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  float nearClipPlane() const { return near_; }
  void SetNearClipPlane(float distance) { near_ = distance; }
  float farClipPlane() const { return far_; }
  void SetFarClipPlane(float distance) { far_ = distance; }
  // The part of the screen it draws on, as fractions of the screen's width and height.
  const Rect& rect() const { return rect_; }
  void SetRect(const Rect& normalised) { rect_ = normalised; }
  // Cameras draw in order of depth, lowest first.
  float depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }
  // Layers it draws, one bit per layer.
  int cullingMask() const { return cullingMask_; }
  void SetCullingMask(int mask) { cullingMask_ = mask; }
  // Layers whose objects take touches through it, one bit per layer.
  int eventMask() const { return eventMask_; }
  void SetEventMask(int mask) { eventMask_ = mask; }
  Color backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(Color color) { backgroundColor_ = color; }
  // Drawn after the interface (Renderer::RenderOverInterface) rather than with the world: for
  // models that stand on the windows.
  bool drawnOverInterface() const { return overInterface_; }
  void SetDrawnOverInterface(bool over) { overInterface_ = over; }
  CameraClear clearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClear flags) { clearFlags_ = flags; }
  // Draws into this picture instead of the screen; its rect is then a part of the picture.
  const std::shared_ptr<RenderTexture>& targetTexture() const { return targetTexture_; }
  void SetTargetTexture(std::shared_ptr<RenderTexture> target) {
    targetTexture_ = std::move(target);
  }

  // ---- derived from the settings, the pose and engine::Screen (or the target texture) ----
  Rect pixelRect() const;
  // Width over height of its pixel rectangle.
  float aspect() const;
  Mat4 ProjectionMatrix() const;
  Mat4 ViewMatrix() const;

  Vec3 WorldToViewportPoint(const Vec3& world) const;
  Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  Vec3 ScreenToWorldPoint(const Vec3& screen) const;
  Vec3 ScreenToViewportPoint(const Vec3& screen) const;
  Vec3 ViewportToScreenPoint(const Vec3& viewport) const;
  // From the near plane through the point (its z is ignored), direction of unit length.
  Ray ViewportPointToRay(const Vec3& viewport) const;
  Ray ScreenPointToRay(const Vec3& screen) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Half the width and height of the view at a distance in front of the camera.
  Vec2 HalfExtentAt(float distance) const;

  bool orthographic_ = false;
  bool overInterface_ = false;
  float orthographicSize_ = 5.0f;
  float fieldOfView_ = 60.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
  float depth_ = 0.0f;
  int cullingMask_ = kEverything;
  int eventMask_ = kEverything;
  Color backgroundColor_{0, 0, 0, 255};
  CameraClear clearFlags_ = CameraClear::Color;
  std::shared_ptr<RenderTexture> targetTexture_;
};

}  // namespace engine
