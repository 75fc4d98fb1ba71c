/*
 * Converts extra-camera points to interface coordinates and keeps one shared state: a handle to
 * the canvas and the input switch. DisableInput goes through GetCamUI to reach the canvas, while
 * IsInputDisabled reads only the stored flag.
 */
#include "game/shell/InterfaceCamera.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiRoot.h"

namespace game {
namespace {

struct State {
  engine::Handle<engine::UiRoot> canvas;
  bool inputDisabled = false;
};

State& TheState() {
  static State state;
  return state;
}

}  // namespace

engine::Vec2 InterfaceCamera::ExtraToUI(const engine::Camera& extraCamera,
                                        const engine::Vec3& worldPoint, int screenWidth,
                                        int screenHeight) {
  const engine::Vec3 v = extraCamera.WorldToViewportPoint(worldPoint);
  const engine::Rect& r = extraCamera.rect();
  // The camera's viewport point is first placed inside its rect, then shifted so that the screen
  // centre is 0. For v.x = 0.5, a rect with x = 0.5 and width = 0.5, and a screen 1000 wide, the
  // result is (0.25 + 0.5 - 0.5) * 1000 = 250.
  return {(v.x * r.width + r.x - 0.5f) * static_cast<float>(screenWidth),
          (v.y * r.height + r.y - 0.5f) * static_cast<float>(screenHeight)};
}

engine::UiRoot* InterfaceCamera::GetCamUI() {
  State& state = TheState();
  // The scene is searched only while the handle is empty. The result is null without a world or a
  // canvas.
  if (!state.canvas && engine::World::HasCurrent()) {
    state.canvas = engine::World::Current().FindObjectOfType<engine::UiRoot>(true);
  }
  return state.canvas.Get();
}

void InterfaceCamera::DisableInput(bool on) {
  // The flag is stored first, so it holds even when no canvas is found to mask.
  TheState().inputDisabled = on;
  if (engine::UiRoot* canvas = GetCamUI()) {
    canvas->SetEventMask(on ? 0 : engine::UiRoot::kEverything);
  }
}

bool InterfaceCamera::IsInputDisabled() { return TheState().inputDisabled; }

}  // namespace game
