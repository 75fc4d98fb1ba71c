/*
 * Checks how a camera converts points between world, viewport and screen, how it casts rays
 * through pixels, and which camera is picked as the main one. The conversions depend on the
 * camera's pose, its projection, its rectangle and the shared Screen size, so the fixture fixes
 * that size before a test makes cameras. Expected points are either worked out by hand or found by
 * converting there and back. The last tests follow the shared camera list as cameras are disabled,
 * deactivated, destroyed or lose their world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace {

using engine::Camera;
using engine::Node;
using engine::Rect;
using engine::Vec3;

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Cameras read the screen's size; every test starts on the 540 x 960 window and leaves it as found.
class CameraTest : public ::testing::Test {
 protected:
  // The initialisers read the old size before the body overwrites it; Screen is shared by the
  // whole process, so a size left behind would reach other tests.
  CameraTest() : savedWidth_(engine::Screen::Width()), savedHeight_(engine::Screen::Height()) {
    engine::Screen::SetSize(540, 960);
  }
  ~CameraTest() override { engine::Screen::SetSize(savedWidth_, savedHeight_); }

  // Angles are in degrees. The node belongs to the fixture's world, so the returned reference must
  // not outlive it.
  Camera& MakeCamera(const Vec3& position, const Vec3& euler, std::string name = "camera") {
    Node& node = Node::Create(std::move(name));
    node.transform().SetPosition(position);
    node.transform().SetEulerAngles(euler);
    return node.AddComponent<Camera>();
  }

  engine::World world;

 private:
  int savedWidth_;
  int savedHeight_;
};

TEST_F(CameraTest, OrthographicViewportCornersAndCentreAreKnownWorldPoints) {
  // Turned 90 degrees about +Y it looks along +X, with its right along -Z.
  Camera& camera = MakeCamera({1, 2, 3}, {0, 90, 0});
  camera.SetOrthographic(true);
  camera.SetOrthographicSize(2.5f);
  const float halfWidth = 2.5f * 540.0f / 960.0f;  // 1.40625 at 9:16
  EXPECT_FLOAT_EQ(camera.aspect(), 0.5625f);

  // One point in three spaces. In viewport and screen space z is the distance ahead of the camera,
  // in world units, and passes between the two unchanged.
  struct Case {
    Vec3 viewport;
    Vec3 world;
    Vec3 screen;
  };
  // For the lower left corner at distance 10: x = 1 + 10 = 11 along the view, y = 2 - 2.5 = -0.5,
  // and left is +Z, so z = 3 + 1.40625.
  const Case cases[] = {
      {{0.5f, 0.5f, 10}, {11, 2, 3}, {270, 480, 10}},
      {{0, 0, 10}, {11, -0.5f, 3 + halfWidth}, {0, 0, 10}},
      {{1, 0, 10}, {11, -0.5f, 3 - halfWidth}, {540, 0, 10}},
      {{0, 1, 10}, {11, 4.5f, 3 + halfWidth}, {0, 960, 10}},
      {{1, 1, 4}, {5, 4.5f, 3 - halfWidth}, {540, 960, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "viewport " << c.viewport.x << ", " << c.viewport.y);
    ExpectNear(camera.ViewportToWorldPoint(c.viewport), c.world);
    ExpectNear(camera.WorldToViewportPoint(c.world), c.viewport);
    ExpectNear(camera.ViewportToScreenPoint(c.viewport), c.screen);
    ExpectNear(camera.ScreenToWorldPoint(c.screen), c.world);
  }

  // A camera on the right half of the screen maps its own rectangle, and is half as wide.
  camera.SetRect(Rect{0.5f, 0, 0.5f, 1});
  EXPECT_FLOAT_EQ(camera.aspect(), 270.0f / 960.0f);
  // The rectangle covers pixels 270 to 540 across, so 405 is its middle.
  ExpectNear(camera.ScreenToViewportPoint({405, 480, 7}), {0.5f, 0.5f, 7});
  // The height still spans 5 units; only the width halves, to 0.703125 on either side.
  ExpectNear(camera.ScreenToWorldPoint({540, 960, 10}), {11, 4.5f, 3 - halfWidth / 2});
}

TEST_F(CameraTest, PerspectiveEdgesFollowTheVerticalFieldOfViewAndTheAspect) {
  Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
  camera.SetFieldOfView(90.0f);  // the top edge rises one unit per unit of distance
  const float distance = 8.0f;
  ExpectNear(camera.WorldToViewportPoint({0, distance, distance}), {0.5f, 1, distance});
  // The field of view is vertical, so the side edge is nearer by the aspect: 8 * 0.5625 = 4.5
  // units out at distance 8.
  ExpectNear(camera.WorldToViewportPoint({distance * 0.5625f, 0, distance}), {1, 0.5f, distance});
  ExpectNear(camera.ViewportToWorldPoint({0, 0, distance}),
             {-distance * 0.5625f, -distance, distance});
}

TEST_F(CameraTest, WorldScreenWorldRoundTripsAtARotatedPose) {
  struct Setup {
    const char* name;
    bool orthographic;
    Rect viewport;
  };
  const Setup setups[] = {
      {"orthographic", true, {0, 0, 1, 1}},
      {"perspective", false, {0, 0, 1, 1}},
      {"orthographic in a corner", true, {0.5f, 0.25f, 0.5f, 0.5f}},
      {"perspective in a corner", false, {0.5f, 0.25f, 0.5f, 0.5f}},
  };
  for (const Setup& setup : setups) {
    SCOPED_TRACE(setup.name);
    Camera& camera = MakeCamera({3, 7, -4}, {35, 120, 10}, setup.name);
    camera.SetOrthographic(setup.orthographic);
    // Size and field of view are both set whatever the projection, so one body serves all the
    // setups.
    camera.SetOrthographicSize(2.5f);
    camera.SetFieldOfView(50.0f);
    camera.SetRect(setup.viewport);
    const engine::Transform& pose = camera.transform();

    // Offsets run along the camera's own right, up and forward. Some points fall outside the
    // picture: at distance 3 the full-screen perspective view reaches about 0.79 to the side, less
    // than 1.2, so the conversions must not clamp to the edges.
    for (const Vec3& offset : {Vec3(0, 0, 5), Vec3(1.2f, -0.7f, 3), Vec3(-2, 1.5f, 40)}) {
      const Vec3 point = pose.position() + pose.right() * offset.x + pose.up() * offset.y +
                         pose.forward() * offset.z;
      const Vec3 screen = camera.WorldToScreenPoint(point);
      EXPECT_NEAR(screen.z, offset.z, 1e-3f) << "z is the distance along the camera's forward";
      ExpectNear(camera.ScreenToWorldPoint(screen), point);
      // The tolerance is in pixels here: with 960 pixels over 5 units, an error of 0.001 units
      // would already be about 0.2 pixels.
      ExpectNear(camera.WorldToScreenPoint(camera.ScreenToWorldPoint(screen)), screen, 0.05f);
      ExpectNear(camera.ViewportToScreenPoint(camera.ScreenToViewportPoint(screen)), screen, 1e-2f);
    }

    // The matrices say the same as the conversions: the view centre lands on clip-space 0, 0.
    const glm::vec4 clip = camera.ProjectionMatrix() * camera.ViewMatrix() *
                           glm::vec4(pose.position() + pose.forward() * 5.0f, 1.0f);
    // Dividing by w matters for the perspective setups, where w changes with distance.
    EXPECT_NEAR(clip.x / clip.w, 0.0f, 1e-4f);
    EXPECT_NEAR(clip.y / clip.w, 0.0f, 1e-4f);
  }
}

TEST_F(CameraTest, ScreenPointToRayStartsOnTheNearPlaneAndPassesThroughThePoint) {
  for (const bool orthographic : {true, false}) {
    SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
    Camera& camera = MakeCamera({-2, 10, 5}, {50, 210, 0});
    camera.SetOrthographic(orthographic);
    camera.SetOrthographicSize(2.5f);
    camera.SetNearClipPlane(0.5f);
    const engine::Transform& pose = camera.transform();

    const engine::Ray centre = camera.ScreenPointToRay({270, 480, 0});
    ExpectNear(centre.direction, pose.forward(), 1e-5f);
    // The z of 0 in the screen point does not put the origin at the camera; the ray starts at the
    // near plane, 0.5 ahead.
    ExpectNear(centre.origin, pose.position() + pose.forward() * 0.5f);

    const engine::Ray aside = camera.ScreenPointToRay({100, 800, 0});
    EXPECT_NEAR(glm::length(aside.direction), 1.0f, 1e-5f);
    const Vec3 target = camera.ScreenToWorldPoint({100, 800, 12});
    // The depth of 12 is measured along the camera's forward, not along the slanted ray, so the
    // length to travel is found by projecting the target onto the ray.
    const float along = glm::dot(target - aside.origin, aside.direction);
    ExpectNear(aside.GetPoint(along), target);
    // Orthographic rays are parallel; they differ by origin alone.
    if (orthographic) ExpectNear(aside.direction, pose.forward(), 1e-5f);
  }
}

TEST_F(CameraTest, MainIsTheFirstLiveCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& untagged = MakeCamera({0, 0, 0}, {0, 0, 0}, "ui");
  EXPECT_EQ(Camera::main(), nullptr);

  Camera& first = MakeCamera({0, 0, 0}, {0, 0, 0}, "first");
  first.node().SetTag("MainCamera");
  Camera& second = MakeCamera({0, 0, 0}, {0, 0, 0}, "second");
  second.node().SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), &first);

  first.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &second);
  second.node().SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr) << "a disabled camera and one on an inactive node";
  // The list holds the untagged camera too; the tag matters just for main(). Disabled cameras and
  // those on inactive nodes drop out of both.
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&untagged}));

  first.SetEnabled(true);
  second.node().SetActive(true);
  EXPECT_EQ(Camera::main(), &first);
  engine::Destroy(first.node());
  EXPECT_EQ(Camera::main(), &second) << "a camera on its way out is not handed out";
  // The answer has to be the same right after Destroy and once a step has passed. The two cameras
  // left are the untagged one and the second.
  world.Step(0.1);
  EXPECT_EQ(Camera::main(), &second);
  EXPECT_EQ(Camera::allCameras().size(), 2u);
}

// Uses no fixture, because the world has to end inside the test while the shared list lives on. An
// entry left behind would point to a destroyed camera.
TEST(CameraWorld, CamerasLeaveTheListWithTheirWorld) {
  {
    engine::World world;
    Node::Create("camera").AddComponent<Camera>().node().SetTag("MainCamera");
    EXPECT_NE(Camera::main(), nullptr);
  }
  EXPECT_TRUE(Camera::allCameras().empty());
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
