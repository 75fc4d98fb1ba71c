/*
 * Numbers the windows for UIManager's registry, open list and log lines; OpenEvent also compares a
 * plain event type with EventBeginner, so changing that value changes which event it opens.
 */
#pragma once

namespace game {

// Window ids; 0 means no window.
enum class UIId : int {
  None = 0,
  UnitInfo = 1,
  Food = 2,
  Build = 3,
  EquipInven = 4,
  Upgrade = 5,
  Units = 6,
  FishInven = 7,
  Quest = 8,
  FunctionInfo = 9,
  HeartInfo = 10,
  PopItem = 11,
  ShowCat = 12,
  SpecialOrder = 13,
  UnitBuff = 14,
  SkillInfo = 15,
  BuffInfo = 16,
  Frog = 17,
  Tracking = 18,
  UnitsEquip = 19,
  OfflineGold = 20,
  Collection = 21,
  MiniPopup = 22,
  PurchaseConfirm = 23,
  Notice = 24,
  Fishing = 31,
  Crane = 32,
  Option = 50,
  Mail = 51,
  Capture = 98,
  Gacha = 99,
  Shop = 100,
  Reserved101 = 101,
  Reserved998 = 998,
  Quit = 999,
  EventBeginner = 1000,
};

}  // namespace game
