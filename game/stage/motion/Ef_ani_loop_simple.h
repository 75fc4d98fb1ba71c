#pragma once
// A flipbook: steps the renderer's material through the tiles of a sprite sheet of columns x rows,
// left to right and top to bottom, at fps. At the end it starts over (loop), switches its object
// off (hideAtEnd) or holds its last tile.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Material;
class Renderable;
}  // namespace engine

namespace game {

class Ef_ani_loop_simple : public engine::Component {
 public:
  int columns = 4;
  int rows = 4;
  int fps = 20;
  bool loop = false;
  bool hideAtEnd = true;
  // Its own copy of the material, so other users of the sheet keep their tile.
  bool instanceMaterial = false;
  // Runs at real speed while the time scale slows the game (and stands while it is 0).
  bool unscaledTime = false;

  void Pause() { paused_ = true; }
  void Resume() { paused_ = false; }
  bool paused() const { return paused_; }
  int frame() const { return frame_; }
  const std::shared_ptr<engine::Material>& material() const { return material_; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Handle<engine::Renderable> renderer_;
  std::shared_ptr<engine::Material> material_;
  int frame_ = 0;
  int lastFrame_ = -1;
  // Summed in double: whole tile counts such as 0.75 s x 20 land on their tile, not one short.
  double time_ = 0.0;
  int frameCount_ = 0;
  engine::Vec2 tileSize_{1.0f};
  bool paused_ = false;
};

}  // namespace game
