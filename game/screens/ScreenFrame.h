#pragma once
// What every screen window shares: the title bar of the HUD, the showcase cat posed beside the
// window's content, and the look of a price button that says whether the price is covered.
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "game/shell/UIId.h"

namespace engine {
class Label;
class Node;
class ProgressBar;
class UiSprite;
}  // namespace engine

namespace game {

class ScreenFrame {
 public:
  // Sprites of a price button when the price is covered and when it is not.
  static constexpr const char* kEnabledSprite = "btn_green";
  static constexpr const char* kDisabledSprite = "btn_grey";
  static constexpr int kListTitleHeight = 700;
  // The money type of an amount that stands beside its money picture: no money mark in the text.
  static constexpr int kBareAmount = 0;

  // The HUD's title bar with the localised title and subtitle of the keys.
  static void ShowTitle(const std::string& titleKey, const std::string& subtitleKey,
                        int height = kListTitleHeight);
  static void HideTitle();

  // The showcase cat at a local place of the window, turned to face the player.
  static void PlaceSampleCat(const engine::Vec3& at, bool animate = true);

  // Enabled sprite and outline when covered, disabled ones when not; the button stays pressable.
  static void ShowPriceLook(engine::UiSprite* face, engine::Label* price, bool covered,
                            const char* enabledSprite = kEnabledSprite,
                            const char* disabledSprite = kDisabledSprite);

  // The format with every "{n}" replaced by the n-th value, in one pass; marks past the values
  // stay as they are.
  static std::string FillValues(std::string_view format,
                                std::initializer_list<std::string_view> values);

  // The round close button a window's frame carries, named kCloseName under parent; the copy of
  // the window links it to its id when it wakes (a copied button keeps no handlers).
  static constexpr const char* kCloseName = "Close";
  static void AddCloseButton(engine::Node& parent, engine::Vec2 at, int depth = 8);
  static void WireCloseButton(engine::Node& root, UIId id);
  // A groove with its fill growing from the left end; the window links the fill when it wakes
  // (LinkBar), since a copy of the window has a fill of its own.
  static engine::ProgressBar& BuildBar(engine::Node& parent, const char* name, engine::Vec2 at,
                                       engine::Vec2 size, int depth);
  static void LinkBar(engine::ProgressBar& bar);
  // A list screen's scrolling view: a clipping panel named "List" at `at` whose content node
  // (`contentName`) recycles its rows. The rows are the content's children, added by the caller
  // before InitScroll.
  static engine::Node& BuildRecycledList(engine::Node& parent, engine::Vec2 at, engine::Vec2 size,
                                         int itemSize, bool horizontal = false,
                                         const char* contentName = "Rows");
};

}  // namespace game
