#pragma once
// The quest ids: the quest's Entity_Quest row is the row at that position of the sheet.
namespace game {

enum class QuestType {
  CollectFood = 0,
  BuildWork = 1,
  UpgradeWork = 2,
  LearnRecipe = 3,
  FeedCat = 4,
  DrawEquipment = 5,
  BoluIncome = 6,
  CatchFish = 7,
  PopBalloon = 8,
  PlayCrane = 9,
  ExpandMap = 10,
  UpgradeRecipe0 = 11,
  UpgradeRecipe1 = 12,
  UpgradeRecipe2 = 13,
  SpecialOrder = 14,
  TakePhoto = 15,
  FrogReward = 16,
};

}  // namespace game
