#include "game/data/rules/OfflineRules.h"

#include "game/data/rules/NotBuilt.h"

namespace game {
namespace {

void NotBuilt(std::string_view operation) { WarnNotBuilt("OfflineRules", operation); }

}  // namespace

int OfflineRules::GetOfflineMinutes() const {
  NotBuilt("GetOfflineMinutes");
  return 0;
}

void OfflineRules::AddOfflineMinutes(int /*minutes*/) { NotBuilt("AddOfflineMinutes"); }

void OfflineRules::FillOfflineMinutes() { NotBuilt("FillOfflineMinutes"); }

bool OfflineRules::IsOfflineCapReached() const {
  NotBuilt("IsOfflineCapReached");
  return false;
}

void OfflineRules::SaveOfflineMinutes() { NotBuilt("SaveOfflineMinutes"); }

void OfflineRules::ResetOfflineMinutes() { NotBuilt("ResetOfflineMinutes"); }

BigNumber OfflineRules::GetOfflineGold() const {
  NotBuilt("GetOfflineGold");
  return {};
}

BigNumber OfflineRules::GetOfflineEnergy() const {
  NotBuilt("GetOfflineEnergy");
  return {};
}

void OfflineRules::AddOfflineGold(BigNumber /*amount*/) { NotBuilt("AddOfflineGold"); }

void OfflineRules::AddOfflineEnergy(BigNumber /*amount*/) { NotBuilt("AddOfflineEnergy"); }

void OfflineRules::SaveOfflineGold() { NotBuilt("SaveOfflineGold"); }

void OfflineRules::SaveOfflineEnergy() { NotBuilt("SaveOfflineEnergy"); }

void OfflineRules::ClaimOfflineGold(bool /*ad*/) { NotBuilt("ClaimOfflineGold"); }

void OfflineRules::ClaimOfflineEnergy(bool /*ad*/) { NotBuilt("ClaimOfflineEnergy"); }

bool OfflineRules::CalculateOfflineWork(WorkPlace& /*work*/, int /*counterCount*/,
                                        services::DateTime /*productionEnd*/,
                                        services::DateTime /*now*/, bool /*capReached*/) {
  NotBuilt("CalculateOfflineWork");
  return false;
}

void OfflineRules::RefreshAverageFoodPrice(int /*category*/, BigNumber /*material*/) {
  NotBuilt("RefreshAverageFoodPrice");
}

void OfflineRules::RefreshAverageFoodPrice(int /*category*/) {
  NotBuilt("RefreshAverageFoodPrice");
}

BigNumber OfflineRules::GetAverageGoldIncome() {
  NotBuilt("GetAverageGoldIncome");
  return {};
}

BigNumber OfflineRules::GetAverageEnergyIncome() {
  NotBuilt("GetAverageEnergyIncome");
  return {};
}

BoluIncome OfflineRules::CheckBoluIncome() {
  NotBuilt("CheckBoluIncome");
  return {};
}

void OfflineRules::GetBoluIncome() { NotBuilt("GetBoluIncome"); }

BigNumber OfflineRules::CheckBalloonIncome() {
  NotBuilt("CheckBalloonIncome");
  return {};
}

void OfflineRules::PayBalloonIncome() { NotBuilt("PayBalloonIncome"); }

BigNumber OfflineRules::GetScreenShotGold() {
  NotBuilt("GetScreenShotGold");
  return {};
}

void OfflineRules::PayScreenShotGold() { NotBuilt("PayScreenShotGold"); }

BigNumber OfflineRules::GetFrogReward() {
  NotBuilt("GetFrogReward");
  return {};
}

void OfflineRules::PayFrogReward() { NotBuilt("PayFrogReward"); }

BigNumber OfflineRules::GetGhostIncome() {
  NotBuilt("GetGhostIncome");
  return {};
}

void OfflineRules::ClaimGhostIncome() { NotBuilt("ClaimGhostIncome"); }

void OfflineRules::GetUmbrellaEnergy(WorkPlace& /*work*/, const engine::Vec3& /*position*/) {
  NotBuilt("GetUmbrellaEnergy");
}

}  // namespace game
