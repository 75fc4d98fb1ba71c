// cattown-balance: plays the shipped sheets with two simulated players and prints how the
// progression goes against the plan the data was authored to.
//
//   cattown-balance [--sheets DIR] [--days N] [--offline-ad] [--no-bolu] [--no-orders]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "game/data/AssetManager.h"
#include "game/data/BigNumber.h"
#include "game/data/InitConstants.h"
#include "game/data/rules/WorkRules.h"
#include "tools/balance/BalancePlayer.h"

namespace {

using balance::PlayOptions;
using balance::PlayResult;

// The plan: the workplace and the play day (three 20-minute sessions a day) it is reached on.
struct Milestone {
  int workIndex;
  double planDays;
};
// Days are play days as the sessions player counts them, so these are compared with playDays and
// not with the nonstop player's seconds.
constexpr Milestone kPlan[] = {{20, 1.0}, {32, 7.0}, {38, 14.0}, {45, 28.0}};
// Relative to the planned day and applied both ways: a plan of day 7 accepts roughly day 5.6 to
// 8.4. The table heading spells out 20% as fixed text, so the two have to change together.
constexpr double kTolerance = 0.20;

// Keeps three significant digits so that early and late amounts fit the same columns: 123 stays
// "123", while 1234 becomes "1.23e+03".
std::string Amount(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3g", v);
  return text;
}

// A negative time prints as a dash. The unit switches at one hour: 90 s gives "1.5 min" and 5400 s
// gives "1.50 h".
std::string Duration(double seconds) {
  char text[32];
  if (seconds < 0) return "-";
  if (seconds < 3600)
    std::snprintf(text, sizeof text, "%.1f min", seconds / 60);
  else
    std::snprintf(text, sizeof text, "%.2f h", seconds / 3600);
  return text;
}

// Returns 2 for main to pass on, which keeps a bad command line apart from the 1 used for failed
// sheets or a failed run.
int Usage(const char* program) {
  std::cerr << "usage: " << program
            << " [--sheets DIR] [--days N] [--offline-ad] [--no-bolu] [--no-orders]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string sheets = std::string(CATTOWN_ASSETS) + "/sheets";
  PlayOptions session;
  session.sessions = true;
  // Runs past the last milestone: day 28 plus the tolerance ends at 33.6, so a late but acceptable
  // arrival is still seen.
  session.days = 35;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option that takes a value matches only when another argument follows; as the last
    // argument it falls through to the usage text.
    if (arg == "--sheets" && i + 1 < argc) {
      sheets = argv[++i];
    } else if (arg == "--days" && i + 1 < argc) {
      session.days = std::atof(argv[++i]);
    } else if (arg == "--offline-ad") {
      session.offlineAd = true;
    } else if (arg == "--no-bolu") {
      session.boluJar = false;
    } else if (arg == "--no-orders") {
      session.specialOrders = false;
    } else {
      return Usage(argv[0]);
    }
  }
  // Has to come before any Play call and before the Find lookups below, since both work on the
  // loaded sheets.
  const auto problems = game::AssetManager::Instance().LoadAll(sheets);
  if (!problems.empty()) {
    for (const auto& p : problems) std::cerr << p << "\n";
    std::cerr << "the sheets in " << sheets << " do not load; nothing played\n";
    return 1;
  }

  const balance::BalancePlayer player;
  // Seconds of play in one play day: 1200 * 3 = 3600, so here a play day is one hour played. It
  // converts between seconds and days throughout the report.
  const double perDay = session.sessionSeconds * session.sessionsPerDay;
  const std::vector<double> minutes = {60, 300, 600, 1800, 3600};
  const std::vector<double> days = {1, 2, 7, 14, 30};

  PlayOptions nonstop;
  // The switches are copied so that both players follow the same rules. The offline ad is not,
  // because a player without breaks has no absence to claim for.
  nonstop.boluJar = session.boluJar;
  nonstop.specialOrders = session.specialOrders;
  nonstop.playSeconds = 4 * 3600;
  nonstop.checkpoints = minutes;
  session.checkpoints = minutes;
  for (double d : days) {
    // Checkpoints are handed over in seconds played. Day 1 is 3600 s, already the last entry of
    // minutes, so the strict comparison keeps it from being recorded twice; day 2 is added as
    // 7200.
    if (d * perDay > minutes.back()) session.checkpoints.push_back(d * perDay);
  }

  const PlayResult fast = player.Play(nonstop);
  const PlayResult daily = player.Play(session);

  std::cout << "Cat Town balance: sheets " << sheets << "\n"
            << "Stage times taken from the stage's routines: a delivery every "
            << player.Times().deliverySeconds << " s per ingredient cat, a rest of "
            << player.Times().restSeconds << " s; a kitchen books one food per completeTime.\n"
            << "Players: 'nonstop' plays without a break; 'sessions' plays "
            << session.sessionsPerDay << " sessions of " << session.sessionSeconds / 60
            << " min a day, claiming its offline earnings at each start"
            << (session.offlineAd ? " after the ad" : " without the ad") << ".\n"
            << "Both buy the best value (what pays for itself soonest, the wait to afford it "
               "counted)"
            << (session.boluJar ? ", empty the Bolu jar" : "")
            << (session.specialOrders ? ", fill special orders" : "") << ".\n\n";

  // A problem is printed ahead of the tables, which still follow, and it also decides the exit
  // code at the end.
  for (const PlayResult* r : {&fast, &daily}) {
    if (!r->problem.empty()) std::cout << "PROBLEM: " << r->problem << "\n";
  }

  std::cout << "Plan against the sessions player (play days: sessions played / "
            << session.sessionsPerDay << ")\n"
            << "  workplace  plan day  reached day  off by  within 20%\n";
  for (const Milestone& m : kPlan) {
    const balance::BuiltWork* b = daily.Reached(m.workIndex);
    char line[128];
    if (b) {
      // Signed deviation from the plan: reaching a day 7 workplace on day 7.7 gives +10% and
      // passes, on day 5.25 it gives -25% and fails, since too early counts as a miss too.
      const double off = b->playDays / m.planDays - 1.0;
      std::snprintf(line, sizeof line, "  %9d  %8.1f  %11.2f  %+5.0f%%  %s\n", m.workIndex,
                    m.planDays, b->playDays, off * 100,
                    std::fabs(off) <= kTolerance ? "yes" : "NO");
    } else {
      std::snprintf(line, sizeof line, "  %9d  %8.1f  %11s  %6s  NO\n", m.workIndex, m.planDays,
                    "not reached", "");
    }
    std::cout << line;
  }

  std::cout << "\nTime to each workplace (first copy)\n"
            << "  work  base cost  x previous  nonstop played  sessions day  share when built\n";
  // Zero means there is no earlier cost to compare with, so the first row shows a dash instead of
  // dividing by zero.
  double previous = 0;
  // Index gaps are skipped without touching previous, so the ratio after a gap compares with the
  // last workplace that exists.
  for (int index = 0; index <= 45; ++index) {
    const auto* row = game::AssetManager::Instance().Find<game::Entity_Work>(index);
    if (!row) continue;
    // Turns the big number into a double as mantissa times a power of ten: 2.5 with exponent 6
    // becomes 2500000. Both parts come from the normalized value so that they belong together.
    const double cost =
        static_cast<double>(
            game::BigNumber::Normalize(game::WorkRules::GetWorkBaseCost(*row)).Mantissa()) *
        std::pow(10.0,
                 game::BigNumber::Normalize(game::WorkRules::GetWorkBaseCost(*row)).Exponent());
    const balance::BuiltWork* f = fast.Reached(index);
    const balance::BuiltWork* d = daily.Reached(index);
    char line[160];
    // The strings behind these c_str() calls are temporaries that live until snprintf returns, so
    // the pointers can't be stored beforehand. The share column is the sessions player's and stays
    // blank when the workplace makes no gold.
    std::snprintf(
        line, sizeof line, "  %4d  %9s  %10s  %14s  %12s  %s\n", index, Amount(cost).c_str(),
        previous > 0 ? Amount(cost / previous).c_str() : "-",
        f ? Duration(f->playSeconds).c_str() : "-", d ? Amount(d->playDays).c_str() : "-",
        d && d->shareWhenBuilt >= 0 ? (Amount(d->shareWhenBuilt * 100) + "%").c_str() : "");
    std::cout << line;
    previous = cost;
  }

  std::cout << "\nCopies (sessions player): built at play day, share of income when built\n";
  int lowShares = 0;
  for (const balance::BuiltWork& b : daily.builds) {
    if (b.copy == 0) continue;
    // Shares are fractions, so 0.008 is 0.8% and counts as low. The lower bound keeps out the -1
    // of workplaces without gold income.
    const bool low = b.shareWhenBuilt >= 0 && b.shareWhenBuilt < 0.01;
    lowShares += low ? 1 : 0;
    std::cout << "  work " << b.workIndex << " copy " << b.copy + 1 << ": day "
              << Amount(b.playDays) << ", cost " << Amount(b.cost) << ", share "
              << Amount(b.shareWhenBuilt * 100) << "%" << (low ? "  BELOW 1%" : "") << "\n";
  }
  std::cout << "  copies below 1% when built: " << lowShares << "\n";

  std::cout << "\nGold income (kitchens' average, gold/s) and energy/s\n";
  for (const PlayResult* r : {&fast, &daily}) {
    const bool isDaily = r == &daily;
    for (const balance::Checkpoint& c : r->checkpoints) {
      // The nonstop player's times print as durations, the sessions player's as days from the
      // first full day on: 600 gives "10.0 min played", 3600 gives "day 1 (1.00 h played)" and
      // 7200 gives "day 2".
      std::cout << "  " << (isDaily ? "sessions" : "nonstop ") << "  "
                << (c.at < perDay || !isDaily ? Duration(c.at) + " played"
                                              : "day " + Amount(c.at / perDay))
                << (isDaily && c.at == perDay ? " (" + Duration(c.at) + " played)" : "") << ": "
                << Amount(c.goldPerSecond) << " gold/s, " << Amount(c.energyPerSecond)
                << " energy/s, highest workplace " << c.highestWork << "\n";
    }
  }

  std::cout << "\nLongest wait with nothing worth buying\n"
            << "  nonstop:  " << Duration(fast.longestWait) << " (ending at "
            << Duration(fast.longestWaitAt) << " played)\n"
            << "  sessions: " << Duration(daily.longestWait) << " of play (ending at day "
            << Amount(daily.longestWaitAt / perDay) << ")\n";

  // What an absence pays, in minutes of the kitchens' income: the offline gold is the whole
  // cycles of the booked minutes (capped) at the offline factor, the counter's 8 foods aside.
  const auto& init = game::InitConstants::Instance();
  std::cout << "\nAn absence pays (offline gold, in minutes of kitchen income; cap "
            << init.OfflineBaseMinutes() << " min, factor " << init.OfflineProductionFactor()
            << ", x" << init.OfflineAdMultiplier() << " after the ad)\n";
  // Assumes sessions spread evenly over the day: 86400 / 3 - 1200 = 27600 s, about 7.67 h away.
  const double between = 86400.0 / session.sessionsPerDay - session.sessionSeconds;
  for (double away : {2 * 3600.0, between, 12 * 3600.0, 24 * 3600.0}) {
    // Time beyond the cap pays nothing more. With a cap of 120 min and a factor of 0.5, for
    // instance, every absence from 2 h up would pay 60 min. The ad multiplier appears only in the
    // heading and is not applied to these rows.
    const double booked = std::min(away, init.OfflineBaseMinutes() * 60.0);
    std::cout << "  away " << Duration(away) << ": "
              << Amount(booked * init.OfflineProductionFactor() / 60) << " min"
              << (away == between ? "  (between two of the day's sessions)" : "") << "\n";
  }

  std::cout << "\nGold earned by the sessions player, by source\n";
  // The denominator for the percentages below; part guards against zero for a run that earned
  // nothing.
  const double earned =
      daily.goldFromFood + daily.goldFromBolu + daily.goldFromOrders + daily.goldFromOffline;
  auto part = [&](const char* name, double v) {
    std::cout << "  " << name << ": " << Amount(v) << " ("
              << Amount(earned > 0 ? v / earned * 100 : 0) << "%)\n";
  };
  part("food     ", daily.goldFromFood);
  part("Bolu jar ", daily.goldFromBolu);
  part("orders   ", daily.goldFromOrders);
  part("offline  ", daily.goldFromOffline);

  std::cout << "\nShares of gold income at the end (sessions player, day " << Amount(session.days)
            << ")\n";
  for (const balance::WorkShare& s : daily.shares) {
    std::cout << "  work " << s.workIndex << " copy " << s.copy + 1 << " level " << s.level << ": "
              << Amount(s.share * 100) << "%\n";
  }
  // Only a problem in either run fails the program. Missed milestones and low shares are reported
  // but leave the exit code at 0.
  return fast.problem.empty() && daily.problem.empty() ? 0 : 1;
}
