/*
 * Builds and fills a popup that explains one buff with an icon and a localized text. Build lays
 * out the child nodes and SetBuff later finds the first two by position, so the order of creation
 * is part of the contract with the Child enum. The night buff's text carries a value, which
 * NightPercent works out from the energy factor in InitConstants.
 */
#include "game/screens/cats/UI_BuffInfo.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiSprite.h"
#include "game/data/InitConstants.h"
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

void UI_BuffInfo::Build(Node& root) {
  using namespace window_parts;
  WindowRoot(root);
  // Icon and Text are created before the other parts because Part looks them up as children 0 and
  // 1; a part added before them would shift both.
  Picture(root, "Icon", "icon_star", {0.0f, 90.0f}, {150.0f, 150.0f}, 4)
      .SetType(UiSprite::Type::Simple);
  Label& text = Text(root, "Text", {}, {0.0f, -90.0f}, {600.0f, 150.0f}, 36, 3);
  text.SetWrap(true);
  Picture(root, "Panel", "panel_cream", {0.0f, 0.0f}, {720.0f, 600.0f}, 0).SetReceivesPointer(true);
  Title(root, "buffinfo_title", {0.0f, 250.0f}, 460.0f);
  ScreenFrame::AddCloseButton(root, {320.0f, 260.0f});
  root.AddComponent<UI_BuffInfo>();
}

void UI_BuffInfo::RegisterWindow() { WindowFactories::RegisterBuilt(UIId::BuffInfo, Build); }

void UI_BuffInfo::Awake() { ScreenFrame::WireCloseButton(node(), UIId::BuffInfo); }

Node* UI_BuffInfo::Part(Child child) const {
  // A negative value turns into a huge index here, so the range check below rejects it too.
  const auto index = static_cast<std::size_t>(child);
  return index < node().ChildCount() ? node().GetChild(index) : nullptr;
}

std::string UI_BuffInfo::NightPercent(float nightFactor) {
  const double percent = (static_cast<double>(nightFactor) - 1.0) * 100.0;
  // The float's own error (0.7f is 0.69999...) must not cost a whole percent.
  const double corrected =
      percent + std::copysign(1e-5 * std::max(1.0, std::fabs(percent)), percent);
  // Truncation alone would lose a percent: 0.8f is slightly above 0.8 and gives about -19.9999988,
  // which would become -19. The nudge away from zero makes it about -20.0002, so the result is
  // -20.
  const long whole = std::lround(std::trunc(corrected));
  // The minus comes from to_string and the plus has to be added; no change gives a plain "0".
  if (whole > 0) return "+" + std::to_string(whole);
  return std::to_string(whole);
}

std::string UI_BuffInfo::GetBuffText(int kind) {
  const engine::Localization& texts = engine::Localization::Instance();
  switch (kind) {
    case kNightBuff:
      return ScreenFrame::FillValues(texts.Get(kNightKey),
                                     {NightPercent(InitConstants::Instance().NightEnergyFactor())});
    case 1:
      return texts.Get(kBuff1Key);
    case 2:
      return texts.Get(kBuff2Key);
    // An unknown kind yields an empty text, so SetBuff clears the label instead of leaving the
    // last buff's words there.
    default:
      return {};
  }
}

void UI_BuffInfo::SetBuff(int kind, const std::string& spriteName) {
  // A tree with fewer children than the enum names is left untouched.
  if (node().ChildCount() < kChildCount) return;
  if (auto* icon = Get<UiSprite>(Part(kIcon)))
    icon->SetSprite(&engine::AtlasLibrary::Instance().FindSprite(window_parts::kAtlas, spriteName));
  if (auto* text = Get<Label>(Part(kText))) text->SetText(GetBuffText(kind));
}

}  // namespace game
