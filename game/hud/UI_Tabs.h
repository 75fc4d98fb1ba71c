#pragma once
// A strip of tab buttons: each child of this node is one tab. A click selects the tab by its
// ButtonHelper id, tells onChange, then restyles the strip; screens that pick a tab themselves
// restyle it without telling anyone. The look is re-applied on every enable.
#include "engine/core/Component.h"
#include "engine/ui/EventDelegate.h"

namespace engine {
class Node;
}

namespace game {

class UI_Tabs : public engine::Component {
 public:
  // Names of a tab's three optional parts, and the common atlas's two tab pictures.
  static constexpr const char* kLabelName = "Label";
  static constexpr const char* kTintName = "Tint";
  static constexpr const char* kBackgroundName = "Background";
  static constexpr const char* kSelectedSprite = "tab_selected";
  static constexpr const char* kNormalSprite = "tab_normal";

  engine::EventDelegate<> onChange;
  int selectIndex = 0;

  UI_Tabs() = default;
  UI_Tabs(const UI_Tabs& other) : Component(other), selectIndex(other.selectIndex) {}

  // The click handler of every tab.
  void SetIndex();
  void SetIndex_NoExecute(int index);
  void RefreshTabs(int selected);

  // Builds a strip of count tabs under parent in the game's look, one every spacing units from
  // the left, each with its label showing the text of keys[i]; wired when the strip wakes.
  static UI_Tabs& Build(engine::Node& parent, int count, float width, float height, float spacing,
                        const char* const* keys);

 protected:
  void Awake() override;
  void OnEnable() override { RefreshTabs(selectIndex); }
};

}  // namespace game
