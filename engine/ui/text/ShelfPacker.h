#pragma once
// Places rectangles on a page in rows (shelves) of similar height, so texts of one size share a
// row. A released rectangle leaves a gap in its shelf that the next rectangle that fits takes;
// the empty top shelf goes, so its height can serve other sizes.
#include <optional>
#include <vector>

namespace engine {

class ShelfPacker {
 public:
  struct Slot {
    int x = 0;
    int y = 0;  // from the bottom of the page
    int width = 0;
    int height = 0;
  };

  ShelfPacker(int width, int height) : width_(width), height_(height) {}

  // Nothing when the page has no room for it.
  std::optional<Slot> Allocate(int width, int height);
  void Release(const Slot& slot);
  bool Empty() const { return shelves_.empty(); }

 private:
  struct Span {
    int x;
    int width;
  };
  struct Shelf {
    int y;
    int height;
    int cursor;              // where the untouched part of the shelf begins
    std::vector<Span> gaps;  // released spans before the cursor, sorted by x
    int used;
  };

  static std::optional<Slot> Take(Shelf& shelf, int width, int pageWidth);

  int width_;
  int height_;
  int top_ = 0;
  std::vector<Shelf> shelves_;  // bottom to top
};

}  // namespace engine
