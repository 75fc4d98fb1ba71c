#pragma once
// The interface's cameras seen from the game: mapping what the extra camera shows onto interface
// coordinates, and switching the interface's touches off while an ad or an animation runs.
#include "engine/core/Math.h"

namespace engine {
class Camera;
class UiRoot;
}  // namespace engine

namespace game {

class InterfaceCamera {
 public:
  // worldPoint as the extra camera shows it, in interface units of a screenWidth x screenHeight
  // virtual screen centred on 0.
  static engine::Vec2 ExtraToUI(const engine::Camera& extraCamera, const engine::Vec3& worldPoint,
                                int screenWidth, int screenHeight);
  // The interface canvas: the first in the scene, looked up again once it is gone.
  static engine::UiRoot* GetCamUI();
  // On: no widget takes a touch (the stage reads IsInputDisabled for the town).
  static void DisableInput(bool on);
  static bool IsInputDisabled();
};

}  // namespace game
