#pragma once
// Everything the game hands out is a reward type code and a value: 1 gold, 2 energy, 3 gems,
// 4 coins, 5 equipment draws, 6 furniture, 7 a fish, 8, 9 and 13 shop-only goods, 12 a
// workplace unlock, 101 and 102 seconds of gold or energy income, 1101 to 1103 gold boxes,
// 1201 to 1203 energy boxes, 1301 and 1302 extra boxes. These grant a reward and describe it.
#include <functional>
#include <string>

#include "game/data/PlayerStore.h"

namespace engine {
class UiSprite;
class Label;
}  // namespace engine

namespace game {

class CurrencyRules;
class FurnitureRules;
class OfflineRules;
class ProductionRules;
class UnitRules;
class WorkRules;

// The icon atlases a reward is drawn from.
enum class RewardAtlas { None, Common, Fish, Furniture, Equip, Food, Work };

// What a grant did: paid the reward, sent it (or what did not fit) to the mailbox, or refused it
// and changed nothing.
enum class RewardResult { Granted, Mailed, Refused };

struct RewardTitle {
  std::string title;
  std::string detail;
};

struct RewardIcon {
  RewardAtlas atlas = RewardAtlas::None;
  std::string sprite;
  std::string amount;  // the amount text shown beside the icon
};

class RewardRules {
 public:
  // Works on the store's record; the areas given are the ones it calls.
  RewardRules(PlayerStore& store, CurrencyRules& currency, FurnitureRules& furniture,
              OfflineRules& offline, ProductionRules& production, UnitRules& unit, WorkRules& work);
  RewardRules(const RewardRules&) = delete;
  RewardRules& operator=(const RewardRules&) = delete;

  // Grants the reward through the operation of its kind, which saves what it changes. toMail
  // sends a fish or an energy box that does not fit to the mailbox instead of refusing it.
  // Refused for a shortage, a full box slot or inventory, a workplace already unlocked, an
  // unknown code, a missing sheet row, and the goods only the shop grants (packages, perks).
  RewardResult GetReward(int rewardType, int rewardValue, bool toMail);
  // The reward's name and its description, localised.
  RewardTitle GetRewardTitle(int rewardType, int rewardValue);
  // Where the reward's icon comes from and its amount text.
  RewardIcon GetRewardIcon(int rewardType, int rewardValue);
  // Shows the reward's icon and amount on the widgets given (either may be none); the amount
  // follows the prefix when both are non-empty. The interface layer paints them.
  void SetRewardIcon(int rewardType, int rewardValue, engine::UiSprite* sprite,
                     engine::Label* label, const std::string& prefix);
  // Puts an icon's picture and amount on the widgets: which atlas is which, and how a prefix
  // and an amount read together, are the interface's to say.
  using IconPainter = std::function<void(const RewardIcon& icon, engine::UiSprite* sprite,
                                         engine::Label* label, const std::string& prefix)>;
  static void SetIconPainter(IconPainter painter);
  // Drawn as a small currency icon rather than a full item picture.
  static bool IsSmallRewardIcon(int rewardType);

 private:
  PlayerStore& store_;
  GameData& data_;
  DerivedValues& derived_;
  CurrencyRules& currency_;
  FurnitureRules& furniture_;
  OfflineRules& offline_;
  ProductionRules& production_;
  UnitRules& unit_;
  WorkRules& work_;

  // The mailbox tells a reward that does not fit yet from one that can never be paid.
  friend class MailRules;

  // The sheet of the equipment, furniture or fish row the reward names when no such row
  // exists (a random draw names none); nullptr when there is nothing missing.
  static const char* MissingRowSheet(int rewardType, int rewardValue);
  // Pays the reward; false when it refused.
  bool Grant(int rewardType, int rewardValue, bool toMail);
};

}  // namespace game
