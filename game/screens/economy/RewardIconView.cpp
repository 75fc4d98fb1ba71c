/*
 * Turns a reward's type and value into a picture and an amount text. Describe asks the reward
 * rules and fills in a general picture where they give none; Show puts the result on the widgets
 * through the atlas library.
 */
#include "game/screens/economy/RewardIconView.h"

#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSprite.h"
#include "game/data/DataManager.h"
#include "game/data/GameCodes.h"

namespace game {
namespace {

constexpr const char* kEquipBoxSprite = "icon_equipment_box";
constexpr const char* kFurnitureSprite = "icon_gift";

}  // namespace

// Kinds other than equipment and furniture share the common atlas.
std::string RewardIconView::AtlasName(RewardAtlas atlas) {
  switch (atlas) {
    case RewardAtlas::Equip:
      return "equipment";
    case RewardAtlas::Furniture:
      return "furniture";
    default:
      return "common";
  }
}

RewardIcon RewardIconView::Describe(int rewardType, int rewardValue) {
  RewardIcon icon = DataManager::Instance().Reward().GetRewardIcon(rewardType, rewardValue);
  // The rules' own answer wins. The fallbacks below carry an empty amount, and other kinds go back
  // with an empty sprite name.
  if (!icon.sprite.empty()) return icon;
  // A draw that names no piece, or a row that is gone: the kind's own picture.
  if (rewardType == RewardType::RandomEquip) return {RewardAtlas::Common, kEquipBoxSprite, {}};
  if (rewardType == RewardType::Furniture) return {RewardAtlas::Common, kFurnitureSprite, {}};
  return icon;
}

void RewardIconView::SetSprite(engine::UiSprite* sprite, const std::string& atlas,
                               const std::string& name) {
  if (sprite) sprite->SetSprite(&engine::AtlasLibrary::Instance().FindSprite(atlas, name));
}

RewardIcon RewardIconView::Show(int rewardType, int rewardValue, engine::UiSprite* sprite,
                                engine::Label* label, const std::string& prefix) {
  const RewardIcon icon = Describe(rewardType, rewardValue);
  if (sprite) {
    // Without a sprite name the picture is cleared, so a reused widget does not keep its previous
    // reward.
    sprite->SetSprite(icon.sprite.empty() ? nullptr
                                          : &engine::AtlasLibrary::Instance().FindSprite(
                                                AtlasName(icon.atlas), icon.sprite));
  }
  // The prefix is added only to a real amount: "x" and "5" give "x5", while an empty amount leaves
  // the label blank.
  if (label)
    label->SetText(prefix.empty() || icon.amount.empty() ? icon.amount : prefix + icon.amount);
  return icon;
}

}  // namespace game
