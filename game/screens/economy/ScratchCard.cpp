/*
 * Covers an area with a grid of small sprites and switches them off where the pointer passes.
 * Pointer presses and drags are converted from pixels to the card's own units and end in
 * ScratchAt. The cells' active flags are the only record of progress: share counts them and
 * ResetCard turns them back on.
 */
#include "game/screens/economy/ScratchCard.h"

#include <cmath>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiSprite.h"
#include "engine/ui/Widget.h"
#include "game/shell/WindowParts.h"

namespace game {
namespace {

constexpr engine::Color kSilver{196, 196, 206, 255};
constexpr engine::Color kSilverDark{178, 178, 192, 255};

}  // namespace

ScratchCard& ScratchCard::Build(engine::Node& parent, const char* name, engine::Vec2 at,
                                engine::Vec2 size, int depth) {
  using namespace window_parts;
  engine::Node& surface = Place(parent, name, at);
  auto& area = surface.AddComponent<engine::Widget>();
  area.SetSize(size);
  area.SetDepth(depth);
  area.SetReceivesPointer(true);
  const engine::Vec2 cell{size.x / kColumns, size.y / kRows};
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      // Centres are measured from the middle of the card. At a width of 560 a cell is 40 wide, so
      // column 0 lies at -280 + 20 = -260 and column 13 at 260.
      const engine::Vec2 centre{-size.x / 2.0f + cell.x * (static_cast<float>(c) + 0.5f),
                                -size.y / 2.0f + cell.y * (static_cast<float>(r) + 0.5f)};
      const std::string cellName = "Cell" + std::to_string(r * kColumns + c);
      // One pixel of overlap: no seams between neighbours.
      engine::UiSprite& piece = Picture(surface, cellName.c_str(), "solid_white", centre,
                                        {cell.x + 1.0f, cell.y + 1.0f}, depth);
      piece.SetType(engine::UiSprite::Type::Simple);
      piece.SetColor((r + c) % 2 == 0 ? kSilver : kSilverDark);
    }
  }
  return surface.AddComponent<ScratchCard>();
}

// Does not fire onProgress; a listener that shows the share must be refreshed separately.
void ScratchCard::ResetCard() {
  for (std::size_t k = 0; k < node().ChildCount(); ++k) node().GetChild(k)->SetActive(true);
}

// Every child counts as a cell, so nothing else may be hung under this node. With 14 of the 56
// cells gone the result is 0.25.
float ScratchCard::share() const {
  const std::size_t cells = node().ChildCount();
  if (cells == 0) return 0.0f;
  std::size_t gone = 0;
  for (std::size_t k = 0; k < cells; ++k)
    if (!node().GetChild(k)->activeSelf()) ++gone;
  return static_cast<float>(gone) / static_cast<float>(cells);
}

void ScratchCard::ScratchAt(engine::Vec2 local) {
  if (!inputEnabled_) return;
  bool changed = false;
  for (std::size_t k = 0; k < node().ChildCount(); ++k) {
    engine::Node& cell = *node().GetChild(k);
    if (!cell.activeSelf()) continue;
    const engine::Vec3 at = cell.transform().localPosition();
    // The distance is taken to the cell's centre: a cell goes whole or stays whole.
    if (std::hypot(at.x - local.x, at.y - local.y) > kBrushRadius) continue;
    cell.SetActive(false);
    changed = true;
  }
  // Fires once per call however many cells went, and not at all over bare ground.
  if (changed) onProgress.Fire(share());
}

void ScratchCard::ScratchPixel(engine::Vec2 pixel) {
  const engine::Widget* area = engine::Widget::Find(node());
  if (!area) return;
  ScratchAt(area->pixelMatrix().Inverse().Apply(pixel));
}

void ScratchCard::OnPointerDown(const engine::PointerEvent& event) { ScratchPixel(event.pixel); }

void ScratchCard::OnDrag(const engine::PointerEvent& event) { ScratchPixel(event.pixel); }

}  // namespace game
