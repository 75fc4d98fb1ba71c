/*
 * Hands out rectangles row by row and takes them back. Allocate tries the shortest near-fitting
 * shelf, then a new shelf on top, then any shelf tall enough, and each route ends in Take. Release
 * turns a slot back into a gap or untouched room, then drops unused shelves from the top.
 */
#include "engine/ui/text/ShelfPacker.h"

#include <algorithm>
#include <iterator>

namespace engine {

// Gaps go before untouched room, first fit from the left. The slot gets the full shelf height, so
// it can be taller than the rectangle asked for.
std::optional<ShelfPacker::Slot> ShelfPacker::Take(Shelf& shelf, int width, int pageWidth) {
  for (auto gap = shelf.gaps.begin(); gap != shelf.gaps.end(); ++gap) {
    if (gap->width < width) continue;
    const Slot slot{gap->x, shelf.y, width, shelf.height};
    gap->x += width;
    gap->width -= width;
    if (gap->width == 0) shelf.gaps.erase(gap);
    ++shelf.used;
    return slot;
  }
  if (shelf.cursor + width > pageWidth) return std::nullopt;
  const Slot slot{shelf.cursor, shelf.y, width, shelf.height};
  shelf.cursor += width;
  ++shelf.used;
  return slot;
}

std::optional<ShelfPacker::Slot> ShelfPacker::Allocate(int width, int height) {
  if (width <= 0 || height <= 0 || width > width_ || height > height_) return std::nullopt;
  // A shelf much taller than the rectangle would waste its height: only near fits first.
  const int loose = height + height / 4 + 4;
  Shelf* best = nullptr;
  for (Shelf& shelf : shelves_) {
    // For a height of 20 the limit is 29, so a shelf of 30 is passed over here and left to the
    // last loop.
    if (shelf.height < height || shelf.height > loose) continue;
    if (best && best->height <= shelf.height) continue;
    const bool fits = shelf.cursor + width <= width_ ||
                      std::any_of(shelf.gaps.begin(), shelf.gaps.end(),
                                  [&](const Span& gap) { return gap.width >= width; });
    if (fits) best = &shelf;
  }
  if (best) return Take(*best, width, width_);
  if (top_ + height <= height_) {
    shelves_.push_back({top_, height, 0, {}, 0});
    top_ += height;
    return Take(shelves_.back(), width, width_);
  }
  // The page is full of shelves: any tall enough one with room will do.
  for (Shelf& shelf : shelves_) {
    if (shelf.height < height) continue;
    if (auto slot = Take(shelf, width, width_)) return slot;
  }
  return std::nullopt;
}

// The slot must come from Allocate and be released once, since `used` is a plain count. Shelves do
// not overlap, so y alone identifies one.
void ShelfPacker::Release(const Slot& slot) {
  auto shelf = std::find_if(shelves_.begin(), shelves_.end(),
                            [&](const Shelf& candidate) { return candidate.y == slot.y; });
  if (shelf == shelves_.end()) return;
  auto& gaps = shelf->gaps;
  auto at = std::lower_bound(gaps.begin(), gaps.end(), slot.x,
                             [](const Span& gap, int x) { return gap.x < x; });
  at = gaps.insert(at, {slot.x, slot.width});
  // Neighbouring gaps become one, and a gap that reaches the cursor gives its room back.
  if (std::next(at) != gaps.end() && at->x + at->width == std::next(at)->x) {
    at->width += std::next(at)->width;
    gaps.erase(std::next(at));
  }
  if (at != gaps.begin() && std::prev(at)->x + std::prev(at)->width == at->x) {
    std::prev(at)->width += at->width;
    at = std::prev(gaps.erase(at));
  }
  if (at->x + at->width == shelf->cursor) {
    shelf->cursor = at->x;
    gaps.erase(at);
  }
  --shelf->used;
  // An empty shelf below a used one stays until those above it are gone.
  while (!shelves_.empty() && shelves_.back().used == 0) {
    top_ = shelves_.back().y;
    shelves_.pop_back();
  }
}

}  // namespace engine
