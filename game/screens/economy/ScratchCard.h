#pragma once
// A card surface the player rubs away with a finger: a grid of cover cells that vanish under the
// pointer. It reports the share rubbed away (0 to 1) after every stroke, can ignore touches, and
// can be laid back whole.
#include "engine/core/Math.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class Node;
}

namespace game {

class ScratchCard : public engine::PointerHandler {
 public:
  static constexpr int kColumns = 14;
  static constexpr int kRows = 4;
  // How far around the finger the cover comes off, in canvas units.
  static constexpr float kBrushRadius = 56.0f;

  // The surface under parent: the rubbing area with its cover cells, tinted silver.
  static ScratchCard& Build(engine::Node& parent, const char* name, engine::Vec2 at,
                            engine::Vec2 size, int depth);

  engine::EventDelegate<float> onProgress;

  void SetInputEnabled(bool on) { inputEnabled_ = on; }
  bool inputEnabled() const { return inputEnabled_; }
  // Every cell covered again.
  void ResetCard();
  // Rubs at a point of the surface's own units (its centre is the origin), as a finger would.
  void ScratchAt(engine::Vec2 local);
  float share() const;

  bool TakesDrags() const override { return true; }
  void OnPointerDown(const engine::PointerEvent& event) override;
  void OnDrag(const engine::PointerEvent& event) override;

 private:
  void ScratchPixel(engine::Vec2 pixel);

  bool inputEnabled_ = true;
};

}  // namespace game
