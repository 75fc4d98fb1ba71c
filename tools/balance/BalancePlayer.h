#pragma once
// A simulated player on the loaded sheets: it plays the town's economy through the game's own
// price and value rules, second by second on its own clock, and records when each workplace is
// reached, what the town earns and where the income comes from.
//
// The stage's moving parts are taken as the stage computes them rather than animated: a kitchen
// books one food per completeTime (the cycle start moves on while the dish is finished), an
// ingredient workplace's material counts as soon as its cat works, and rest energy comes from
// the rests that follow the cats' deliveries (StageTimes).
#include <array>
#include <string>
#include <vector>

#include "game/data/sheets/Entity_Food.h"
#include "game/data/sheets/Entity_Work.h"

namespace balance {

// Times of the stage's routines that the economy depends on, measured on the real stage run
// headless (BalanceStageTimesTest keeps them so): a kitchen, a fish board and a cushion for
// half an hour of frames.
struct StageTimes {
  // One ingredient cat from the start of its batches to its next start: the batches, the walk
  // to its kitchen, the pour and the walk back.
  double deliverySeconds = 12.3;
  // A rest after a delivery: the walk to the rest workplace, 12 to 36 s there, the walk back.
  double restSeconds = 24.7;
};

struct PlayOptions {
  bool sessions = false;         // false: plays without a break
  double sessionSeconds = 1200;  // one session
  int sessionsPerDay = 3;
  double days = 30;           // sessions: calendar days played
  double playSeconds = 3600;  // without a break: seconds played
  bool offlineAd = false;     // claims the offline earnings after a rewarded ad
  bool boluJar = true;        // empties the Bolu jar (after its ad) whenever it is full
  bool specialOrders = true;  // completes the special orders the counter's foods fill
  // Played seconds (without a break) or play days (sessions) at which to record the income.
  std::vector<double> checkpoints;
};

struct Checkpoint {
  double at = 0;             // as asked for
  double goldPerSecond = 0;  // the kitchens' average gold income
  double energyPerSecond = 0;
  int highestWork = 0;
};

struct BuiltWork {
  int workIndex = 0;
  int copy = 0;                // 0 for the first of its index
  double playSeconds = 0;      // when it was built, in seconds played
  double playDays = 0;         // ... and in play days (sessions): sessions played / per day
  double shareWhenBuilt = -1;  // its share of the gold income just after; -1: it makes none
  double cost = 0;
};

struct WorkShare {
  int workIndex = 0;
  int copy = 0;
  int level = 0;
  double share = 0;
};

struct PlayResult {
  std::vector<Checkpoint> checkpoints;
  std::vector<BuiltWork> builds;
  double longestWait = 0;         // longest stretch of play with nothing bought
  double longestWaitAt = 0;       // seconds played when it ended
  std::vector<WorkShare> shares;  // at the end
  // Gold earned, by where it came from.
  double goldFromFood = 0;
  double goldFromBolu = 0;
  double goldFromOrders = 0;
  double goldFromOffline = 0;
  double gold = 0;
  double energy = 0;
  int purchases = 0;
  int recipeLevels = 0;
  double playedSeconds = 0;
  // Empty while every amount stayed finite and not negative.
  std::string problem;

  // The first build of the workplace, or none when it never was built.
  const BuiltWork* Reached(int workIndex) const;
};

class BalancePlayer {
 public:
  explicit BalancePlayer(StageTimes times = {});
  // Plays a new town from the start values; the sheets must be loaded.
  PlayResult Play(const PlayOptions& options) const;

  const StageTimes& Times() const { return times_; }

 private:
  StageTimes times_;
};

}  // namespace balance
