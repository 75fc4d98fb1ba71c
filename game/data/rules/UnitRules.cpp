#include "game/data/rules/UnitRules.h"

#include <algorithm>
#include <cstdint>

#include "game/data/rules/NotBuilt.h"

namespace game {
namespace {

void NotBuilt(std::string_view operation) { WarnNotBuilt("UnitRules", operation); }

}  // namespace

std::shared_ptr<UnitData> UnitRules::AddUnitData(int /*catType*/, int /*workId*/,
                                                 bool /*isFirstCat*/) {
  NotBuilt("AddUnitData");
  return nullptr;
}

void UnitRules::ResetSkill(UnitData& /*unit*/) { NotBuilt("ResetSkill"); }

int UnitRules::GetRandomCatType(int /*previous*/) {
  NotBuilt("GetRandomCatType");
  return 0;
}

void UnitRules::ChangeNewUnit(CatUnit& /*unit*/) { NotBuilt("ChangeNewUnit"); }

void UnitRules::CalculateUnitSkill(CatUnit& /*unit*/) { NotBuilt("CalculateUnitSkill"); }

HeartLevel UnitRules::GetUnitHeartLevel(int /*heartPoints*/) const {
  NotBuilt("GetUnitHeartLevel");
  return {};
}

HeartLevel UnitRules::GetUnitHeartLevel(const UnitData& /*unit*/) const {
  NotBuilt("GetUnitHeartLevel");
  return {};
}

void UnitRules::AddHeartPoints(UnitData& /*unit*/, int /*amount*/) { NotBuilt("AddHeartPoints"); }

void UnitRules::SetEquipSlot(UnitData& /*unit*/, int /*slot*/, int /*equipIndex*/) {
  NotBuilt("SetEquipSlot");
}

std::string UnitRules::GetEquipIconSprName(const UnitData& /*unit*/, int /*slot*/) const {
  NotBuilt("GetEquipIconSprName");
  return {};
}

const EquipList& UnitRules::GetEquipList() const {
  NotBuilt("GetEquipList");
  static const EquipList kNone;
  return kNone;
}

std::shared_ptr<EquipData> UnitRules::GetEquipAt(int /*i*/) const {
  NotBuilt("GetEquipAt");
  return nullptr;
}

std::shared_ptr<EquipData> UnitRules::GetEquipOfKind(int /*kind*/, int /*i*/) const {
  NotBuilt("GetEquipOfKind");
  return nullptr;
}

std::shared_ptr<EquipData> UnitRules::GetEquipData(const Entity_Equip::Param& /*row*/) const {
  NotBuilt("GetEquipData");
  return nullptr;
}

void UnitRules::SortEquipDictionary() {
  auto key = [](const EquipData& equip) {
    return static_cast<std::int64_t>(equip.level) * 99999 + equip.pieces;
  };
  for (auto& list : equipsByKind) {
    std::stable_sort(list.begin(), list.end(),
                     [&](const auto& a, const auto& b) { return key(*a) > key(*b); });
  }
}

EquipDraws UnitRules::AddNewRndEquip(int /*count*/, int /*fixedIndex*/) {
  NotBuilt("AddNewRndEquip");
  return {};
}

EquipData& UnitRules::AddEquipPieces(EquipData& equip, const Entity_Equip::Param& /*row*/,
                                     int /*amount*/, bool /*save*/) {
  NotBuilt("AddEquipPieces");
  return equip;
}

int UnitRules::GetEquipUpgradeNeed(int /*level*/) {
  NotBuilt("GetEquipUpgradeNeed");
  return 0;
}

bool UnitRules::UpgradeEquip(EquipData& /*equip*/) {
  NotBuilt("UpgradeEquip");
  return false;
}

}  // namespace game
