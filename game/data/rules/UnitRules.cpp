/*
 * Manages the cats and their equipment: creates cat records, draws breeds and skills, turns heart
 * points into levels, and draws, sorts and upgrades equipment. New cats and breed changes share
 * ResetSkill, which has the ability totals recomputed after the draw. Records are changed in place
 * and then the units or the equipment list is saved; ResetSkill leaves that save to its caller,
 * and AddEquipPieces does so when asked. A breed change is paid and written in one transaction.
 */
#include "game/data/rules/UnitRules.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>

#include "engine/core/Log.h"
#include "game/data/AssetManager.h"
#include "game/data/Formulas.h"
#include "game/data/GameCodes.h"
#include "game/data/InitConstants.h"
#include "game/data/MissionType.h"
#include "game/data/QuestType.h"
#include "game/data/rules/CurrencyRules.h"
#include "game/data/rules/FurnitureRules.h"
#include "game/data/rules/ProductionRules.h"
#include "game/data/rules/QuestRules.h"
#include "game/shell/UIManager.h"
#include "game/stage/CatUnit.h"
#include "game/stage/WorkPlace.h"
#include "services/random/Random.h"

namespace game {
namespace {

constexpr int kStarterSkillSubIndex = 1;
constexpr int kStarterSkillLevel = 2;
constexpr int kSlotCount = 3;

// Sprite names of a slot that shows no item, followed by the slot number.
constexpr const char* kEmptySlotIcon = "equip_slot_empty_";
constexpr const char* kUnknownSlotIcon = "equip_slot_unknown_";

int RandomBelow(int n) { return services::Random::Current().GetRandom(n); }

// Callers add in 64 bits and clamp here, so a sum past the int maximum stops there instead of
// overflowing, and a negative sum stops at the low bound.
int ClampToInt(std::int64_t value, std::int64_t low) {
  return static_cast<int>(std::clamp<std::int64_t>(value, low, std::numeric_limits<int>::max()));
}

// The playable rows of a skill kind, in list order (event skills stay out of the draws).
std::vector<const Entity_Ability::Param*> SkillPool(AbilityType type) {
  // The pointers lead into the sheet's own list, so they are good for use while that list stays
  // loaded and unchanged.
  std::vector<const Entity_Ability::Param*> pool;
  for (const auto& row : AssetManager::Instance().Get<Entity_Ability>().list) {
    if (row.type == static_cast<int>(type) && row.eventType == 0) pool.push_back(&row);
  }
  return pool;
}

// Levels 5, 4, 3, 2 and 1 come 19, 80, 200, 300 and 401 times in 1000.
int DrawFirstSkillLevel() {
  const int r = RandomBelow(1000);
  if (r > 980) return 5;
  if (r > 900) return 4;
  if (r > 700) return 3;
  if (r <= 400) return 1;
  return 2;
}

}  // namespace

UnitRules::UnitRules(PlayerStore& store, CurrencyRules& currency, FurnitureRules& furniture,
                     ProductionRules& production, QuestRules& quest)
    : store_(store),
      data_(store.Data()),
      derived_(store.Derived()),
      currency_(currency),
      furniture_(furniture),
      production_(production),
      quest_(quest) {}

// Creates the record, gives it skills and saves the units. The first cat gets the fixed starter
// skill at level 2 if the sheet has it; other cats, or a first cat without that row, get a random
// draw.
std::shared_ptr<UnitData> UnitRules::AddUnitData(int catType, int workId, bool isFirstCat) {
  auto unit = std::make_shared<UnitData>();
  // Taken before the record is added, so it equals the record's position in the list: with 3 cats
  // present the new one gets 3.
  unit->index = static_cast<int>(data_.units.size());
  unit->catType = catType;
  unit->workId = workId;
  unit->wallIndex = 1;
  unit->floorIndex = 0;
  // In the list before its skills are drawn, so the ability totals count its second skill.
  data_.units.push_back(unit);

  const auto& abilities = AssetManager::Instance().Get<Entity_Ability>().list;
  const auto starter = std::find_if(abilities.begin(), abilities.end(), [](const auto& row) {
    return row.type == static_cast<int>(AbilityType::FirstSkill) &&
           row.subIndex == kStarterSkillSubIndex;
  });
  if (isFirstCat && starter != abilities.end()) {
    unit->skills.emplace_back(starter->index, kStarterSkillLevel);
  } else {
    if (isFirstCat) {
      engine::LogWarning("Entity_Ability has no starter skill (type ",
                         static_cast<int>(AbilityType::FirstSkill), ", subIndex ",
                         kStarterSkillSubIndex, "); the first cat draws its skills");
    }
    ResetSkill(*unit);
  }

  furniture_.CheckCollection(CollectionKind::CatType, catType);
  store_.Save(SavedValue::Units);
  return unit;
}

// Replaces the skills with one first skill of random level and, at times, a second one at level 1.
// The first skill has to come first in the list, because CalculateUnitSkill reads the front entry.
// With no first skill to draw, no second one is drawn either.
void UnitRules::ResetSkill(UnitData& unit) {
  unit.skills.clear();
  const auto firstPool = SkillPool(AbilityType::FirstSkill);
  if (firstPool.empty()) {
    engine::LogError("Entity_Ability has no skill of type ",
                     static_cast<int>(AbilityType::FirstSkill), " to draw; the cat has no skill");
  } else {
    const Entity_Ability::Param* first =
        firstPool[static_cast<std::size_t>(RandomBelow(static_cast<int>(firstPool.size())))];
    unit.skills.emplace_back(first->index, DrawFirstSkillLevel());

    // The draw gives 0 to 999, so 801 to 999 bring a second skill: 199 times in 1000.
    if (RandomBelow(1000) > 800) {
      const auto secondPool = SkillPool(AbilityType::SecondSkill);
      if (secondPool.empty()) {
        engine::LogWarning("Entity_Ability has no skill of type ",
                           static_cast<int>(AbilityType::SecondSkill),
                           "; the cat gets no second skill");
      } else {
        const auto* second =
            secondPool[static_cast<std::size_t>(RandomBelow(static_cast<int>(secondPool.size())))];
        unit.skills.emplace_back(second->index, 1);
      }
    }
  }
  // Also when no second skill came: a cat that lost one must stop counting its bonus.
  production_.UpdateAbilityAll();
}

// Draws a breed that differs from the previous one where the sheet allows it. A negative value for
// previous means there is none to avoid.
int UnitRules::GetRandomCatType(int previous) {
  const auto& rows = AssetManager::Instance().Get<Entity_CatType>().list;
  if (rows.empty()) {
    engine::LogError("Entity_CatType has no rows; no breed to draw");
    return std::max(previous, 0);
  }
  const int count = static_cast<int>(rows.size());
  int position = RandomBelow(count);
  if (previous >= 0 && rows[static_cast<std::size_t>(position)].index == previous) {
    // Steps to the next row and wraps at the end instead of drawing again. With 4 rows and the
    // previous breed at position 3, a draw of 3 gives position 0, which then comes twice as often
    // as positions 1 and 2. With a single row the same breed comes back.
    position = (position + 1) % count;
  }
  return rows[static_cast<std::size_t>(position)].index;
}

// Sells a cat a new breed with new skills. The price row and the record are checked before the
// transaction, so a missing one costs nothing.
void UnitRules::ChangeNewUnit(CatUnit& unit) {
  const Entity_Shop::Param* price = AssetManager::Instance().Find<Entity_Shop>(ShopRow::ChangeCat);
  if (!price) {
    engine::LogWarning("Entity_Shop has no row ", ShopRow::ChangeCat,
                       " (the breed change price); the cat stays as it is");
    return;
  }
  if (!unit.data) {
    engine::LogError("ChangeNewUnit: the cat has no record; nothing is paid or changed");
    return;
  }
  bool paid = false;
  store_.WriteTogether([&] {
    // The cost goes in negated, as an amount to take away. If it cannot be paid, the block ends
    // before the record is touched.
    paid = currency_.PayCost(price->costType, -price->cost);
    if (!paid) return;
    UnitData& record = *unit.data;
    record.catType = GetRandomCatType(record.catType);
    furniture_.CheckCollection(CollectionKind::CatType, record.catType);
    ResetSkill(record);
    // Has to follow ResetSkill: the factor depends on the front skill, which was just replaced.
    CalculateUnitSkill(unit);
    // The new breed starts with nothing worn.
    record.equipSlots = {0, 0, 0};
    store_.Save(SavedValue::Units);
  });
  // The cat is shown after the transaction has ended, and not at all when the price was not paid.
  if (!paid) return;

  UIManager::Instance().OpenShowCat(unit);
  // A major change is written at once and copied to the cloud.
  store_.SaveMajorChange();
}

// Finds the work index from the closest source first: the asset of the cat's work place, then that
// place's record, then the saved work whose id the cat's record names. The result is -1 when none
// of them gives one.
int UnitRules::WorkIndexOf(const CatUnit& unit) const {
  if (unit.work && unit.work->asset) return unit.work->asset->index;
  if (unit.work && unit.work->data) return unit.work->data->workIndex;
  if (!unit.data) return -1;
  for (const auto& work : data_.works) {
    if (work && work->id == unit.data->workId) return work->workIndex;
  }
  return -1;
}

// Sets the cat's own work factor from its front skill. The factor is reset to 1 first, so a cat
// without a skill, or with one for another work, keeps no bonus from an earlier call.
void UnitRules::CalculateUnitSkill(CatUnit& unit) {
  unit.skillFactor = 1.0f;
  if (!unit.data || unit.data->skills.empty()) return;
  const auto& [abilityIndex, level] = unit.data->skills.front();
  const Entity_Ability::Param* row = AssetManager::Instance().Find<Entity_Ability>(abilityIndex);
  if (!row || row->subIndex != WorkIndexOf(unit)) return;
  // The ability value is a percentage: 20 gives a factor of 1.2.
  unit.skillFactor = 1.0f + ProductionRules::GetAbilityValue(row, level) / 100.0f;
}

// Takes the cost of one row after another from the points until they no longer suffice. The result
// holds the level counted from 0, the points gathered within it and the points it takes. With
// costs 10 and 20, 25 points leave 15 after the first row and -5 after the second, which gives
// level 1 with 15 of 20.
HeartLevel UnitRules::GetUnitHeartLevel(int heartPoints) const {
  const auto& rows = AssetManager::Instance().Get<Entity_UnitHeart>().list;
  if (rows.empty()) return {0, heartPoints, 0};
  std::int64_t left = heartPoints;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const int exp = rows[k].exp;
    left -= exp;
    // The cost is added back because it was already taken off. Exactly enough points leave 0,
    // which is not below 0, so the level counts as completed.
    if (left < 0) return {static_cast<int>(k), static_cast<int>(left + exp), exp};
  }
  // Every level is complete: the level past the last row, with nothing more to gather.
  return {static_cast<int>(rows.size()), static_cast<int>(left), 0};
}

const Entity_UnitHeart::Param* UnitRules::GetUnitHeartRow(int level) const {
  const auto& rows = AssetManager::Instance().Get<Entity_UnitHeart>().list;
  for (const auto& row : rows) {
    if (row.level == level) return &row;
  }
  // A level past the table (every row completed) takes the bonus of the last row.
  return rows.empty() ? nullptr : &rows.back();
}

HeartLevel UnitRules::GetUnitHeartLevel(const UnitData& unit) const {
  return GetUnitHeartLevel(unit.heartPoints);
}

// A negative amount takes points away, down to 0 at the least.
void UnitRules::AddHeartPoints(UnitData& unit, int amount) {
  unit.heartPoints = ClampToInt(std::int64_t{unit.heartPoints} + amount, 0);
  store_.Save(SavedValue::Units);
}

// Stores the item index as given, without looking it up or checking that it is owned. Index 0
// empties the slot, as GetEquipIconSprName reads it.
void UnitRules::SetEquipSlot(UnitData& unit, int slot, int equipIndex) {
  if (slot < 0 || slot >= kSlotCount) {
    engine::LogError("SetEquipSlot: slot ", slot, " is not 0 to 2; item ", equipIndex,
                     " is not stored");
    return;
  }
  unit.equipSlots[static_cast<std::size_t>(slot)] = equipIndex;
  store_.Save(SavedValue::Units);
}

// Gives the item's own sprite, or a placeholder with the slot number: slot 1 holding 0 gives
// "equip_slot_empty_1". An item missing from the sheet, or a slot outside 0 to 2, gives the
// unknown sprite.
std::string UnitRules::GetEquipIconSprName(const UnitData& unit, int slot) const {
  if (slot >= 0 && slot < kSlotCount) {
    const int equipIndex = unit.equipSlots[static_cast<std::size_t>(slot)];
    if (equipIndex == 0) return kEmptySlotIcon + std::to_string(slot);
    if (const auto* row = AssetManager::Instance().Find<Entity_Equip>(equipIndex)) {
      return row->resName;
    }
  }
  return kUnknownSlotIcon + std::to_string(slot);
}

const EquipList& UnitRules::GetEquipList() const { return data_.equips; }

std::shared_ptr<EquipData> UnitRules::GetEquipAt(int i) const {
  if (i < 0 || i >= static_cast<int>(data_.equips.size())) return nullptr;
  return data_.equips[static_cast<std::size_t>(i)];
}

// The position counts within the list of that kind, which SortEquipDictionary reorders, so the
// same position can name another item after a draw.
std::shared_ptr<EquipData> UnitRules::GetEquipOfKind(int kind, int i) const {
  if (kind < 0 || kind >= static_cast<int>(DerivedValues::kEquipKinds)) return nullptr;
  const EquipList& list = derived_.equipsByKind[static_cast<std::size_t>(kind)];
  if (i < 0 || i >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<std::size_t>(i)];
}

// Searches by item index, not by list position, and skips null entries. No match gives null, which
// callers have to test.
std::shared_ptr<EquipData> UnitRules::FindEquip(int index) const {
  const auto it = std::find_if(data_.equips.begin(), data_.equips.end(),
                               [&](const auto& equip) { return equip && equip->index == index; });
  return it == data_.equips.end() ? nullptr : *it;
}

std::shared_ptr<EquipData> UnitRules::GetEquipData(const Entity_Equip::Param& row) const {
  return FindEquip(row.index);
}

// Orders the lists by kind with higher levels and then more pieces in front; equal items keep
// their order. The lists must hold no null entries, since the key reads through the pointer.
void UnitRules::SortEquipDictionary() {
  auto key = [](const EquipData& equip) {
    // Level 2 with 0 pieces gives 199998 and level 1 with 500 pieces gives 100499, so the higher
    // level comes first. The product is made in 64 bits.
    return static_cast<std::int64_t>(equip.level) * 99999 + equip.pieces;
  };
  for (auto& list : derived_.equipsByKind) {
    std::stable_sort(list.begin(), list.end(),
                     [&](const auto& a, const auto& b) { return key(*a) > key(*b); });
  }
}

// Draws count times and returns, draw by draw, the pieces gained and the item before and after. A
// fixed index gives that same item in all draws with the fixed number of pieces; index 0 draws
// from the pool. An empty result means that nothing was changed or saved.
EquipDraws UnitRules::AddNewRndEquip(int count, int fixedIndex) {
  EquipDraws draws;
  const InitConstants& constants = InitConstants::Instance();
  services::Random& random = services::Random::Current();

  // A fixed item (a reward or the tutorial's box) comes from a server gift or a mail too, so
  // its index may name nothing.
  std::shared_ptr<EquipData> fixed;
  if (fixedIndex != 0) {
    const Entity_Equip::Param* row = AssetManager::Instance().Find<Entity_Equip>(fixedIndex);
    fixed = row ? FindEquip(row->index) : nullptr;
    if (!fixed) {
      engine::LogWarning("Equipment draw of item ", fixedIndex,
                         ": no such equipment item; the draw is skipped");
      return draws;
    }
  }

  EquipList pool;
  if (!fixed) {
    EquipList all;
    for (const auto& row : AssetManager::Instance().Get<Entity_Equip>().list) {
      // Event items and index 0 stay out of the draw, and so do sheet rows that have no record in
      // the equipment list.
      if (row.eventType != 0 || row.index == 0) continue;
      if (auto record = FindEquip(row.index)) all.push_back(std::move(record));
    }
    std::copy_if(all.begin(), all.end(), std::back_inserter(pool),
                 [](const auto& equip) { return equip->level < kMaxEquipLevel; });
    // Once everything is maxed, draws still hand out pieces.
    if (pool.empty()) pool = std::move(all);
    if (pool.empty()) {
      engine::LogError("Entity_Equip has no item to draw; ", count, " draws are skipped");
      return draws;
    }
  }

  for (int i = 0; i < count; ++i) {
    std::shared_ptr<EquipData> equip = fixed;
    int pieces = constants.FixedEquipPieces();
    if (!equip) {
      equip = pool[static_cast<std::size_t>(random.GetRandom(static_cast<int>(pool.size())))];
      pieces = random.Range(constants.EquipPiecesMin(), constants.EquipPiecesMax());
    }
    draws.pieces.push_back(pieces);
    // Has to be taken before the pieces are added. An item drawn twice in one call shows the first
    // gain in its second entry here.
    draws.before.push_back(*equip);
    equip->pieces = ClampToInt(std::int64_t{equip->pieces} + pieces, 0);
    draws.after.push_back(equip);
    furniture_.CheckCollection(CollectionKind::Equipment, equip->index);
  }
  // With a count of 0 or less no item was drawn, so there is nothing to sort or save and no quest
  // progress to count.
  if (draws.after.empty()) return draws;

  SortEquipDictionary();
  store_.Save(SavedValue::Equips);
  // Quest and mission are called once per call of this method, not once per item drawn.
  quest_.AddQuestValue(QuestType::DrawEquipment);
  quest_.AddMissionValue(MissionType::DrawEquipment);
  store_.SaveMajorChange();
  return draws;
}

// Changes the record in place and returns it; the total stays between 0 and the int maximum. With
// save off, the caller has to save the equipment list.
EquipData& UnitRules::AddEquipPieces(EquipData& equip, const Entity_Equip::Param& /*row*/,
                                     int amount, bool save) {
  equip.pieces = ClampToInt(std::int64_t{equip.pieces} + amount, 0);
  if (save) store_.Save(SavedValue::Equips);
  return equip;
}

int UnitRules::GetEquipUpgradeNeed(int level) { return EquipUpgradeNeed(level); }

// Pays for one level with pieces and keeps the rest: a need of 10 with 14 pieces leaves 4. Returns
// false without any change when the pieces fall short or the need is 0, which stands for a level
// with no upgrade.
bool UnitRules::UpgradeEquip(EquipData& equip) {
  const int need = GetEquipUpgradeNeed(equip.level);
  if (need == 0 || equip.pieces < need) return false;
  equip.pieces = equip.pieces - need;
  equip.level = equip.level + 1;
  store_.Save(SavedValue::Equips);
  // Runs after the level has been raised, so that the totals are computed from the new level.
  production_.UpdateAbilityAll();
  return true;
}

}  // namespace game
