#include "game/data/rules/WorkTimerRules.h"

#include "game/data/rules/NotBuilt.h"

namespace game {
namespace {

void NotBuilt(std::string_view operation) { WarnNotBuilt("WorkTimerRules", operation); }

}  // namespace

bool WorkTimerRules::UpdateWorkTime(WorkPlace& /*work*/) {
  NotBuilt("UpdateWorkTime");
  return false;
}

bool WorkTimerRules::AddWorkCount(WorkPlace& /*work*/, int /*delta*/) {
  NotBuilt("AddWorkCount");
  return false;
}

void WorkTimerRules::SetDoubleSpeedTime(int /*seconds*/) { NotBuilt("SetDoubleSpeedTime"); }

int WorkTimerRules::GetDoubleSpeedRemainSeconds() const {
  NotBuilt("GetDoubleSpeedRemainSeconds");
  return 0;
}

void WorkTimerRules::SaveSpeedBoostEnd() { NotBuilt("SaveSpeedBoostEnd"); }

void WorkTimerRules::AddRestWork(WorkPlace& /*work*/) { NotBuilt("AddRestWork"); }

WorkPlace* WorkTimerRules::GetFirstRestWork() const {
  NotBuilt("GetFirstRestWork");
  return nullptr;
}

void WorkTimerRules::RemoveRestWork(WorkPlace& /*work*/) { NotBuilt("RemoveRestWork"); }

bool WorkTimerRules::IsRestWorkWaiting(const WorkPlace& /*work*/) const {
  NotBuilt("IsRestWorkWaiting");
  return false;
}

BigNumber WorkTimerRules::GetRestEnergy(const WorkPlace& /*work*/) {
  NotBuilt("GetRestEnergy");
  return {};
}

bool WorkTimerRules::AddEnergyByRest(WorkPlace& /*work*/, const engine::Vec3& /*position*/) {
  NotBuilt("AddEnergyByRest");
  return false;
}

}  // namespace game
