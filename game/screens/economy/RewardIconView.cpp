#include "game/screens/economy/RewardIconView.h"

#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSprite.h"
#include "game/data/DataManager.h"
#include "game/data/GameCodes.h"

namespace game {

namespace {

// A draw that names no item has no picture of its own: the box it comes from stands in.
constexpr const char* kRandomEquipSprite = "icon_equipment_box";

}  // namespace

const char* RewardIconView::AtlasName(RewardAtlas atlas) {
  switch (atlas) {
    case RewardAtlas::Furniture:
      return "furniture";
    case RewardAtlas::Equip:
      return "equipment";
    default:
      return "common";
  }
}

void RewardIconView::SetSprite(engine::UiSprite* sprite, const std::string& atlas,
                               const std::string& name) {
  if (sprite) sprite->SetSprite(&engine::AtlasLibrary::Instance().FindSprite(atlas, name));
}

RewardIcon RewardIconView::Show(int rewardType, int rewardValue, engine::UiSprite* sprite,
                                engine::Label* label, const std::string& prefix) {
  RewardIcon icon = DataManager::Instance().Reward().GetRewardIcon(rewardType, rewardValue);
  if (icon.sprite.empty() && rewardType == RewardType::RandomEquip) {
    icon.atlas = RewardAtlas::Common;
    icon.sprite = kRandomEquipSprite;
  }
  SetSprite(sprite, AtlasName(icon.atlas), icon.sprite);
  if (label)
    label->SetText(icon.amount.empty() || prefix.empty() ? icon.amount : prefix + icon.amount);
  return icon;
}

}  // namespace game
