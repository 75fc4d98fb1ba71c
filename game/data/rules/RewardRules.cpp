/*
 * Turns a reward code and its value into a payment, a name or a picture. GetReward checks that the
 * named sheet row exists, then Grant passes the value to the rules of its kind, and a longer mail
 * list afterwards shows that the reward went to the mailbox. Grant, GetRewardTitle and
 * GetRewardIcon each switch over the same codes and try the box ranges after the switch, so a new
 * code has to be considered in all three. Icons are painted by one function shared by the whole
 * program, which must be installed before SetRewardIcon can show anything.
 */
#include "game/data/rules/RewardRules.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"
#include "engine/ui/Localization.h"
#include "game/data/AssetManager.h"
#include "game/data/GameCodes.h"
#include "game/data/InitConstants.h"
#include "game/data/rules/CurrencyRules.h"
#include "game/data/rules/FurnitureRules.h"
#include "game/data/rules/NotBuilt.h"
#include "game/data/rules/OfflineRules.h"
#include "game/data/rules/ProductionRules.h"
#include "game/data/rules/UnitRules.h"
#include "game/data/rules/WorkRules.h"
#include "game/data/text/NumberText.h"
#include "game/data/text/TextFill.h"

namespace game {
namespace {

// ---- reward type codes ----

// Equipment reward value and fish reward value that draw at random instead of naming a row.
constexpr int kRandomEquip = 0;
// The two markers differ: 0 means a draw for equipment, but for a fish 0 is looked up like an
// ordinary row index.
constexpr int kRandomFish = -1;

// The slot of a box code within its group of `slots` codes from `first`, or -1.
int BoxSlot(int type, int first, int slots) {
  // The result also indexes the sprite, title and hour tables below, so it stays under `slots`.
  // With three codes from 1101, code 1103 gives 1103 - 1101 = 2, while 1104 is out of range and
  // gives -1.
  return type >= first && type < first + slots ? type - first : -1;
}

// ---- texts ----
constexpr std::string_view kGoldNameKey = "reward_name_gold";
constexpr std::string_view kEnergyNameKey = "reward_name_energy";
constexpr std::string_view kGemNameKey = "reward_name_gem";
constexpr std::string_view kCoinNameKey = "reward_name_coin";
constexpr std::string_view kCoinCountKey = "reward_coin_count";       // name, count
constexpr std::string_view kEquipNamePrefix = "equip_name_";          // + resName
constexpr std::string_view kFurnitureNamePrefix = "furniture_name_";  // + subType
constexpr std::string_view kAnyFurnitureKey = "reward_furniture_any";
constexpr std::string_view kPackageKey = "reward_package";
constexpr std::string_view kWorkPackageKey = "reward_work_package";
constexpr std::string_view kWorkNamePrefix = "work_name_";           // + workplace index
constexpr std::string_view kWorkDescPrefix = "work_desc_";           // + workplace index
constexpr std::string_view kIncomeTitleKey = "reward_income_title";  // name, hours
constexpr std::string_view kIncomeDetailKey = "reward_income_detail";
constexpr std::string_view kGoldBoxTitleKey = "reward_gold_box_title";
constexpr std::string_view kGoldBoxDetailKey = "reward_gold_box_detail";
constexpr std::string_view kEnergyBoxTitleKey = "reward_energy_box_title";
constexpr std::string_view kEnergyBoxDetailKey = "reward_energy_box_detail";
// Hours by slot, for gold and energy boxes alike. The order must agree with the two box sprite
// tables and with TimeBoxSlot in the shop rules, which maps 3600, 10800 and 21600 seconds to slots
// 0, 1 and 2.
constexpr std::array<int, RewardType::TimeBoxSlots> kTimeBoxHours = {1, 3, 6};
// Nothing spends the extra boxes, so their names stay the program's own.
constexpr std::array<std::string_view, RewardType::ExtraBoxSlots> kExtraBoxTitles = {"Extra Box 1",
                                                                                     "Extra Box 2"};

// ---- icons ----
constexpr std::string_view kGoldSprite = "icon_gold";
constexpr std::string_view kEnergySprite = "icon_energy";
constexpr std::string_view kGemSprite = "icon_gem";
constexpr std::string_view kCoinSprite = "icon_coin";
constexpr std::string_view kGoldIncomeSprite = "icon_gold_income";
constexpr std::string_view kEnergyIncomeSprite = "icon_energy_income";
constexpr std::array<std::string_view, RewardType::TimeBoxSlots> kGoldBoxSprites = {
    "icon_gold_box_1", "icon_gold_box_2", "icon_gold_box_3"};
constexpr std::array<std::string_view, RewardType::TimeBoxSlots> kEnergyBoxSprites = {
    "icon_energy_box_1", "icon_energy_box_2", "icon_energy_box_3"};
constexpr std::array<std::string_view, RewardType::ExtraBoxSlots> kExtraBoxSprites = {
    "icon_extra_box_1", "icon_extra_box_2"};
constexpr std::string_view kFishSpritePrefix = "fish_";  // + fish index
constexpr std::string_view kWorkSpritePrefix = "work_";  // + workplace index

const engine::Localization& Texts() { return engine::Localization::Instance(); }

// Looks up a key made of both parts: "work_name_" and "3" read the text of "work_name_3".
std::string Text(std::string_view prefix, std::string_view name) {
  return Texts().Get(std::string(prefix).append(name));
}

// The key's text with "{0}" and "{1}" filled.
std::string Format2(std::string_view key, std::string_view first, std::string_view second) {
  return FillTwo(Texts().Get(key), first, second);
}

RewardIcon CommonIcon(std::string_view sprite, std::string amount) {
  return {RewardAtlas::Common, std::string(sprite), std::move(amount)};
}

}  // namespace

RewardRules::RewardRules(PlayerStore& store, CurrencyRules& currency, FurnitureRules& furniture,
                         OfflineRules& offline, ProductionRules& production, UnitRules& unit,
                         WorkRules& work)
    : store_(store),
      data_(store.Data()),
      derived_(store.Derived()),
      currency_(currency),
      furniture_(furniture),
      offline_(offline),
      production_(production),
      unit_(unit),
      work_(work) {}

const char* RewardRules::MissingRowSheet(int rewardType, int rewardValue) {
  const AssetManager& assets = AssetManager::Instance();
  // The random markers are tested before the lookup, because they name no row and would otherwise
  // be reported as missing. Furniture has no marker here: a negative value, which GetRewardTitle
  // words as any furniture, is looked up like every other index.
  switch (rewardType) {
    case RewardType::RandomEquip:
      return rewardValue != kRandomEquip && !assets.Find<Entity_Equip>(rewardValue) ? "Entity_Equip"
                                                                                    : nullptr;
    case RewardType::Furniture:
      return assets.Find<Entity_Furniture>(rewardValue) ? nullptr : "Entity_Furniture";
    case RewardType::Fish:
      return rewardValue != kRandomFish && !assets.Find<Entity_Fish>(rewardValue) ? "Entity_Fish"
                                                                                  : nullptr;
    default:
      return nullptr;
  }
}

RewardResult RewardRules::GetReward(int rewardType, int rewardValue, bool toMail) {
  // Done before Grant so that a bad index is refused while the record is still untouched. It also
  // means the furniture pointer Grant looks up again is not null when it comes through here.
  if (const char* sheet = MissingRowSheet(rewardType, rewardValue)) {
    engine::LogWarning("Reward type ", rewardType, " names ", sheet, " row ", rewardValue,
                       ", which does not exist; nothing is granted");
    return RewardResult::Refused;
  }
  // Grant answers only yes or no, so the mailbox is measured around it: 4 mails before and 5 after
  // a successful grant give Mailed, 4 and 4 give Granted.
  const std::size_t mailsBefore = data_.mails.size();
  if (!Grant(rewardType, rewardValue, toMail)) return RewardResult::Refused;
  // Only what did not fit is ever mailed by a grant.
  return data_.mails.size() > mailsBefore ? RewardResult::Mailed : RewardResult::Granted;
}

bool RewardRules::Grant(int rewardType, int rewardValue, bool toMail) {
  switch (rewardType) {
    case RewardType::Gold:
      return currency_.AddGold(rewardValue);
    case RewardType::Energy:
      return currency_.AddEnergy(rewardValue);
    case RewardType::Gem:
      return currency_.AddGem(rewardValue);
    case RewardType::Coin:
      return currency_.AddCoin(rewardValue);
    case RewardType::RandomEquip:
      // One reward can draw several pieces. It counts as granted when at least one came back; an
      // empty list is the refusal.
      return !unit_.AddNewRndEquip(InitConstants::Instance().EquipRewardDraws(), rewardValue)
                  .pieces.empty();
    case RewardType::Furniture:
      return furniture_.AddFurniture(AssetManager::Instance().Find<Entity_Furniture>(rewardValue),
                                     true, 1);
    case RewardType::Fish:
      // The fish rule answers with a number rather than a bool; a negative one is the refusal.
      return furniture_.AddNewFish(rewardValue, toMail) >= 0;
    case RewardType::Package:
    case RewardType::WorkPackage:
    case RewardType::Perk:
      return false;  // the shop grants these itself
    case RewardType::UnlockWork:
      // Tested first so that a second unlock is a refusal and not a silent success: the shop takes
      // its price after any result other than Refused.
      if (work_.IsWorkUnlocked(rewardValue)) return false;
      work_.UnlockWork(rewardValue, true);
      return true;
    case RewardType::GoldIncome:
      // The value is a span in seconds, so 3600 pays 3600 times the average income as it stands at
      // this moment, not as it stood when the reward was set up.
      return currency_.AddGold(offline_.GetAverageGoldIncome() * static_cast<float>(rewardValue));
    case RewardType::EnergyIncome:
      return currency_.AddEnergy(offline_.GetAverageEnergyIncome() *
                                 static_cast<float>(rewardValue));
    default:
      break;
  }
  // Box codes are matched by range, which is why they come after the switch. The ranges do not
  // overlap, so at most one of the three tests matches. Here the value is the number of boxes, and
  // toMail is passed on for energy boxes alone; gold and extra boxes get false.
  if (const int slot = BoxSlot(rewardType, RewardType::FirstGoldBox, RewardType::TimeBoxSlots);
      slot >= 0) {
    return currency_.AddGoldBox(slot, rewardValue, false);
  }
  if (const int slot = BoxSlot(rewardType, RewardType::FirstEnergyBox, RewardType::TimeBoxSlots);
      slot >= 0) {
    return currency_.AddEnergyBox(slot, rewardValue, toMail);
  }
  if (const int slot = BoxSlot(rewardType, RewardType::FirstExtraBox, RewardType::ExtraBoxSlots);
      slot >= 0) {
    return currency_.AddExtraBox(slot, rewardValue, false);
  }
  // Code 0 is refused without a log line, as are the shop-only codes above; any other code that
  // reaches this point is reported.
  if (rewardType != 0) {
    engine::LogWarning("Reward type ", rewardType, " is unknown; nothing is granted");
  }
  return false;
}

RewardTitle RewardRules::GetRewardTitle(int rewardType, int rewardValue) {
  const AssetManager& assets = AssetManager::Instance();
  switch (rewardType) {
    case RewardType::Gold:
      return {Texts().Get(kGoldNameKey), {}};
    case RewardType::Energy:
      return {Texts().Get(kEnergyNameKey), {}};
    case RewardType::Gem:
      return {Texts().Get(kGemNameKey), {}};
    case RewardType::Coin: {
      const std::string name = Texts().Get(kCoinNameKey);
      // The count is worded for positive values only: 5 fills the name and "5" into the count
      // text, while 0 or less leaves the bare name.
      if (rewardValue <= 0) return {name, {}};
      return {Format2(kCoinCountKey, name, std::to_string(rewardValue)), {}};
    }
    case RewardType::RandomEquip: {
      // A random draw has no piece to name yet, so it returns an empty title without the warning
      // that a missing row gets.
      if (rewardValue == kRandomEquip) return {};
      const Entity_Equip::Param* row = assets.Find<Entity_Equip>(rewardValue);
      if (!row) {
        engine::LogWarning("Reward title: no Entity_Equip row ", rewardValue);
        return {};
      }
      RewardTitle title{Text(kEquipNamePrefix, row->resName.Get()), {}};
      // The ability row is optional. Without one the detail stays empty, and callers such as the
      // shop question then leave out the second line.
      if (assets.Find<Entity_Ability>(row->ability)) {
        title.detail = production_.GetAbilityTxt(row->ability, 1, "");
      }
      return title;
    }
    case RewardType::Furniture: {
      // Must come before the lookup: a negative value is a general furniture reward here, and
      // looking it up would end in the missing-row warning.
      if (rewardValue < 0) return {Texts().Get(kAnyFurnitureKey), {}};
      const Entity_Furniture::Param* row = assets.Find<Entity_Furniture>(rewardValue);
      if (!row) {
        engine::LogWarning("Reward title: no Entity_Furniture row ", rewardValue);
        return {};
      }
      return {Text(kFurnitureNamePrefix, std::to_string(row->subType.Get())), {}};
    }
    case RewardType::Package:
      return {Texts().Get(kPackageKey), {}};
    case RewardType::WorkPackage:
      return {Texts().Get(kWorkPackageKey), {}};
    case RewardType::UnlockWork: {
      const std::string index = std::to_string(rewardValue);
      return {Text(kWorkNamePrefix, index), Text(kWorkDescPrefix, index)};
    }
    case RewardType::GoldIncome:
    case RewardType::EnergyIncome: {
      // The same hours text fills both the title and the detail, so the two cannot disagree.
      const std::string hours = NumberText::GetTimeStringHour(rewardValue);
      const std::string name =
          Texts().Get(rewardType == RewardType::GoldIncome ? kGoldNameKey : kEnergyNameKey);
      return {Format2(kIncomeTitleKey, name, hours), Texts().Format(kIncomeDetailKey, hours)};
    }
    default:
      break;
  }
  // Both ranges are tried up front because gold and energy boxes share the wording below. Code
  // 1202 gives goldSlot -1 and energySlot 1, so the energy texts are filled with kTimeBoxHours[1],
  // 3 hours.
  const int goldSlot = BoxSlot(rewardType, RewardType::FirstGoldBox, RewardType::TimeBoxSlots);
  const int energySlot = BoxSlot(rewardType, RewardType::FirstEnergyBox, RewardType::TimeBoxSlots);
  if (goldSlot >= 0 || energySlot >= 0) {
    const bool gold = goldSlot >= 0;
    const int hours = kTimeBoxHours[static_cast<std::size_t>(gold ? goldSlot : energySlot)];
    const std::string span = Texts().Format(NumberText::kHoursKey, hours);
    return {Texts().Format(gold ? kGoldBoxTitleKey : kEnergyBoxTitleKey, span),
            Texts().Format(gold ? kGoldBoxDetailKey : kEnergyBoxDetailKey, span)};
  }
  if (const int slot = BoxSlot(rewardType, RewardType::FirstExtraBox, RewardType::ExtraBoxSlots);
      slot >= 0) {
    return {std::string(kExtraBoxTitles[static_cast<std::size_t>(slot)]), {}};
  }
  return {};  // fish and unknown codes have no text of their own
}

RewardIcon RewardRules::GetRewardIcon(int rewardType, int rewardValue) {
  const AssetManager& assets = AssetManager::Instance();
  // Serves as the plain amount of gems, coins and boxes and as the number in fish and workplace
  // sprite names: fish 12 is drawn from "fish_12".
  const std::string count = std::to_string(rewardValue);
  switch (rewardType) {
    case RewardType::Gold:
      // Gold and energy go through the number formatter, as the income amounts below do, while
      // gems and coins show their plain digits.
      return CommonIcon(kGoldSprite, NumberText::GetStringNumber(
                                         BigNumber(static_cast<float>(rewardValue), 0), 0));
    case RewardType::Energy:
      return CommonIcon(kEnergySprite, NumberText::GetStringNumber(
                                           BigNumber(static_cast<float>(rewardValue), 0), 0));
    case RewardType::Gem:
      return CommonIcon(kGemSprite, count);
    case RewardType::Coin:
      return CommonIcon(kCoinSprite, count);
    case RewardType::RandomEquip: {
      // A value without a row still returns its atlas, with an empty sprite name, and logs
      // nothing. The painter therefore has to accept an empty name. Furniture behaves the same
      // way.
      const Entity_Equip::Param* row = assets.Find<Entity_Equip>(rewardValue);
      return {RewardAtlas::Equip, row ? row->resName.Get() : std::string(), {}};
    }
    case RewardType::Furniture: {
      const Entity_Furniture::Param* row = assets.Find<Entity_Furniture>(rewardValue);
      return {RewardAtlas::Furniture, row ? row->resName.Get() : std::string(), {}};
    }
    case RewardType::Fish:
      return {RewardAtlas::Fish, std::string(kFishSpritePrefix) + count, {}};
    case RewardType::UnlockWork:
      return {RewardAtlas::Work, std::string(kWorkSpritePrefix) + count, {}};
    case RewardType::GoldIncome:
      // The same product that Grant pays, so the icon shows what the reward is worth now. The
      // figure changes whenever the average income does.
      return CommonIcon(kGoldIncomeSprite,
                        NumberText::GetStringNumber(
                            offline_.GetAverageGoldIncome() * static_cast<float>(rewardValue), 0));
    case RewardType::EnergyIncome:
      return CommonIcon(
          kEnergyIncomeSprite,
          NumberText::GetStringNumber(
              offline_.GetAverageEnergyIncome() * static_cast<float>(rewardValue), 0));
    default:
      break;
  }
  if (const int slot = BoxSlot(rewardType, RewardType::FirstGoldBox, RewardType::TimeBoxSlots);
      slot >= 0) {
    return CommonIcon(kGoldBoxSprites[static_cast<std::size_t>(slot)], count);
  }
  if (const int slot = BoxSlot(rewardType, RewardType::FirstEnergyBox, RewardType::TimeBoxSlots);
      slot >= 0) {
    return CommonIcon(kEnergyBoxSprites[static_cast<std::size_t>(slot)], count);
  }
  if (const int slot = BoxSlot(rewardType, RewardType::FirstExtraBox, RewardType::ExtraBoxSlots);
      slot >= 0) {
    return CommonIcon(kExtraBoxSprites[static_cast<std::size_t>(slot)], count);
  }
  return {};
}

namespace {

// Kept as a static inside the function so that it is built on first use; a painter can then be
// installed from any start-up code, whatever order the files are initialised in.
RewardRules::IconPainter& Painter() {
  static RewardRules::IconPainter painter;
  return painter;
}

}  // namespace

// Replaces the painter for every RewardRules object; an empty function puts SetRewardIcon back to
// its warning.
void RewardRules::SetIconPainter(IconPainter painter) { Painter() = std::move(painter); }

void RewardRules::SetRewardIcon(int rewardType, int rewardValue, engine::UiSprite* sprite,
                                engine::Label* label, const std::string& prefix) {
  if (!Painter()) {
    // Without the interface (a headless tool) there is nothing to paint on.
    WarnNotBuilt("RewardRules", "SetRewardIcon without an icon painter");
    return;
  }
  Painter()(GetRewardIcon(rewardType, rewardValue), sprite, label, prefix);
}

bool RewardRules::IsSmallRewardIcon(int rewardType) {
  switch (rewardType) {
    case RewardType::Gold:
    case RewardType::Energy:
    case RewardType::Gem:
    case RewardType::GoldIncome:
    case RewardType::EnergyIncome:
      return true;
    default:
      // Both kinds of time box count as small. Coins, extra boxes, equipment, furniture, fish and
      // workplaces end up false here, as do unknown codes.
      return BoxSlot(rewardType, RewardType::FirstGoldBox, RewardType::TimeBoxSlots) >= 0 ||
             BoxSlot(rewardType, RewardType::FirstEnergyBox, RewardType::TimeBoxSlots) >= 0;
  }
}

}  // namespace game
