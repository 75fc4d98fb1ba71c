#pragma once
// A reward drawn on a sprite and a label: its picture from the atlas of its kind and its amount
// text, as the progression screens show their prizes.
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
  static void Show(int rewardType, int rewardValue, engine::UiSprite* sprite, engine::Label* label,
                   const std::string& prefix);
};

}  // namespace game
