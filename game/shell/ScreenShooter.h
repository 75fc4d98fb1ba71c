#pragma once
// Pictures of the town: the screenshot handed to the photo viewer, and the big screenshot written
// to the data folder. Renders go through the program's renderer; with none that draws (headless),
// a picture of the camera's background colour stands in, of the same size.
#include <filesystem>
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/render/Image.h"

namespace engine {
class Camera;
class Renderer;
}  // namespace engine

namespace game {

class ScreenShooter : public engine::Component {
 public:
  using Action = std::function<void()>;

  static constexpr int kBigWidth = 4096;
  static constexpr int kBigHeight = 2304;
  static constexpr const char* kBigFolder = "screenshots";
  static constexpr const char* kBigPrefix = "cattown_";
  static constexpr const char* kBigEnding = ".png";

  static ScreenShooter& Instance();
  // The renderer pictures are drawn with; none: the stand-in picture.
  static void SetRenderer(engine::Renderer* renderer);

  // At the end of this frame: the main camera, 0.5 closer, into a screen-sized opaque picture,
  // opened in the photo viewer; then action.
  void ScreenShot(Action action = {});
  // The extra camera (when asked and set) or the main camera at 4096 x 2304, as a PNG in the data
  // folder; the file written, or none.
  std::optional<std::filesystem::path> ScreenShotBigSize(bool useExtraCamera);
  void SetExtraCamera(engine::Camera* camera);

  // One render of camera into a picture of that size, opaque.
  static engine::Image RenderCamera(engine::Camera& camera, int width, int height);
  // The picture of the last ScreenShot.
  const engine::Image& LastShot() const { return lastShot_; }

 private:
  engine::Routine Shoot(Action action);
  // Past the highest number already in the folder, so an earlier run's files stay.
  int NextBigIndex(const std::filesystem::path& folder);

  engine::Image lastShot_;
  engine::Handle<engine::Camera> extraCamera_;
  int bigCounter_ = 0;
};

}  // namespace game
