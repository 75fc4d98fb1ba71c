#pragma once
// The fixed numbers the sheets and the rules share: workplace types and roles, reward and money
// codes, mail kinds, shop cost types and perk rows, collection kinds and ability types. Stored
// files and sheets hold these values; each is named here once.

namespace game {

// Entity_Work.type
namespace WorkType {
inline constexpr int Cooking = 1;     // books a food per cycle
inline constexpr int Ingredient = 2;  // a cat delivers to a cooking workplace
inline constexpr int Rest = 3;        // stores energy for a resting cat
inline constexpr int Timer = 4;       // no cat; its cycle fills its count
inline constexpr int Facility = 8;    // built only when unlocked
}  // namespace WorkType

// Entity_Work indices with a role of their own.
namespace FixedWork {
inline constexpr int Kitchen = 0;  // cooking, food category 0
inline constexpr int FreeTreasure = 3;
inline constexpr int BoluJar = 5;
inline constexpr int JuiceKitchen = 7;  // cooking, food category 1
inline constexpr int SpecialOrderStand = 8;
inline constexpr int Fishing = 10;
inline constexpr int Balloon = 12;
inline constexpr int ClawMachine = 14;
inline constexpr int FryKitchen = 17;  // cooking, food category 2
inline constexpr int EnergyBooster = 101;
inline constexpr int OfflineExtender = 102;
inline constexpr int GhostHouse = 103;
inline constexpr int FirstPriceBooster = 104;  // 104 to 106: food categories 0 to 2
}  // namespace FixedWork

// Reward type codes (sheets, mails, gifts).
namespace RewardType {
inline constexpr int Gold = 1;
inline constexpr int Energy = 2;
inline constexpr int Gem = 3;
inline constexpr int Coin = 4;
inline constexpr int RandomEquip = 5;
inline constexpr int Furniture = 6;
inline constexpr int Fish = 7;
inline constexpr int Package = 8;
inline constexpr int WorkPackage = 9;
inline constexpr int UnlockWork = 12;
inline constexpr int Perk = 13;
inline constexpr int GoldIncome = 101;       // seconds of average gold income
inline constexpr int EnergyIncome = 102;     // seconds of average energy income
inline constexpr int FirstGoldBox = 1101;    // 1101 to 1103
inline constexpr int FirstEnergyBox = 1201;  // 1201 to 1203
inline constexpr int FirstExtraBox = 1301;   // 1301 and 1302
inline constexpr int TimeBoxSlots = 3;
inline constexpr int ExtraBoxSlots = 2;
}  // namespace RewardType

// Money kinds a price is paid in (PayCost); 1 to 4 and the box codes match the reward codes.
namespace CostType {
inline constexpr int Gold = 1;
inline constexpr int Energy = 2;
inline constexpr int Gem = 3;
inline constexpr int Coin = 4;
inline constexpr int Store = 5;  // real money through the store
inline constexpr int Ad = 9;     // a rewarded ad
}  // namespace CostType

// Mail kinds; the kind decides how long a mail lasts.
namespace MailKind {
inline constexpr int MapGift = 1;
inline constexpr int ShopGoods = 2;  // never expires
inline constexpr int PushEvent = 3;
inline constexpr int PackageDay = 5;  // a day's items of a time-limited package
inline constexpr int Overflow = 6;    // what did not fit a full inventory
}  // namespace MailKind

// Entity_Shop rows with a role of their own.
namespace ShopRow {
inline constexpr int ChangeCat = 1;
inline constexpr int Umbrella = 3;
inline constexpr int BirdAndDiscount = 4;
inline constexpr int CriticalFood = 5;
inline constexpr int PremiumPass = 6;
inline constexpr int ShopBadges = 9;
inline constexpr int Mole = 27;
inline constexpr int FirstWorkPackage = 101;  // 101 to 106 sell the workplace of that index
inline constexpr int LastWorkPackage = 106;
inline constexpr int PriceBoosterPackage = 104;  // a work package that lights no build badge
}  // namespace ShopRow

// Entity_Collection.type: what kind of item a book set gathers.
enum class CollectionKind { CatType = 0, Fish = 1, Furniture = 2, Equipment = 3 };

// Entity_Ability.type: what an ability raises.
enum class AbilityType {
  Grade = 1,          // a workplace's grade value
  FoodPrice = 3,      // a food's price
  FirstSkill = 101,   // a cat's first skill, at its own workplace
  SecondSkill = 102,  // a cat's second skill, town-wide
};

}  // namespace game
