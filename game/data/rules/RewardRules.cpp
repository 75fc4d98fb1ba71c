#include "game/data/rules/RewardRules.h"

#include "game/data/rules/NotBuilt.h"

namespace game {
namespace {

void NotBuilt(std::string_view operation) { WarnNotBuilt("RewardRules", operation); }

}  // namespace

bool RewardRules::GetReward(int /*rewardType*/, int /*rewardValue*/, bool /*toMail*/) {
  NotBuilt("GetReward");
  return false;
}

RewardTitle RewardRules::GetRewardTitle(int /*rewardType*/, int /*rewardValue*/) {
  NotBuilt("GetRewardTitle");
  return {};
}

RewardIcon RewardRules::GetRewardIcon(int /*rewardType*/, int /*rewardValue*/) {
  NotBuilt("GetRewardIcon");
  return {};
}

void RewardRules::SetRewardIcon(int /*rewardType*/, int /*rewardValue*/,
                                engine::UISprite* /*sprite*/, engine::UILabel* /*label*/,
                                const std::string& /*prefix*/) {
  NotBuilt("SetRewardIcon");
}

bool RewardRules::IsSmallRewardIcon(int /*rewardType*/) {
  NotBuilt("IsSmallRewardIcon");
  return false;
}

}  // namespace game
