/*
 * Shows the shared bonus of the cats as a percentage in a small popup. Build makes the parts in
 * Child order and adds the component; when the window starts, OnStartUI asks for the current
 * factor, turns it into text through PercentText and puts it into the localized sentence.
 */
#include "game/screens/cats/UI_UnitBuff.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiSprite.h"
#include "game/data/DataManager.h"
#include "game/screens/ScreenFrame.h"
#include "game/shell/UIId.h"
#include "game/shell/WindowFactories.h"
#include "game/shell/WindowParts.h"

namespace game {

namespace {

template <typename T> T* Get(engine::Node* node) {
  return node ? node->GetComponent<T>() : nullptr;
}

}  // namespace

using engine::Label;
using engine::Node;
using engine::UiSprite;

void UI_UnitBuff::Build(Node& root) {
  using namespace window_parts;
  WindowRoot(root);
  Picture(root, "Icon", "icon_heart", {0.0f, 80.0f}, {140.0f, 130.0f}, 4)
      .SetType(UiSprite::Type::Simple);
  Label& bonus = Text(root, "Bonus", {}, {0.0f, -80.0f}, {600.0f, 110.0f}, 40, 3);
  bonus.SetWrap(true);
  Picture(root, "Panel", "panel_cream", {0.0f, 0.0f}, {720.0f, 560.0f}, 0).SetReceivesPointer(true);
  Title(root, "unitbuff_title", {0.0f, 230.0f}, 460.0f);
  ScreenFrame::AddCloseButton(root, {320.0f, 240.0f});
  root.AddComponent<UI_UnitBuff>();
}

void UI_UnitBuff::RegisterWindow() { WindowFactories::RegisterBuilt(UIId::UnitBuff, Build); }

void UI_UnitBuff::Awake() { ScreenFrame::WireCloseButton(node(), UIId::UnitBuff); }

Node* UI_UnitBuff::Part(Child child) const {
  const auto index = static_cast<std::size_t>(child);
  return index < node().ChildCount() ? node().GetChild(index) : nullptr;
}

std::string UI_UnitBuff::PercentText(float percent) {
  // Rounding to tenths comes first so that the whole-number test sees what will be printed: 12.96
  // becomes 13.0 and prints as "13", while 12.34 becomes 12.3 and keeps its decimal.
  const double tenths = std::round(static_cast<double>(percent) * 10.0) / 10.0;
  char text[32];
  if (tenths == std::trunc(tenths)) {
    // A small negative such as -0.04 rounds to negative zero, which would print as "-0", so plain
    // zero takes its place.
    std::snprintf(text, sizeof text, "%.0f", tenths == 0.0 ? 0.0 : tenths);
  } else {
    std::snprintf(text, sizeof text, "%.1f", tenths);
  }
  return text;
}

void UI_UnitBuff::OnStartUI(engine::Transform& /*root*/) {
  if (node().ChildCount() < kChildCount) return;
  const float factor = DataManager::Instance().Production().GetUnitBuffFactor();
  // The factor is a multiplier: 1.125 gives 12.5 percent and 1 gives 0.
  if (auto* label = Get<Label>(Part(kBonus)))
    label->SetText(ScreenFrame::FillValues(engine::Localization::Instance().Get(kBonusKey),
                                           {PercentText(factor * 100.0f - 100.0f)}));
}

}  // namespace game
