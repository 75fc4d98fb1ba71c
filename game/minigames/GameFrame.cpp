/*
 * Draws four overlapping cream strips around an open middle, sized from the view's constants and
 * placed about the root's centre.
 */
#include "game/minigames/GameFrame.h"

#include "game/shell/WindowParts.h"

namespace game {

void GameFrame::Build(engine::Node& root) {
  using namespace window_parts;
  engine::Node& frame = Place(root, "Frame", {0.0f, 0.0f});
  const float halfW = kViewWidth * 0.5f;
  const float halfH = kViewHeight * 0.5f;
  // Each strip is 42 thick (34 + 8) but centred only 17 outside the view's edge, so it laps 4
  // units over the view.
  const float outer = kBorder * 2.0f;
  // Top and bottom run the whole width; the sides fill between them.
  Picture(frame, "Top", "panel_cream", {0.0f, halfH + kBorder * 0.5f},
          {kViewWidth + outer, kBorder + 8.0f}, 0);
  Picture(frame, "Bottom", "panel_cream", {0.0f, -halfH - kBorder * 0.5f},
          {kViewWidth + outer, kBorder + 8.0f}, 0);
  Picture(frame, "Left", "panel_cream", {-halfW - kBorder * 0.5f, 0.0f},
          {kBorder + 8.0f, kViewHeight + outer}, 0);
  Picture(frame, "Right", "panel_cream", {halfW + kBorder * 0.5f, 0.0f},
          {kBorder + 8.0f, kViewHeight + outer}, 0);
}

}  // namespace game
