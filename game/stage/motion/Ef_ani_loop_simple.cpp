/*
 * Start works out the tile size and picks the material; Update turns the summed time into a frame
 * number and moves the texture only when that number changes.
 */
#include "game/stage/motion/Ef_ani_loop_simple.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderable.h"

namespace game {

void Ef_ani_loop_simple::Awake() { renderer_ = GetComponent<engine::Renderable>(); }

void Ef_ani_loop_simple::Start() {
  time_ = 0.0;
  lastFrame_ = -1;
  frameCount_ = rows * columns;
  tileSize_ = {1.0f / static_cast<float>(columns), 1.0f / static_cast<float>(rows)};
  if (engine::Renderable* renderer = renderer_.Get()) {
    material_ = instanceMaterial ? renderer->InstanceMaterial() : renderer->material();
  }
}

void Ef_ani_loop_simple::Update() {
  engine::Renderable* renderer = renderer_.Get();
  if (!renderer || !renderer->enabled() || columns <= 0 || frameCount_ <= 0) return;
  if (!paused_) {
    const double dt = engine::Time::deltaTime();
    if (!unscaledTime) {
      time_ += dt;
    } else if (const double scale = engine::Time::timeScale(); scale != 0.0) {
      // deltaTime is already scaled, so dividing gives real time back: 0.01 s at scale 0.5 counts
      // as 0.02 s.
      time_ += dt / scale;
    }
  }
  frame_ = static_cast<int>(std::floor(time_ * fps));
  if (loop) frame_ %= frameCount_;
  if (frame_ >= frameCount_) {
    if (hideAtEnd) {
      // Rewound before the object goes off, so the next showing starts at the first tile; -1
      // forces that tile to be written.
      time_ = 0.0;
      frame_ = 0;
      lastFrame_ = -1;
      node().SetActive(false);
      return;
    }
    // Held on the last tile rather than one past the sheet.
    frame_ = frameCount_ - 1;
  }
  if (frame_ == lastFrame_) return;
  const int column = frame_ % columns;
  const int row = frame_ / columns;
  if (material_) {
    // Texture offsets count from the bottom but rows from the top: in a 4 x 4 sheet frame 5 is
    // column 1, row 1, at offset (0.25, 0.5).
    material_->mainTextureOffset = {static_cast<float>(column) * tileSize_.x,
                                    1.0f - tileSize_.y - tileSize_.y * static_cast<float>(row)};
    material_->mainTextureScale = tileSize_;
  }
  lastFrame_ = frame_;
}

}  // namespace game
