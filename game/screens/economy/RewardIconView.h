#pragma once
// A reward drawn on a sprite and a label: its picture from the atlas of its kind and its amount
// text, as the shop, the purchase confirmation and the progression screens show their contents.
#include <string>

#include "game/data/rules/RewardRules.h"

namespace engine {
class Label;
class UiSprite;
}  // namespace engine

namespace game {

class RewardIconView {
 public:
  // The atlas a reward's picture lives in.
  static std::string AtlasName(RewardAtlas atlas);
  // The reward's atlas, sprite and amount, with a picture for every kind that has none of its
  // own (a random equipment draw shows the box).
  static RewardIcon Describe(int rewardType, int rewardValue);
  // Shows the reward on the widgets given (either may be none); the amount follows prefix.
  static RewardIcon Show(int rewardType, int rewardValue, engine::UiSprite* sprite,
                         engine::Label* label, const std::string& prefix);
  // The sprite of the atlas by name; an unknown name shows the atlas's stand-in.
  static void SetSprite(engine::UiSprite* sprite, const std::string& atlas,
                        const std::string& name);
};

}  // namespace game
