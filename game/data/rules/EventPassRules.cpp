#include "game/data/rules/EventPassRules.h"

#include "game/data/rules/NotBuilt.h"

namespace game {
namespace {

void NotBuilt(std::string_view operation) { WarnNotBuilt("EventPassRules", operation); }

}  // namespace

const EventPassData& EventPassRules::GetEventPassData() const {
  NotBuilt("GetEventPassData");
  static const EventPassData kNone;
  return kNone;
}

bool EventPassRules::IsEnableMainEvent() {
  NotBuilt("IsEnableMainEvent");
  return false;
}

bool EventPassRules::ClaimEventStep(int /*step*/) {
  NotBuilt("ClaimEventStep");
  return false;
}

bool EventPassRules::ClaimEventPremiumStep(int /*step*/) {
  NotBuilt("ClaimEventPremiumStep");
  return false;
}

void EventPassRules::AdvanceEventPassDay() { NotBuilt("AdvanceEventPassDay"); }

bool EventPassRules::IsCurrentSeasonRow(const Entity_EventBeginner::Param& /*row*/) const {
  NotBuilt("IsCurrentSeasonRow");
  return false;
}

void EventPassRules::SaveEventPass() { NotBuilt("SaveEventPass"); }

}  // namespace game
