#pragma once
// How a reward's icon reaches the screen: the atlas each kind of reward is drawn from, and the
// amount text after its prefix. The player data's SetRewardIcon paints through it once installed.
#include <string>

#include "game/data/rules/RewardRules.h"

namespace engine {
class Label;
class UiSprite;
}  // namespace engine

namespace game {

class RewardIconPainter {
 public:
  // "{0}{1}": the prefix, then the amount.
  static constexpr const char* kAmountFormatKey = "reward_icon_amount";

  // The atlas that holds the kind's sprites; empty for none.
  static const char* AtlasName(RewardAtlas atlas);
  // A sprite widget gets the icon's atlas and sprite; a label the amount, after the prefix when
  // both are non-empty.
  static void Paint(const RewardIcon& icon, engine::UiSprite* sprite, engine::Label* label,
                    const std::string& prefix);
  // Makes the player data paint its reward icons this way.
  static void Install();
};

}  // namespace game
