#pragma once
// The motion components' tests: the shell's fixture (settable clock, scripted draws) with the
// world stepped at a fixed dt chosen by each test.
#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "tests/game/shell/ShellFixture.h"

namespace game::testing {

class MotionTest : public ShellTest {
 protected:
  void Steps(int frames, double dt) {
    for (int i = 0; i < frames; ++i) world().Step(dt);
  }
};

// A node that is not live yet, so authored fields are in place before the component wakes.
inline engine::Node& Dormant(const char* name, engine::Node* parent = nullptr) {
  engine::Node& node = engine::Node::Create(name, parent);
  node.SetActive(false);
  return node;
}

inline void ExpectNear(const engine::Vec3& actual, const engine::Vec3& expected,
                       float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace game::testing
