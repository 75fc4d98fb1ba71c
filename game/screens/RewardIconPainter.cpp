/*
 * Paints a reward's picture onto a sprite widget and its amount onto a label, either of which may
 * be null. Install registers Paint with RewardRules; when called, Paint turns the icon's atlas
 * kind into a name through AtlasName, looks the sprite up and then fills in the text.
 */
#include "game/screens/RewardIconPainter.h"

#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiSprite.h"
#include "game/screens/ScreenFrame.h"

namespace game {

const char* RewardIconPainter::AtlasName(RewardAtlas atlas) {
  switch (atlas) {
    case RewardAtlas::Common:
    case RewardAtlas::Fish:
    case RewardAtlas::Food:
    case RewardAtlas::Work:
      // Fish, foods and workplaces are groups of the common atlas.
      return "common";
    case RewardAtlas::Furniture:
      return "furniture";
    case RewardAtlas::Equip:
      return "equipment";
    case RewardAtlas::None:
      break;
  }
  return "";
}

void RewardIconPainter::Paint(const RewardIcon& icon, engine::UiSprite* sprite,
                              engine::Label* label, const std::string& prefix) {
  if (sprite) {
    const std::string atlas = AtlasName(icon.atlas);
    // Has is asked before FindSprite, so the lookup runs only in an atlas the library holds.
    engine::AtlasLibrary& atlases = engine::AtlasLibrary::Instance();
    // A reward with no picture (an unknown code) shows none rather than a stale one.
    sprite->SetSprite(atlas.empty() || icon.sprite.empty() || !atlases.Has(atlas)
                          ? nullptr
                          : &atlases.FindSprite(atlas, icon.sprite));
  }
  if (!label) return;
  // With the format "{0}{1}", prefix "x" and amount "50" give "x50". An empty amount clears the
  // label, and the prefix is dropped with it.
  if (prefix.empty() || icon.amount.empty()) {
    label->SetText(icon.amount);
    return;
  }
  label->SetText(ScreenFrame::FillValues(engine::Localization::Instance().Get(kAmountFormatKey),
                                         {prefix, icon.amount}));
}

void RewardIconPainter::Install() { RewardRules::SetIconPainter(Paint); }

}  // namespace game
