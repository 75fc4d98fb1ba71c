/*
 * Finds a dish icon's parts by their fixed child positions and sets their pictures. A missing
 * child or component gives null, which callers must check.
 */
#include "game/hud/FoodIcon.h"

#include "engine/core/Node.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSprite.h"
#include "game/shell/ScreenParts.h"

namespace game {

// The cast turns a negative part into a huge index, so it fails the bound check and gives null
// too.
engine::Node* FoodIcon::Part(int part) const {
  return static_cast<std::size_t>(part) < node().ChildCount()
             ? node().GetChild(static_cast<std::size_t>(part))
             : nullptr;
}

engine::Label* FoodIcon::PriceLabel() const {
  engine::Node* price = Part(kPrice);
  return price ? price->GetComponent<engine::Label>() : nullptr;
}

engine::Label* FoodIcon::BonusLabel() const {
  engine::Node* tag = Part(kBonusTag);
  engine::Node* text = tag && tag->ChildCount() > 0 ? tag->GetChild(0) : nullptr;
  return text ? text->GetComponent<engine::Label>() : nullptr;
}

// Does nothing for a null node or one without a UiSprite.
void FoodIcon::SetSprite(engine::Node* node, std::string_view sprite) {
  auto* picture = node ? node->GetComponent<engine::UiSprite>() : nullptr;
  if (!picture) return;
  picture->SetSprite(&engine::AtlasLibrary::Instance().FindSprite(ScreenParts::kAtlas, sprite));
}

}  // namespace game
