#include "tools/balance/BalancePlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "game/data/AssetManager.h"
#include "game/data/BigNumber.h"
#include "game/data/Formulas.h"
#include "game/data/GameCodes.h"
#include "game/data/InitConstants.h"
#include "game/data/rules/FoodRules.h"
#include "game/data/rules/WorkRules.h"

namespace balance {
namespace {

using game::BigNumber;
using game::Entity_Food;
using game::Entity_Work;

constexpr int kCategories = 3;
constexpr int kLastWork = 45;         // the highest workplace of the build menu
constexpr int kCounterSize = 8;       // foods the counter keeps after an absence
constexpr double kOrderTarget = 4.5;  // the mean of a special order's 3 to 6 foods
constexpr double kStep = 1.0;         // seconds of play per step

double ToDouble(const BigNumber& n) {
  return static_cast<double>(n.Mantissa()) * std::pow(10.0, n.Exponent());
}

struct Work {
  const Entity_Work::Param* row = nullptr;
  int copy = 0;
  int level = 1;
  int category = -1;  // the kitchen it feeds (its own for a kitchen); -1: it feeds none
  double grade = 0;   // grade value at its level, the material it brings
};

struct Recipe {
  const Entity_Food::Param* row = nullptr;
  int level = 1;
};

// A gold purchase: raise a workplace, build a copy, or build the next workplaces up to the next
// one that produces.
struct Option {
  enum Kind { Upgrade, Copy, Next } kind = Upgrade;
  std::size_t work = 0;                     // Upgrade: position in works
  const Entity_Work::Param* row = nullptr;  // Copy and Next: the row to build now
  double cost = 0;    // what decides the value (for Next the whole way to the producer)
  double payNow = 0;  // what this purchase costs
  double gain = 0;    // gold per second it adds
};

class Town {
 public:
  explicit Town(const StageTimes& times) : times_(times) {
    const auto& init = game::InitConstants::Instance();
    gold_ = init.StartGold();
    energy_ = init.StartEnergy();
    for (const auto& row : game::AssetManager::Instance().Get<Entity_Work>().list) {
      if (row.index >= 0 && row.index <= kLastWork) rows_.push_back(&row);
    }
    std::sort(rows_.begin(), rows_.end(), [](auto* a, auto* b) { return a->index < b->index; });
    const int ticksPerDay = init.TicksPerDay();
    const double nightShare = ticksPerDay > 7 ? (ticksPerDay - 7.0) / ticksPerDay : 0.0;
    nightEnergy_ = 1.0 - nightShare + nightShare * init.NightEnergyFactor();
    // A new player starts with the first row built.
    if (!rows_.empty()) Build(*rows_.front(), 1, 0);
  }

  // ---- what the town makes ----
  double GoldPerSecond() const {
    double sum = 0;
    for (int c = 0; c < kCategories; ++c) sum += CategoryIncome(c);
    return sum;
  }
  double CategoryIncome(int c) const {
    const auto cu = static_cast<std::size_t>(c);
    if (cookCycle_[cu] <= 0 || recipes_[cu].empty()) return 0;
    return material_[cu] * MeanFactor(c) / cookCycle_[cu];
  }
  double EnergyPerSecond() const {
    double capacity = 0;
    double energy = 0;
    int rests = 0;
    for (const Work& w : works_) {
      if (w.row->type != game::WorkType::Rest) continue;
      capacity += 1.0 / std::max<double>(w.row->completeTime, times_.restSeconds);
      energy += w.grade;
      ++rests;
    }
    if (rests == 0) return 0;
    const double deliveries = Ingredients() / (times_.deliverySeconds + times_.restSeconds);
    return std::min(capacity, deliveries) * energy / rests * nightEnergy_;
  }
  // Seconds of play for one special order, on average; 0 without the stand.
  double OrderSeconds() const {
    if (!HasBuilt(game::FixedWork::SpecialOrderStand)) return 0;
    double weighted = 0;
    double candidates = 0;
    for (int c = 0; c < kCategories; ++c) {
      const auto cu = static_cast<std::size_t>(c);
      if (cookCycle_[cu] <= 0) continue;
      const double n = static_cast<double>(recipes_[cu].size());
      weighted += n * cookCycle_[cu] * n;
      candidates += n;
    }
    return candidates > 0 ? kOrderTarget * weighted / candidates : 0;
  }
  // A workplace's share of the gold income.
  double Share(const Work& w) const {
    const double total = GoldPerSecond();
    if (w.category < 0 || total <= 0) return -1;
    const auto cu = static_cast<std::size_t>(w.category);
    if (cookCycle_[cu] <= 0 || recipes_[cu].empty()) return 0;
    return w.grade * MeanFactor(w.category) / cookCycle_[cu] / total;
  }

  // ---- the player's purchases ----
  // The best value for gold: the purchase whose way to its best level pays for itself
  // soonest. Levels are looked ahead because a new workplace's first levels are worth far more
  // than its first one (the grade rate climbs over 32 levels). Kept until something is bought.
  // Scored by the time to afford it plus the time it takes to pay for itself.
  std::optional<Option> BestGoldOption() {
    if (dirty_) ListOptions();
    const double income = std::max(GoldPerSecond(), 1e-9);
    std::optional<Option> best;
    double bestScore = 0;
    for (const Option& o : options_) {
      const double score = std::max(0.0, o.payNow - gold_) / income + o.cost / o.gain;
      if (!best || score < bestScore) {
        best = o;
        bestScore = score;
      }
    }
    return best;
  }

  void ListOptions() {
    dirty_ = false;
    options_.clear();
    auto consider = [&](const Option& o) {
      if (o.gain <= 0 || !std::isfinite(o.cost)) return;
      options_.push_back(o);
    };
    for (std::size_t i = 0; i < works_.size(); ++i) {
      const Work& w = works_[i];
      if (w.category < 0) continue;  // rest and timer workplaces are left at their level
      const double perGrade =
          MeanFactor(w.category) / cookCycle_[static_cast<std::size_t>(w.category)];
      for (int target : Targets(w.level)) {
        Option o;
        o.kind = Option::Upgrade;
        o.work = i;
        o.payNow = UpgradePrice(w, w.level);
        o.cost = LevelsPrice(*w.row, w.level, target);
        o.gain = (Grade(*w.row, target) - w.grade) * perGrade;
        consider(o);
      }
    }
    for (const Entity_Work::Param* row : rows_) {
      if (row->type != game::WorkType::Ingredient || !HasBuilt(row->index)) continue;
      const int copies = Copies(row->index);
      if (copies >= Cooks()) continue;
      const auto cost = CopyCost(*row);
      for (int target : Targets(cost.startLevel - 1)) {
        Option o;
        o.kind = Option::Copy;
        o.row = row;
        o.payNow = ToDouble(cost.cost);
        o.cost = o.payNow + LevelsPrice(*row, cost.startLevel, target);
        o.gain = GainOfNew(*row, copies, target);
        consider(o);
      }
    }
    if (highest_ < kLastWork) {
      Option chain;
      chain.kind = Option::Next;
      const Entity_Work::Param* producer = nullptr;
      for (const Entity_Work::Param* row : rows_) {
        if (row->index <= highest_ || row->type == game::WorkType::Facility) continue;
        if (!chain.row) {
          chain.row = row;
          chain.payNow = ToDouble(game::WorkRules::GetWorkBaseCost(*row));
        }
        chain.cost += ToDouble(game::WorkRules::GetWorkBaseCost(*row));
        if (row->type == game::WorkType::Cooking || row->type == game::WorkType::Ingredient) {
          producer = row;
          break;
        }
      }
      if (chain.row && producer) {
        for (int target : Targets(0)) {
          Option o = chain;
          o.cost += LevelsPrice(*producer, 1, target);
          o.gain = GainOfNew(*producer, 0, target);
          consider(o);
        }
      } else if (chain.row) {
        // Past the last producer the rest of the menu is built as soon as it is affordable.
        chain.gain = std::numeric_limits<double>::max();
        consider(chain);
      }
    }
  }

  // Buys the option if the gold covers it now; the price paid, or 0.
  double Buy(const Option& o, double now) {
    if (gold_ < o.payNow) return 0;
    dirty_ = true;
    if (o.kind == Option::Upgrade) {
      Work& w = works_[o.work];
      // The rule's blocks: 100 or 10 levels at their trapezoid price when the gold covers that
      // twenty times over.
      const double c1 = UpgradePrice(w, w.level);
      int raise = 1;
      double price = c1;
      const double p100 = (UpgradePrice(w, w.level + 99) + c1) * 50;
      const double p10 = (UpgradePrice(w, w.level + 9) + c1) * 5;
      if (gold_ > p100 * 20) {
        raise = 100;
        price = p100;
      } else if (gold_ > p10 * 20) {
        raise = 10;
        price = p10;
      }
      gold_ -= price;
      SetLevel(w, w.level + raise);
      return price;
    }
    const auto cost = o.kind == Option::Copy ? CopyCost(*o.row) : game::WorkBuildCost{};
    gold_ -= o.payNow;
    Build(*o.row, o.kind == Option::Copy ? cost.startLevel : 1, now);
    return o.payNow;
  }

  // Spends the energy on recipe levels, best value first; the levels bought.
  int BuyRecipes() {
    int bought = 0;
    for (;;) {
      Recipe* best = nullptr;
      double bestPayback = 0;
      for (int c = 0; c < kCategories; ++c) {
        const auto cu = static_cast<std::size_t>(c);
        if (cookCycle_[cu] <= 0 || recipes_[cu].empty()) continue;
        const double gain =
            material_[cu] * 0.1 / static_cast<double>(recipes_[cu].size()) / cookCycle_[cu];
        for (Recipe& r : recipes_[cu]) {
          const double payback = RecipeCost(r, r.level) / gain;
          if (!best || payback < bestPayback) {
            best = &r;
            bestPayback = payback;
          }
        }
      }
      if (!best || energy_ < RecipeCost(*best, best->level)) return bought;
      const double c1 = RecipeCost(*best, best->level);
      const double c100 = 50 * (c1 + RecipeCost(*best, best->level + 99));
      const double c10 = 5 * (c1 + RecipeCost(*best, best->level + 9));
      int raise = 1;
      double price = c1;
      if (energy_ > 20 * c100) {
        raise = 100;
        price = c100;
      } else if (energy_ > 20 * c10) {
        raise = 10;
        price = c10;
      }
      energy_ -= price;
      best->level += raise;
      dirty_ = true;
      bought += raise;
    }
  }

  // ---- the timed payouts ----
  bool HasBuilt(int index) const {
    return std::any_of(works_.begin(), works_.end(),
                       [&](const Work& w) { return w.row->index == index; });
  }
  const Entity_Work::Param* Row(int index) const {
    for (const auto* row : rows_) {
      if (row->index == index) return row;
    }
    return nullptr;
  }
  // Gold per food on average, over every kitchen's foods.
  double MeanFoodPrice() const {
    double foods = 0;
    for (int c = 0; c < kCategories; ++c) {
      const auto cu = static_cast<std::size_t>(c);
      if (cookCycle_[cu] > 0 && !recipes_[cu].empty()) foods += 1.0 / cookCycle_[cu];
    }
    return foods > 0 ? GoldPerSecond() / foods : 0;
  }
  // The offline step's gold and energy for an absence whose production ran this long.
  void OfflineEarnings(double productionSeconds, double& gold, double& energy,
                       double& counterGold) const {
    const float factor = game::InitConstants::Instance().OfflineProductionFactor();
    gold = energy = counterGold = 0;
    double cycles = 0;
    for (int c = 0; c < kCategories; ++c) {
      const auto cu = static_cast<std::size_t>(c);
      if (cookCycle_[cu] <= 0 || recipes_[cu].empty()) continue;
      const double m = std::floor(productionSeconds / cookCycle_[cu]);
      cycles += m;
      const double room = std::min<double>(m, kCounterSize);
      // Past a full counter the whole cycle count is paid at the factor.
      if (m - room > 0) gold += m * material_[cu] * MeanFactor(c) * factor;
    }
    counterGold = std::min<double>(cycles, kCounterSize) * MeanFoodPrice();
    for (const Work& w : works_) {
      if (w.row->type != game::WorkType::Rest || w.row->completeTime <= 0) continue;
      energy += std::floor(productionSeconds / w.row->completeTime) * w.grade * factor;
    }
  }

  double& Gold() { return gold_; }
  double& Energy() { return energy_; }
  int Highest() const { return highest_; }
  const std::vector<Work>& Works() const { return works_; }
  // When the Bolu jar's cycle started (its build, then each emptying), in seconds played; an
  // absence moves it back, since the jar's timer runs while the player is away.
  double jarStart = 0;
  bool jarFull = false;

 private:
  static double Grade(const Entity_Work::Param& row, int level) {
    return ToDouble(game::WorkGradeValue(row.cost, row.costDigit, level, 1.0f));
  }
  static double UpgradePrice(const Work& w, int level) {
    return ToDouble(game::WorkUpgradePrice(
        game::WorkGradeValue(w.row->cost, w.row->costDigit, level, 1.0f), 0.0f));
  }
  // The levels worth looking ahead to from a level: the next one, a few more, and the end of
  // the grade rate's climb.
  static std::vector<int> Targets(int level) {
    std::vector<int> targets = {level + 1, level + 5, level + 10, level + 25};
    if (level + 1 < 32) targets.push_back(32);
    return targets;
  }
  // The price of every level raise from one level up to another, one at a time.
  static double LevelsPrice(const Entity_Work::Param& row, int from, int to) {
    double sum = 0;
    for (int level = from; level < to; ++level) {
      sum += ToDouble(
          game::WorkUpgradePrice(game::WorkGradeValue(row.cost, row.costDigit, level, 1.0f), 0.0f));
    }
    return sum;
  }
  static double RecipeCost(const Recipe& r, int level) {
    return ToDouble(game::FoodRules::GetRecipeCost(*r.row, level));
  }
  double MeanFactor(int c) const {
    const auto& list = recipes_[static_cast<std::size_t>(c)];
    if (list.empty()) return 0;
    double sum = 0;
    for (const Recipe& r : list) sum += 1.0 + game::FoodPriceFactor(r.row->price, r.level) * 0.01;
    return sum / static_cast<double>(list.size());
  }
  int Copies(int index) const {
    return static_cast<int>(std::count_if(works_.begin(), works_.end(),
                                          [&](const Work& w) { return w.row->index == index; }));
  }
  int Cooks() const {
    return static_cast<int>(std::count_if(works_.begin(), works_.end(), [](const Work& w) {
      return w.row->type == game::WorkType::Cooking;
    }));
  }
  double Ingredients() const {
    return static_cast<double>(std::count_if(works_.begin(), works_.end(), [](const Work& w) {
      return w.row->type == game::WorkType::Ingredient;
    }));
  }
  game::WorkBuildCost CopyCost(const Entity_Work::Param& row) const {
    // The rule of WorkRules::GetWorkBuildCost, on this town's copies.
    game::WorkBuildCost result;
    result.cost = game::WorkRules::GetWorkBaseCost(row);
    for (const Work& w : works_) {
      if (w.row->index != row.index) continue;
      ++result.sameKindCount;
      result.startLevel = std::max(result.startLevel, w.level);
    }
    const Entity_Work::Param* kitchen = result.sameKindCount == 1   ? Row(7)
                                        : result.sameKindCount == 2 ? Row(17)
                                                                    : nullptr;
    if (kitchen) result.cost = game::WorkCopyCost(row.cost, row.costDigit, kitchen->cost);
    return result;
  }
  // The food a new workplace of the row learns (as WorkRules does), or none.
  const Entity_Food::Param* FoodLearned(const Entity_Work::Param& row, int copies) const {
    const int category = game::FoodRules::GetFoodCategoryByWork(row.index);
    for (const auto& food : game::AssetManager::Instance().Get<Entity_Food>().list) {
      if (row.type == game::WorkType::Ingredient && food.type == copies &&
          food.workIndex == row.index)
        return &food;
      if (row.type == game::WorkType::Cooking && food.grade == 0 && food.type == category)
        return &food;
    }
    return nullptr;
  }
  // The category the copy-th workplace of the row feeds: the n-th copy goes to the n-th
  // kitchen, as a player places them next to it.
  static int FeedsCategory(const Entity_Work::Param& row, int copy) {
    if (row.type == game::WorkType::Cooking)
      return game::FoodRules::GetFoodCategoryByWork(row.index);
    if (row.type == game::WorkType::Ingredient) return copy;
    return -1;
  }
  double GainOfNew(const Entity_Work::Param& row, int copy, int level) const {
    const int c = FeedsCategory(row, copy);
    if (c < 0 || c >= kCategories) return 0;
    const auto cu = static_cast<std::size_t>(c);
    const double cycle =
        row.type == game::WorkType::Cooking ? row.completeTime.Get() : cookCycle_[cu];
    if (cycle <= 0) return 0;
    const Entity_Food::Param* food = FoodLearned(row, copy);
    double sum = MeanFactor(c) * static_cast<double>(recipes_[cu].size());
    double n = static_cast<double>(recipes_[cu].size());
    if (food) {
      sum += 1.0 + game::FoodPriceFactor(food->price, 1) * 0.01;
      n += 1;
    }
    if (n <= 0) return 0;
    const double after = (material_[cu] + Grade(row, level)) * sum / n / cycle;
    return after - CategoryIncome(c);
  }
  void SetLevel(Work& w, int level) {
    if (w.category >= 0) material_[static_cast<std::size_t>(w.category)] -= w.grade;
    w.level = level;
    w.grade = Grade(*w.row, level);
    if (w.category >= 0) material_[static_cast<std::size_t>(w.category)] += w.grade;
  }
  void Build(const Entity_Work::Param& row, int level, double now) {
    const int copies = Copies(row.index);
    Work w;
    w.row = &row;
    w.copy = copies;
    w.category = FeedsCategory(row, copies);
    if (const Entity_Food::Param* food = FoodLearned(row, copies)) {
      if (food->type >= 0 && food->type < kCategories)
        recipes_[static_cast<std::size_t>(food->type)].push_back({food, 1});
    }
    if (row.type == game::WorkType::Cooking && w.category >= 0)
      cookCycle_[static_cast<std::size_t>(w.category)] = row.completeTime;
    works_.push_back(w);
    SetLevel(works_.back(), level);
    if (row.type != game::WorkType::Facility) highest_ = std::max(highest_, row.index.Get());
    // A new jar starts empty and fills over its first cycle.
    if (row.index == game::FixedWork::BoluJar) jarStart = now;
  }

  StageTimes times_;
  std::vector<const Entity_Work::Param*> rows_;
  std::vector<Work> works_;
  std::array<std::vector<Recipe>, kCategories> recipes_;
  std::array<double, kCategories> material_{};
  std::array<double, kCategories> cookCycle_{};
  double gold_ = 0;
  double energy_ = 0;
  double nightEnergy_ = 1;
  int highest_ = 0;
  bool dirty_ = true;
  std::vector<Option> options_;
};

}  // namespace

const BuiltWork* PlayResult::Reached(int workIndex) const {
  for (const BuiltWork& b : builds) {
    if (b.workIndex == workIndex) return &b;
  }
  return nullptr;
}

BalancePlayer::BalancePlayer(StageTimes times) : times_(times) {}

PlayResult BalancePlayer::Play(const PlayOptions& options) const {
  const auto& init = game::InitConstants::Instance();
  Town town(times_);
  PlayResult result;
  const double perDay = options.sessionSeconds * options.sessionsPerDay;
  const double total = options.sessions ? options.days * perDay : options.playSeconds;
  const int sessions =
      options.sessions ? static_cast<int>(std::ceil(total / options.sessionSeconds)) : 1;
  const double sessionLength = options.sessions ? options.sessionSeconds : total;
  const double absence =
      options.sessions ? 86400.0 / options.sessionsPerDay - options.sessionSeconds : 0;

  std::vector<double> checkpoints = options.checkpoints;
  std::sort(checkpoints.begin(), checkpoints.end());
  std::size_t nextCheckpoint = 0;
  double played = 0;
  double lastPurchase = 0;
  double orderProgress = 0;
  auto record = [&] {
    while (nextCheckpoint < checkpoints.size() && played >= checkpoints[nextCheckpoint] - 1e-9) {
      Checkpoint point;
      point.at = checkpoints[nextCheckpoint++];
      point.goldPerSecond = town.GoldPerSecond();
      point.energyPerSecond = town.EnergyPerSecond();
      point.highestWork = town.Highest();
      result.checkpoints.push_back(point);
    }
  };
  auto jar = [&] {
    const Entity_Work::Param* row = town.Row(game::FixedWork::BoluJar);
    if (!options.boluJar || !row || !town.HasBuilt(row->index)) return;
    if (!town.jarFull && played - town.jarStart >= row->completeTime) town.jarFull = true;
    if (!town.jarFull) return;
    const double bolu = init.BoluIncomeFactor() * town.GoldPerSecond();
    town.Gold() += bolu;
    result.goldFromBolu += bolu;
    town.jarFull = false;
    town.jarStart = played;
  };
  auto shop = [&] {
    for (int guard = 0; guard < 100000; ++guard) {
      const auto best = town.BestGoldOption();
      if (!best) break;
      const bool build = best->kind != Option::Upgrade;
      const double paid = town.Buy(*best, played);
      if (paid <= 0) break;
      ++result.purchases;
      result.longestWait = std::max(result.longestWait, played - lastPurchase);
      if (played - lastPurchase >= result.longestWait) result.longestWaitAt = played;
      lastPurchase = played;
      if (build) {
        const Work& w = town.Works().back();
        BuiltWork b;
        b.workIndex = w.row->index;
        b.copy = w.copy;
        b.playSeconds = played;
        b.playDays = perDay > 0 ? played / perDay : 0;
        b.shareWhenBuilt = town.Share(w);
        b.cost = paid;
        result.builds.push_back(b);
      }
    }
    result.recipeLevels += town.BuyRecipes();
  };
  auto check = [&]() -> bool {
    const double values[] = {town.Gold(), town.Energy(), town.GoldPerSecond(),
                             town.EnergyPerSecond()};
    for (double v : values) {
      if (!std::isfinite(v) || v < 0) {
        result.problem = "an amount went " +
                         std::string(std::isfinite(v) ? "negative" : "infinite") + " after " +
                         std::to_string(played) + " s of play";
        return false;
      }
    }
    return true;
  };

  record();
  for (int s = 0; s < sessions && result.problem.empty(); ++s) {
    if (s > 0) {
      // The absence: the offline step books it, the player claims at the start.
      const double capSeconds = init.OfflineBaseMinutes() * 60.0;
      double gold = 0, energy = 0, counter = 0;
      town.OfflineEarnings(std::min(absence, capSeconds), gold, energy, counter);
      const double multiplier = options.offlineAd ? init.OfflineAdMultiplier() : 1;
      town.Gold() += gold * multiplier + counter;
      town.Energy() += energy * multiplier;
      result.goldFromOffline += gold * multiplier + counter;
      // The jar's timer runs while the player is away.
      town.jarStart -= absence;
    }
    const double end = played + std::min(sessionLength, total - played);
    while (played < end - 1e-9) {
      jar();
      shop();
      const double income = town.GoldPerSecond() * kStep;
      town.Gold() += income;
      result.goldFromFood += income;
      town.Energy() += town.EnergyPerSecond() * kStep;
      if (options.specialOrders && town.OrderSeconds() > 0) {
        orderProgress += kStep / town.OrderSeconds();
        while (orderProgress >= 1) {
          orderProgress -= 1;
          const double reward = init.SpecialOrderRewardFactor() * town.GoldPerSecond();
          town.Gold() += reward;
          result.goldFromOrders += reward;
        }
      }
      played += kStep;
      if (!check()) break;
      record();
    }
  }
  result.playedSeconds = played;
  result.gold = town.Gold();
  result.energy = town.Energy();
  for (const Work& w : town.Works()) {
    if (w.category < 0) continue;
    result.shares.push_back({w.row->index, w.copy, w.level, town.Share(w)});
  }
  return result;
}

}  // namespace balance
