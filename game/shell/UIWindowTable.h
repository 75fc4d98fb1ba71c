#pragma once
// Every window of the game with its layer, open effect, blur flag and template path.
#include <span>

#include "game/shell/UIData.h"

namespace game {

struct UIWindowEntry {
  UIId id;
  const char* component;  // the window's interface component
  UILayer layer;
  UIOpenEffect openEffect;
  bool blurOnOpen;
  const char* resourcePath;
};

std::span<const UIWindowEntry> UIWindowTable();
// The row of id, or none for an id no window uses.
const UIWindowEntry* FindWindowEntry(UIId id);

}  // namespace game
