#pragma once
// Cats and their equipment: hiring a cat and drawing its skills, changing its breed, its skill
// bonus and affection level, the items worn in its three slots, equipment draws and upgrades.
#include <memory>
#include <string>
#include <vector>

#include "game/data/PlayerStore.h"
#include "game/data/sheets/Entity_Equip.h"
#include "game/data/sheets/Entity_UnitHeart.h"

namespace game {

class CurrencyRules;
class FurnitureRules;
class ProductionRules;
class QuestRules;

class CatUnit;

// An affection level, the points gathered within it and what the level takes. Points past the
// last row leave the cat at the last level, full.
struct HeartLevel {
  int level = 0;
  int progress = 0;
  int need = 0;
};

// One entry per draw, in draw order: the item as it was before the draw, the live item after
// all draws, and the pieces the draw handed out.
struct EquipDraws {
  std::vector<EquipData> before;
  EquipList after;
  std::vector<int> pieces;
};

class UnitRules {
 public:
  // Works on the store's record; the areas given are the ones it calls.
  UnitRules(PlayerStore& store, CurrencyRules& currency, FurnitureRules& furniture,
            ProductionRules& production, QuestRules& quest);
  UnitRules(const UnitRules&) = delete;
  UnitRules& operator=(const UnitRules&) = delete;

  // Hires a cat of the breed at the workplace slot id, with its skills (the town's first cat
  // gets the fixed starter skill), records the breed in the book and saves the cats.
  std::shared_ptr<UnitData> AddUnitData(int catType, int workId, bool isFirstCat);
  // Draws the cat's first skill and, by chance, a second one.
  void ResetSkill(UnitData& unit);
  // A random breed; never `previous` itself when previous is 0 or more.
  int GetRandomCatType(int previous);
  // Pays the change price and turns the cat into another breed with new skills.
  void ChangeNewUnit(CatUnit& unit);
  // Sets the cat's production factor from its first skill when that skill fits its workplace.
  void CalculateUnitSkill(CatUnit& unit);

  // The affection level reached with these points; never past the last Entity_UnitHeart row, so
  // callers can always look the level's row up.
  HeartLevel GetUnitHeartLevel(int heartPoints) const;
  HeartLevel GetUnitHeartLevel(const UnitData& unit) const;
  // The affection row of a level: the row whose level column matches, else the last row (a cat
  // past the table keeps the top bonus); none when the sheet is empty.
  const Entity_UnitHeart::Param* GetUnitHeartRow(int level) const;
  // Adds affection points and saves the cats.
  void AddHeartPoints(UnitData& unit, int amount);

  // Puts the item (0: none) in slot 0 to 2 and saves the cats; another slot is refused.
  void SetEquipSlot(UnitData& unit, int slot, int equipIndex);
  // The icon of the item worn in the slot, or a placeholder for an empty or unknown slot.
  std::string GetEquipIconSprName(const UnitData& unit, int slot) const;

  // Every equipment record.
  const EquipList& GetEquipList() const;
  // Record i of the list, or none past its end.
  std::shared_ptr<EquipData> GetEquipAt(int i) const;
  // Record i of the kind's sorted list, or none past its end.
  std::shared_ptr<EquipData> GetEquipOfKind(int kind, int i) const;
  // The record of the row's item, or none.
  std::shared_ptr<EquipData> GetEquipData(const Entity_Equip::Param& row) const;
  // Sorts each equipment kind list by level x 99999 + pieces, largest first.
  void SortEquipDictionary();

  // Makes count random draws (or count draws of item fixedIndex when not 0), hands out their
  // pieces, records the items in the book, counts the draw and saves the equipment. A fixed
  // index that names no item draws nothing.
  EquipDraws AddNewRndEquip(int count, int fixedIndex);
  // Adds pieces to the item, saving the equipment when asked; returns the item.
  EquipData& AddEquipPieces(EquipData& equip, const Entity_Equip::Param& row, int amount,
                            bool save);
  // Pieces needed to raise an item from this level; 0 once it is at the top level.
  static int GetEquipUpgradeNeed(int level);
  // Raises the item one level when it has the pieces, and updates the abilities.
  bool UpgradeEquip(EquipData& equip);

 private:
  PlayerStore& store_;
  GameData& data_;
  DerivedValues& derived_;
  CurrencyRules& currency_;
  FurnitureRules& furniture_;
  ProductionRules& production_;
  QuestRules& quest_;

  // The record of the item with that index, or none.
  std::shared_ptr<EquipData> FindEquip(int index) const;
  // The Entity_Work index of the cat's workplace, or -1.
  int WorkIndexOf(const CatUnit& unit) const;
};

}  // namespace game
