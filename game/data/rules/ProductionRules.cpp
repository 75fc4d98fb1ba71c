/*
 * Computes production values by multiplying a workplace's grade value with ability, night,
 * booster, heart and skill factors, and builds the ability table those factors draw on.
 * UpdateAbilityAll fills derived_.abilityValues with percents keyed by ability index;
 * GetWorkGradeValue and GetAbilityFactor read it, so it has to run again after equipment, cats'
 * skills or the collection change. Energy and material both start from the grade value, and
 * kitchen material is summed over the workplaces on the stage. The text helpers at the top serve
 * GetAbilityTxt, which describes an ability from its sheet row, granted or not.
 */
#include "game/data/rules/ProductionRules.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iomanip>
#include <locale>
#include <sstream>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/ui/Localization.h"
#include "game/data/AssetManager.h"
#include "game/data/Formulas.h"
#include "game/data/GameCodes.h"
#include "game/data/InitConstants.h"
#include "game/data/LevelFactorTable.h"
#include "game/data/rules/UnitRules.h"
#include "game/data/rules/WorkRules.h"
#include "game/ports/Ports.h"
#include "game/stage/CatUnit.h"
#include "game/stage/WorkPlace.h"

namespace game {
namespace {

// Text keys of ability descriptions: a prefix followed by a number or a name.
constexpr std::string_view kWorkNameKey = "work_name_";          // + workplace index
constexpr std::string_view kFoodNameKey = "food_name_";          // + the food's resName
constexpr std::string_view kAbilityTypeKey = "ability_type_";    // + 101, 3 or 1
constexpr std::string_view kAbilityBonusKey = "ability_bonus_";  // + subIndex

// The value with at most `decimals` decimals, trailing zeros dropped ("1.1", "10").
std::string Decimal(float value, int decimals) {
  std::ostringstream out;
  // The classic locale fixes the decimal separator as a dot. With a comma from another locale, the
  // search below would find no dot and the trailing zeros would stay.
  out.imbue(std::locale::classic());
  out << std::fixed << std::setprecision(decimals) << value;
  std::string text = out.str();
  // Zeros are trimmed only behind a decimal point; otherwise "10" would become "1". "1.10" ends as
  // "1.1", and "10.00" passes through "10." to "10".
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

// Every "{i}" of the pattern replaced by the i-th value.
std::string Fill(std::string pattern, std::initializer_list<std::string_view> values) {
  int position = 0;
  for (std::string_view value : values) {
    const std::string mark = "{" + std::to_string(position++) + "}";
    // The search resumes behind the inserted text, so a value that contains its own mark cannot
    // make the loop run forever.
    for (std::size_t at = pattern.find(mark); at != std::string::npos;
         at = pattern.find(mark, at + value.size())) {
      pattern.replace(at, mark.size(), value);
    }
  }
  return pattern;
}

std::string Localized(std::string_view prefix, std::string_view name) {
  std::string key(prefix);
  key.append(name);
  return engine::Localization::Instance().Get(key);
}

// A factor reads as a multiplier, a percent as a raise.
std::string FactorText(const std::string& decoration, float factor) {
  // The factor is shown whole, so 1.25 reads "x1.25", whereas PercentText expects the bare percent
  // and turns 12.5 into "+12.5%".
  return decoration + "x" + Decimal(factor, 2);
}
std::string PercentText(const std::string& decoration, float percent) {
  return decoration + "+" + Decimal(percent, 1) + "%";
}

}  // namespace

ProductionRules::ProductionRules(PlayerStore& store, UnitRules& unit, WorkRules& work)
    : store_(store), data_(store.Data()), derived_(store.Derived()), unit_(unit), work_(work) {}

// The first Grade row whose subIndex is this workplace decides, and the search stops there whether
// or not the ability is granted. A granted 25 percent gives u = 1.25; without a grant u stays 1.
BigNumber ProductionRules::GetWorkGradeValue(const Entity_Work::Param& asset, int level,
                                             bool withAbility) const {
  float u = 1.0f;
  if (withAbility) {
    for (const Entity_Ability::Param& row : AssetManager::Instance().Get<Entity_Ability>().list) {
      if (row.type != static_cast<int>(AbilityType::Grade) || row.subIndex != asset.index) continue;
      if (auto found = derived_.abilityValues.find(row.index);
          found != derived_.abilityValues.end()) {
        u = 1.0f + found->second * 0.01f;
      }
      break;
    }
  }
  return WorkGradeValue(asset.cost, asset.costDigit, level, u);
}

BigNumber ProductionRules::GetWorkEnergyValue(const Entity_Work::Param& row, int level,
                                              bool night) {
  // Both conditions are needed: the caller asks for the night bonus and the tick count falls in
  // the night. Estimates pass false to get a figure that does not change with the hour.
  const float a = night && IsNightTick(data_.tickCount, InitConstants::Instance().TicksPerDay())
                      ? InitConstants::Instance().NightEnergyFactor()
                      : 1.0f;
  float b = 1.0f;
  const WorkPlace* booster = Ports::Stage().FindWork(FixedWork::EnergyBooster);
  // The booster's maxValue is a plain multiplier on the energy, not a percent: 3 triples it.
  // Without the booster on the stage the factor stays 1.
  if (booster && booster->asset) b = static_cast<float>(booster->asset->maxValue.Get());
  return GetWorkGradeValue(row, level, true) * a * b;
}

BigNumber ProductionRules::GetMaterialAmount(const Entity_Work::Param& row, int level,
                                             const CatUnit* unit) const {
  if (!unit) return BigNumber(0.0f, 0);
  const Entity_UnitHeart::Param* heart = unit_.GetUnitHeartRow(unit->heartLevel);
  const float materialUp = heart ? static_cast<float>(heart->materialUp.Get()) : 0.0f;
  // materialUp is a percent and skillFactor a direct multiplier: a grade value of 100 with
  // materialUp 20 and skillFactor 1.5 gives 180. A missing heart row counts as 0 percent.
  return GetWorkGradeValue(row, level, true) * (materialUp * 0.01f + 1.0f) * unit->skillFactor;
}

BigNumber ProductionRules::GetMaterialAmount(const WorkPlace& work) const {
  if (!work.asset || !work.data) return BigNumber(0.0f, 0);
  return GetMaterialAmount(*work.asset, work.data->level, work.unit);
}

BigNumber ProductionRules::GetMaterialAmountAll(int workAssetIndex) const {
  BigNumber sum(0.0f, 0);
  for (const WorkPlace* work : Ports::Stage().Works()) {
    // Matches on materialIndex, the kitchen a workplace delivers to, not on the workplace's own
    // index. If nothing manned delivers there, the sum is zero.
    if (!work->data || !work->unit || work->data->materialIndex != workAssetIndex) continue;
    sum = sum + GetMaterialAmount(*work);
  }
  return sum;
}

float ProductionRules::GetAbilityValue(const Entity_Ability::Param* row, int level) {
  if (!row) return 0.0f;
  return row->initValue * static_cast<float>(LevelFactorTable::Instance().FactorOfLevel(level));
}

// The table is cleared first because grant adds to it; a second run would otherwise double the
// percents. The order of the steps also matters, since the offline cap is read from the table
// while it is only partly filled.
void ProductionRules::UpdateAbilityAll() {
  engine::LogInfo("Abilities: recomputing from equipment, cats' skills and the collection book");
  derived_.abilityValues.clear();
  const AssetManager& assets = AssetManager::Instance();
  auto grant = [&](int abilityIndex, int level, const char* source, int sourceIndex) {
    const Entity_Ability::Param* ability = assets.Find<Entity_Ability>(abilityIndex);
    if (!ability) {
      engine::LogWarning("Abilities: ", source, " ", sourceIndex, " grants ability ", abilityIndex,
                         ", which Entity_Ability lacks; skipped");
      return;
    }
    // Sources of the same ability add up: equipment giving 5 percent and a cat giving 10 leave 15
    // under one index.
    derived_.abilityValues[ability->index] += GetAbilityValue(ability, level);
  };

  for (const auto& equip : data_.equips) {
    if (!equip || equip->level <= 0) continue;
    const Entity_Equip::Param* row = assets.Find<Entity_Equip>(equip->index);
    if (!row) continue;
    grant(row->ability, equip->level, "equipment", equip->index);
  }

  // Only a second skill is town-wide; the first one works at the cat's own workplace.
  for (const auto& unit : data_.units) {
    if (!unit || unit->skills.size() <= 1) continue;
    const auto& [abilityIndex, level] = unit->skills.back();
    grant(abilityIndex, level, "cat", unit->index);
  }

  // Before the book's bonuses on purpose: collection sets do not lengthen the offline cap.
  const float offlineFactor = GetAbilityFactor(kOfflineMinutesAbility);
  derived_.maxOfflineMinutes = static_cast<int>(
      offlineFactor * static_cast<float>(InitConstants::Instance().OfflineBaseMinutes()));
  // The extender's minutes are added after the multiplication, so abilities do not scale them.
  // With a base of 480, a 50 percent ability and an extender of 120, the cap is 720 + 120 = 840.
  // Both the player's work record and the sheet row must exist.
  if (work_.GetWorkData(FixedWork::OfflineExtender)) {
    if (const Entity_Work::Param* extender = assets.Find<Entity_Work>(FixedWork::OfflineExtender)) {
      derived_.maxOfflineMinutes += extender->maxValue;
    }
  }

  // A set grants its ability from its first obtained member on, complete or not.
  for (const auto& [setIndex, members] : data_.collection) {
    const bool started =
        std::any_of(members.begin(), members.end(),
                    [](const services::MaskedBool& member) { return member.Get(); });
    if (!started) continue;
    const Entity_Collection::Param* set = assets.Find<Entity_Collection>(setIndex);
    if (!set) continue;
    // The level comes from the set's row, so obtaining further members does not raise the bonus.
    grant(set->ability, set->abilityLv, "collection set", setIndex);
  }
}

// Percents are summed before they become a factor: 10 and 20 give 1.3, not 1.1 times 1.2. Just
// subIndex is compared, not the ability type, so an income's subIndex must not coincide with one
// used for a workplace or a food.
float ProductionRules::GetAbilityFactor(int subIndex) const {
  float factor = 1.0f;
  const AssetManager& assets = AssetManager::Instance();
  for (const auto& [abilityIndex, value] : derived_.abilityValues) {
    const Entity_Ability::Param* ability = assets.Find<Entity_Ability>(abilityIndex);
    if (ability && ability->subIndex == subIndex) factor += value * 0.01f;
  }
  return factor;
}

// An unknown ability yields an empty string. FirstSkill shows its bonus as a multiplier, so 25
// percent reads "x1.25"; the other types show "+25%", with text placed in front of the sign.
std::string ProductionRules::GetAbilityTxt(int assetIndex, int level,
                                           const std::string& text) const {
  const AssetManager& assets = AssetManager::Instance();
  const Entity_Ability::Param* row = assets.Find<Entity_Ability>(assetIndex);
  if (!row) return {};
  const float v = GetAbilityValue(row, level);
  const int type = row->type;
  const std::string subIndex = std::to_string(row->subIndex.Get());
  const std::string typeKey = std::string(kAbilityTypeKey) + std::to_string(type);
  const engine::Localization& texts = engine::Localization::Instance();

  // The types whose description names what they raise.
  switch (static_cast<AbilityType>(type)) {
    case AbilityType::FirstSkill:
      return Fill(texts.Get(typeKey),
                  {Localized(kWorkNameKey, subIndex), FactorText(text, 1.0f + v * 0.01f)});
    case AbilityType::FoodPrice: {
      const Entity_Food::Param* food = assets.Find<Entity_Food>(row->subIndex);
      // A missing food row leaves the name blank, while the percent still fills its own place.
      const std::string subject = food ? Localized(kFoodNameKey, food->resName.Get()) : "";
      return Fill(texts.Get(typeKey), {subject, PercentText(text, v)});
    }
    case AbilityType::Grade:
      return Fill(texts.Get(typeKey), {Localized(kWorkNameKey, subIndex), PercentText(text, v)});
    default:
      // These patterns are chosen by subIndex instead of type and name their subject themselves,
      // so the percent is value {0} here rather than {1}.
      return Fill(Localized(kAbilityBonusKey, subIndex), {PercentText(text, v)});
  }
}

float ProductionRules::GetUnitBuffFactor() const { return 1.0f; }

}  // namespace game
