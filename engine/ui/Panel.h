#pragma once
// A group of widgets drawn together: panels draw in order of their depth, and the widgets below
// one (down to the next panel) in order of theirs. Its alpha fades everything below it; with
// clipping on, its rectangle cuts what lies below it (nested clips intersect).
#include "engine/ui/Widget.h"

namespace engine {

class Panel : public Widget {
 public:
  Panel() { isPanel_ = true; }

  bool clipping() const { return clipping_; }
  void SetClipping(bool clipping) { clipping_ = clipping; }

 private:
  bool clipping_ = false;
};

}  // namespace engine
