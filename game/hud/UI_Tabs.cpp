/*
 * Turns the children of a node into a strip where one tab is picked at a time. Waking numbers the
 * tabs and hooks their buttons; a click reads the number back from the last pressed helper, stores
 * it in selectIndex, fires onChange and restyles. A pick made from code takes the same path
 * without the event. Styling finds a tab's parts by name and skips those that are absent.
 */
#include "game/hud/UI_Tabs.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSprite.h"
#include "game/hud/UIButton.h"
#include "game/shell/ButtonHelper.h"
#include "game/shell/WindowParts.h"

namespace game {

namespace {

constexpr engine::Color kWhite{255, 255, 255, 255};
// The selected tab's words are outlined; the others plain.
constexpr int kOutlineSize = 3;

}  // namespace

void UI_Tabs::Awake() {
  for (std::size_t i = 0; i < node().ChildCount(); ++i) {
    engine::Node& tab = *node().GetChild(i);
    auto* helper = tab.GetComponent<ButtonHelper>();
    if (!helper) helper = &tab.AddComponent<ButtonHelper>();
    // The place among the siblings becomes the id, replacing one set before; RefreshTabs compares
    // against the same place, so children reordered later would light the wrong tab.
    helper->id = static_cast<int>(i);
    auto* button = tab.GetComponent<engine::Button>();
    if (!button) {
      engine::LogWarning(DebugName(), ": tab ", tab.Path(), " has no button; it cannot be picked");
      continue;
    }
    button->onClick.Add([this] { SetIndex(); });
  }
}

void UI_Tabs::SetIndex() {
  const ButtonHelper* helper = ButtonHelper::LastPressed();
  if (!helper) return;
  selectIndex = helper->id;
  if (!onChange.Empty()) onChange.Fire();
  // Reads the member again, not the helper: if a listener on tab 2 sends the strip back with
  // SetIndex_NoExecute(0), tab 0 stays lit.
  RefreshTabs(selectIndex);
}

void UI_Tabs::SetIndex_NoExecute(int index) {
  selectIndex = index;
  RefreshTabs(index);
}

// An index that matches no child, such as -1, leaves all tabs in the normal look.
void UI_Tabs::RefreshTabs(int selected) {
  engine::AtlasLibrary& atlases = engine::AtlasLibrary::Instance();
  for (std::size_t i = 0; i < node().ChildCount(); ++i) {
    const engine::Node& tab = *node().GetChild(i);
    const bool on = static_cast<int>(i) == selected;
    if (engine::Node* part = tab.FindChild(kLabelName)) {
      if (auto* label = part->GetComponent<engine::Label>()) {
        label->SetEffect(on ? engine::TextEffect::Outline : engine::TextEffect::None,
                         label->style().effectColor, kOutlineSize);
      }
    }
    if (engine::Node* part = tab.FindChild(kTintName)) {
      if (auto* tint = part->GetComponent<engine::UiSprite>()) tint->SetColor(kWhite);
    }
    if (engine::Node* part = tab.FindChild(kBackgroundName)) {
      if (auto* background = part->GetComponent<engine::UiSprite>()) {
        background->SetSprite(
            &atlases.FindSprite(window_parts::kAtlas, on ? kSelectedSprite : kNormalSprite));
      }
    }
  }
}

// Tabs grow rightwards from the strip's origin: with spacing 200 they stand at 0, 200, 400. keys
// may be null for blank labels, otherwise it needs count entries.
UI_Tabs& UI_Tabs::Build(engine::Node& parent, int count, float width, float height, float spacing,
                        const char* const* keys) {
  engine::Node& strip = engine::Node::Create("Tabs", &parent);
  strip.SetLayer(parent.layer());
  for (int i = 0; i < count; ++i) {
    engine::Node& tab = engine::Node::Create("Tab" + std::to_string(i), &strip);
    tab.SetLayer(parent.layer());
    tab.transform().SetLocalPosition({static_cast<float>(i) * spacing, 0.0f, 0.0f});
    auto& hit = tab.AddComponent<engine::Widget>();
    hit.SetSize({width, height});
    hit.SetReceivesPointer(true);
    tab.AddComponent<UIButton>();
    window_parts::Picture(tab, kBackgroundName, kNormalSprite, {0.0f, 0.0f}, {width, height}, 1);
    engine::Label& label = window_parts::Text(tab, kLabelName, keys ? keys[i] : "", {0.0f, -4.0f},
                                              {width - 30.0f, height - 30.0f}, 40, 2);
    // Brown words on the cream tab; the picked one gets a white rim.
    label.SetEffect(engine::TextEffect::None, kWhite, kOutlineSize);
  }
  // Added last because Awake walks the children once; a tab made after it would get no id or
  // handler.
  return strip.AddComponent<UI_Tabs>();
}

}  // namespace game
