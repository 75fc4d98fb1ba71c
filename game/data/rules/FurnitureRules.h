#pragma once
// Three inventories of collectible things and the collection book over them: owned furniture
// grouped by the room slot its type goes in, the caught fish (at most 40), the claw machine's
// prize balls, and which members of each book set the player has obtained.
#include <map>
#include <string_view>
#include <vector>

#include "game/data/BigNumber.h"
#include "game/data/GameCodes.h"
#include "game/data/PlayerStore.h"
#include "game/data/sheets/Entity_Fish.h"
#include "game/data/sheets/Entity_Furniture.h"

namespace game {

class CurrencyRules;
class MailRules;
class OfflineRules;
class ProductionRules;

class FurnitureRules {
 public:
  // Works on the store's record; the areas given are the ones it calls.
  FurnitureRules(PlayerStore& store, CurrencyRules& currency, MailRules& mail,
                 OfflineRules& offline, ProductionRules& production);
  FurnitureRules(const FurnitureRules&) = delete;
  FurnitureRules& operator=(const FurnitureRules&) = delete;

  // ---- furniture ----
  // Type 1 to 6 -> slot 0, 1, 2, 3, 2, 4 (types 3 and 5 share slot 2); any other type -1.
  static int GetFurnitureListIndex(int furnitureType);
  // The slot's list (slot 0 to 4); an empty list for any other slot.
  const FurnitureList& GetFurnitureList(int slot) const;
  // Adds a piece of the row to the owned furniture; false without a row or a room slot for
  // its type. Saves when asked.
  bool AddFurniture(const Entity_Furniture::Param* row, bool save, int count);
  // A piece taken out of a room goes back to the owned furniture, saved; false without a row.
  bool ReturnFurniture(const Entity_Furniture::Param* row);
  // A piece placed in a room leaves the owned furniture (the record goes with its last piece).
  bool TakeFurniture(int slot, FurnitureData& furniture, bool save);

  // ---- fish ----
  // Adds the fish (-1: a random one by probability) and records it in the book; with a full
  // inventory it is mailed when toMail is set. The fish index, or -1 when nothing was added.
  int AddNewFish(int fishIndex, bool toMail);
  // Removes the fish at the position and saves the inventory.
  bool RemoveFishAt(int position);
  // What a fish sells for: ten minutes of average gold income per heart point.
  BigNumber GetFishSellPrice(const Entity_Fish::Param& row);
  // Sells the fish at the position (row: its fish) for gold.
  bool SellFish(int position, const Entity_Fish::Param* row);

  // ---- claw machine ----
  // Fills the machine with 15 random balls and saves them.
  void RefillCraneBalls();
  // Takes the ball at the position out; the machine saves the list itself.
  bool RemoveBallAt(int position);

  // ---- collection book ----
  // Records an obtained item of the kind in every set it belongs to; false when it was recorded before or belongs to none. A completed
  // set updates the abilities. The third value is not used.
  bool CheckCollection(CollectionKind kind, int itemIndex, int unused = 0);
  const CollectionMap& GetCollection() const;
  // The member is marked new since the book was last closed.
  bool IsCollectionNew(int row, int position) const;
  // The row has marks and every member of it is marked.
  bool IsCollectionRowAllNew(int row) const;
  // Forgets the new marks (the book was closed).
  void ClearCollectionNew();
  // Reads "3,5,8" as 3, 5, 8.
  static std::vector<int> ParseIntList(std::string_view text);

 private:
  PlayerStore& store_;
  GameData& data_;
  DerivedValues& derived_;
  CurrencyRules& currency_;
  MailRules& mail_;
  OfflineRules& offline_;
  ProductionRules& production_;
};

}  // namespace game
