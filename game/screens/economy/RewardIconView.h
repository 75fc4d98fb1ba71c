#pragma once
// Shows a reward's icon and amount on a sprite and a label, from the atlas the reward's icon
// lives in, as the shop and its purchase confirmation draw contents.
#include <string>

#include "game/data/rules/RewardRules.h"

namespace engine {
class Label;
class UiSprite;
}  // namespace engine

namespace game {

class RewardIconView {
 public:
  static const char* AtlasName(RewardAtlas atlas);
  // Either widget may be none; the amount follows the prefix when both are non-empty.
  static RewardIcon Show(int rewardType, int rewardValue, engine::UiSprite* sprite,
                         engine::Label* label, const std::string& prefix);
  // The sprite of the atlas by name; an unknown name shows the atlas's stand-in.
  static void SetSprite(engine::UiSprite* sprite, const std::string& atlas,
                        const std::string& name);
};

}  // namespace game
