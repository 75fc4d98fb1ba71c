/*
 * Keeps owned furniture, caught fish, claw machine balls and the collection book in the store's
 * record, along with lookups derived from them. Furniture records are shared between the saved
 * list and the per-slot lists, so adding or taking the last piece has to touch both. A fish passes
 * through a draw or a sheet check, then the capacity check, and reaches the book and the inventory
 * only if there is room. Fish and balls are addressed by position, and a position goes stale as
 * soon as an earlier entry is removed. Changes reach storage through the store's Save, which some
 * methods leave to their caller.
 */
#include "game/data/rules/FurnitureRules.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Localization.h"
#include "game/data/AssetManager.h"
#include "game/data/GameCodes.h"
#include "game/data/rules/CurrencyRules.h"
#include "game/data/rules/MailRules.h"
#include "game/data/rules/OfflineRules.h"
#include "game/data/rules/ProductionRules.h"
#include "game/data/sheets/SheetValue.h"
#include "game/ports/Ports.h"
#include "services/random/Random.h"

namespace game {
namespace {

constexpr std::size_t kFishCap = 40;
constexpr int kCraneBallsPerRefill = 15;
constexpr int kPerMille = 1000;
// The key is resolved when the mail is created and the mail keeps the resulting text, so a later
// language change does not alter mails already waiting.
constexpr std::string_view kFishInventoryFullKey = "mail_fish_inventory_full";

int RandomBelow(int n) { return services::Random::Current().GetRandom(n); }

// Each fish row whose per-mille probability covers the roll, in sheet order; one of them is
// caught. -1 when none covers it.
int DrawFish() {
  const int roll = RandomBelow(kPerMille);
  std::vector<int> candidates;
  for (const auto& row : AssetManager::Instance().Get<Entity_Fish>().list) {
    // A row with probability 300 qualifies for rolls of 700 and up. A roll of 850 admits every row
    // of 150 or more, so high rolls add the rare fish to the common ones. The final pick is even
    // among the candidates, so a row's real chance falls when others qualify with it.
    if (roll >= kPerMille - row.probability) candidates.push_back(row.index);
  }
  // This has to come before the pick, which needs at least one candidate to index.
  if (candidates.empty()) {
    engine::LogWarning("Fish draw: no Entity_Fish row covers roll ", roll, "; no fish caught");
    return -1;
  }
  return candidates[static_cast<std::size_t>(RandomBelow(static_cast<int>(candidates.size())))];
}

}  // namespace

// Every member is a reference, so the store and the four rule areas must outlive this object. The
// record and the derived values are fetched once and used directly from then on.
FurnitureRules::FurnitureRules(PlayerStore& store, CurrencyRules& currency, MailRules& mail,
                               OfflineRules& offline, ProductionRules& production)
    : store_(store),
      data_(store.Data()),
      derived_(store.Derived()),
      currency_(currency),
      mail_(mail),
      offline_(offline),
      production_(production) {}

// ---- furniture --------------------------------------------------------------------------------

int FurnitureRules::GetFurnitureListIndex(int furnitureType) {
  // Indexed by type minus 1, so type 5 reads element 4. AddFurniture uses the result as an index
  // into furnitureBySlot without an upper check, so each entry here must stay below
  // kFurnitureSlots.
  static constexpr std::array<int, 6> kSlotOfType{0, 1, 2, 3, 2, 4};
  if (furnitureType < 1 || furnitureType > 6) return -1;
  return kSlotOfType[static_cast<std::size_t>(furnitureType - 1)];
}

// Returns the live list, not a copy: AddFurniture and TakeFurniture change it under a caller that
// is iterating over it. The empty list is static so that its reference stays valid too.
const FurnitureList& FurnitureRules::GetFurnitureList(int slot) const {
  static const FurnitureList kNone;
  if (slot < 0 || slot >= static_cast<int>(DerivedValues::kFurnitureSlots)) {
    engine::LogWarning("Furniture slot ", slot, " does not exist (0 to 4)");
    return kNone;
  }
  return derived_.furnitureBySlot[static_cast<std::size_t>(slot)];
}

// All checks come before the first change, so false means that nothing was altered. With save off,
// the caller has to save the furniture itself.
bool FurnitureRules::AddFurniture(const Entity_Furniture::Param* row, bool save, int count) {
  if (!row) {
    engine::LogWarning("Furniture: the piece has no Entity_Furniture row; nothing added");
    return false;
  }
  const int slot = GetFurnitureListIndex(row->type);
  if (slot < 0) {
    engine::LogWarning("Furniture ", row->index.Get(), " has type ", row->type.Get(),
                       ", which goes in no room slot; nothing added");
    return false;
  }
  if (count < 1) {
    engine::LogWarning("Furniture ", row->index.Get(), ": a count of ", count, " adds nothing");
    return false;
  }
  // There is one record per furniture index, and repeats only raise its count: 2 owned plus 3
  // added gives 5. The slot list needs no change then, because it holds the same record.
  const auto owned = std::find_if(data_.furniture.begin(), data_.furniture.end(),
                                  [&](const auto& record) { return record->index == row->index; });
  if (owned != data_.furniture.end()) {
    (*owned)->count += count;
  } else {
    auto record = std::make_shared<FurnitureData>();
    record->index = row->index;
    record->count = count;
    data_.furniture.push_back(record);
    // Both lists share this record, so a later count change shows in each. The move must come
    // second, since it empties the local pointer.
    derived_.furnitureBySlot[static_cast<std::size_t>(slot)].push_back(std::move(record));
  }
  if (save) store_.Save(SavedValue::Furniture);
  return true;
}

bool FurnitureRules::ReturnFurniture(const Entity_Furniture::Param* row) {
  if (!row) {
    engine::LogWarning("Furniture: the piece taken out of the room has no row; not returned");
    return false;
  }
  return AddFurniture(row, true, 1);
}

bool FurnitureRules::TakeFurniture(int /*slot*/, FurnitureData& furniture, bool save) {
  FurnitureList& owned = data_.furniture;
  // Matched by address, not by index, so the caller must pass the owned record itself; a copy with
  // the same index is refused.
  const auto found = std::find_if(owned.begin(), owned.end(),
                                  [&](const auto& record) { return record.get() == &furniture; });
  if (found == owned.end()) {
    engine::LogWarning("Furniture ", furniture.index, " is not in the owned furniture; not taken");
    return false;
  }
  if (furniture.count > 1) {
    --furniture.count;
  } else {
    const std::shared_ptr<FurnitureData> keep = *found;  // the reference outlives the lists
    // Erasing invalidates the iterator, so the slot lists below are searched with the kept
    // pointer.
    owned.erase(found);
    // Looked up in every slot, so a caller's wrong slot cannot leave the record behind.
    for (FurnitureList& list : derived_.furnitureBySlot) {
      list.erase(std::remove(list.begin(), list.end(), keep), list.end());
    }
  }
  if (save) store_.Save(SavedValue::Furniture);
  return true;
}

// ---- fish -------------------------------------------------------------------------------------

int FurnitureRules::AddNewFish(int fishIndex, bool toMail) {
  if (fishIndex == -1) {
    fishIndex = DrawFish();
    if (fishIndex < 0) return -1;
  } else if (!AssetManager::Instance().Find<Entity_Fish>(fishIndex)) {
    engine::LogWarning("Fish ", fishIndex, " has no Entity_Fish row; no fish added");
    return -1;
  }

  // The 40th fish still fits; the next one is mailed or refused. A mailed fish returns its index
  // just like a stored one, so the result does not tell them apart, and it is not entered in the
  // book here.
  if (data_.fishes.size() >= kFishCap) {
    if (!toMail) return -1;
    // It waits in the mailbox until the inventory has room again.
    mail_.AddMail(MailKind::Overflow, RewardType::Fish, fishIndex,
                  engine::Localization::Instance().Get(kFishInventoryFullKey), true);
    return fishIndex;
  }
  // The result is ignored on purpose of storage: a fish already in the book still joins the
  // inventory.
  CheckCollection(CollectionKind::Fish, fishIndex);
  data_.fishes.emplace_back(fishIndex);
  store_.Save(SavedValue::Fishes);
  return fishIndex;
}

bool FurnitureRules::RemoveFishAt(int position) {
  if (position < 0 || position >= static_cast<int>(data_.fishes.size())) return false;
  data_.fishes.erase(data_.fishes.begin() + position);
  store_.Save(SavedValue::Fishes);
  return true;
}

BigNumber FurnitureRules::GetFishSellPrice(const Entity_Fish::Param& row) {
  constexpr float kSecondsPerHeart = 600.0f;
  return offline_.GetAverageGoldIncome() * (static_cast<float>(row.heartValue) * kSecondsPerHeart);
}

bool FurnitureRules::SellFish(int position, const Entity_Fish::Param* row) {
  if (!row || position < 0 || position >= static_cast<int>(data_.fishes.size())) return false;
  // Removing a fish shifts the later ones down by one, so a position remembered from before may
  // now hold another fish. Comparing with the row keeps that fish from being sold at the wrong
  // price.
  if (data_.fishes[static_cast<std::size_t>(position)] != row->index) {
    engine::LogWarning("Selling fish: position ", position, " holds fish ",
                       data_.fishes[static_cast<std::size_t>(position)].Get(), ", not ",
                       row->index.Get(), "; nothing sold");
    return false;
  }
  // The gold is queued first: removing the fish saves at once and writes both together.
  if (!currency_.AddGold(GetFishSellPrice(*row))) return false;
  return RemoveFishAt(position);
}

// ---- claw machine -----------------------------------------------------------------------------

void FurnitureRules::RefillCraneBalls() {
  // A refill replaces whatever balls are left instead of topping them up. With an empty sheet, the
  // emptied list is still saved.
  data_.craneBalls.clear();
  const int rows = static_cast<int>(AssetManager::Instance().Get<Entity_Ball>().list.size());
  if (rows == 0) {
    engine::LogWarning("Claw machine: Entity_Ball has no rows; the machine stays empty");
  } else {
    // Each ball is stored as a row position in the sheet, not as a row's own index: with 6 rows
    // the values run from 0 to 5, and repeats are allowed.
    for (int i = 0; i < kCraneBallsPerRefill; ++i) data_.craneBalls.emplace_back(RandomBelow(rows));
  }
  store_.Save(SavedValue::CraneBalls);
}

bool FurnitureRules::RemoveBallAt(int position) {
  if (position < 0 || position >= static_cast<int>(data_.craneBalls.size())) return false;
  data_.craneBalls.erase(data_.craneBalls.begin() + position);
  return true;
}

// ---- collection book --------------------------------------------------------------------------

bool FurnitureRules::CheckCollection(CollectionKind kind, int itemIndex, int /*unused*/) {
  // One item can belong to several sets. The first pass gathers the changes, so that the save, the
  // HUD mark and the ability update happen once for all of them.
  struct Recorded {
    int row;
    std::size_t position;
    std::size_t members;
  };
  std::vector<Recorded> recorded;
  bool setStarted = false;

  for (const auto& row : AssetManager::Instance().Get<Entity_Collection>().list) {
    if (row.type != static_cast<int>(kind)) continue;
    const std::vector<int> members = ParseIntList(row.value.Get());
    const auto member = std::find(members.begin(), members.end(), itemIndex);
    if (member == members.end()) continue;
    // In a set "3,5,8", item 5 has position 1. The saved flags and the new marks are both indexed
    // by that position, so reordering a set's members in the sheet would attach old flags to other
    // items.
    const auto position = static_cast<std::size_t>(member - members.begin());

    auto entry = data_.collection.find(row.index);
    if (entry == data_.collection.end()) {
      entry = data_.collection
                  .emplace(row.index, std::vector<services::MaskedBool>(members.size(), false))
                  .first;
      setStarted = true;
    }
    std::vector<services::MaskedBool>& obtained = entry->second;
    // A set that gained members since the save keeps its old flags and adds new ones.
    if (obtained.size() < members.size()) obtained.resize(members.size(), false);
    if (obtained[position]) continue;  // recorded before in this set
    obtained[position] = true;
    recorded.push_back({row.index, position, members.size()});
  }
  if (recorded.empty()) return false;

  store_.Save(SavedValue::Collection);
  Ports::Hud().SetCollectionDotMark(true);
  // In a set of three, the first and third members obtained trigger the ability update and the
  // second does not.
  bool completed = false;
  for (const Recorded& r : recorded) {
    std::vector<bool>& marks = derived_.collectionNew[r.row];
    if (marks.size() < r.members) marks.resize(r.members, false);
    marks[r.position] = true;
    const auto& obtained = data_.collection[r.row];
    const auto isSet = [](const services::MaskedBool& flag) { return flag.Get(); };
    completed = completed || std::all_of(obtained.begin(), obtained.end(), isSet);
  }
  // A set's bonus counts from its first member, so a new set changes the abilities too.
  if (setStarted || completed) production_.UpdateAbilityAll();
  return true;
}

const CollectionMap& FurnitureRules::GetCollection() const { return data_.collection; }

bool FurnitureRules::IsCollectionNew(int row, int position) const {
  const auto marks = derived_.collectionNew.find(row);
  if (marks == derived_.collectionNew.end() || position < 0 ||
      position >= static_cast<int>(marks->second.size())) {
    return false;
  }
  return marks->second[static_cast<std::size_t>(position)];
}

// The check for an empty list is needed because all_of is true on one. Marks are sized to the
// whole set, so true means that every member was obtained since the last clear.
bool FurnitureRules::IsCollectionRowAllNew(int row) const {
  const auto marks = derived_.collectionNew.find(row);
  return marks != derived_.collectionNew.end() && !marks->second.empty() &&
         std::all_of(marks->second.begin(), marks->second.end(), [](bool mark) { return mark; });
}

// Only the new marks go; the obtained flags stay in the saved collection.
void FurnitureRules::ClearCollectionNew() { derived_.collectionNew.clear(); }

// Unreadable text gives an empty list, which makes CheckCollection skip that set.
std::vector<int> FurnitureRules::ParseIntList(std::string_view text) {
  std::optional<std::vector<std::int32_t>> values = SheetValue::ParseIntList(text);
  if (!values) {
    engine::LogWarning("\"", text, "\" is not a list of whole numbers joined by commas");
    return {};
  }
  return std::move(*values);
}

}  // namespace game
