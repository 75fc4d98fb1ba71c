#pragma once
// The daily mission ids: the mission's Entity_Mission row is the row whose `index` is the id.
namespace game {

enum class MissionType {
  CollectFood = 0,
  TakePhoto = 1,
  FeedCat = 2,
  DrawEquipment = 3,
  BoluIncome = 4,
  CatchFish = 5,
  PopBalloon = 6,
  PlayCrane = 7,
  DailyCard = 100,  // the daily reward card was scratched open
};

}  // namespace game
