#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/data/rules/OfflineRules.h"
#include "game/stage/CatUnit.h"
#include "game/stage/WorkPlace.h"
#include "tests/game/data/PlayerDataFixture.h"
#include "tests/support/StandInStage.h"

namespace game::testing {
namespace {

using services::DateTime;

// Rebuilds the plain number from its two parts, so mantissa 2.5 with exponent 4 gives 25000. Tests
// do their sums on this double.
double Value(const BigNumber& number) {
  return static_cast<double>(number.Mantissa()) * std::pow(10.0, number.Exponent());
}

// The tolerance is relative: an expected 51000 may be off by about 1. An expected 0 leaves no
// tolerance, so those rows demand exactly zero.
void ExpectNear(const BigNumber& actual, double expected, const std::string& what) {
  EXPECT_NEAR(Value(actual), expected, std::abs(expected) * 2e-5) << what << ": " << actual;
}

// Keeps the energy pickups the rules show, to collect them when the test says so.
class PickupHud : public NullStageHud {
 public:
  // Both lists grow together, so positions[i] and pickups[i] belong to the same pickup. The
  // callback is stored without being run, which lets a test change the town between showing and
  // collecting.
  void ShowEnergyIcon(const engine::Vec3& at, std::function<void()> collect) override {
    positions.push_back(at);
    pickups.push_back(std::move(collect));
  }
  std::vector<engine::Vec3> positions;
  std::vector<std::function<void()>> pickups;
};

// Fixture workplaces: kitchen 0 (10 s), fish board 1 (8 s), cushion 2 (rest, 30 s), Bolu jar 5,
// fishing 10 (600 s, 5 tries), ghost house 103 (pays 1 x the energy income). Fixture constants:
// tick 10 s, offline factor 0.5, ad multiplier 2.
class OfflineRulesTest : public PlayerDataTest {
 protected:
  // The world and the stage come before the manager, and TearDown releases the manager before the
  // world. Keep the two orders mirrored when adding members.
  void SetUp() override {
    PlayerDataTest::SetUp();
    world_ = std::make_unique<engine::World>();
    stage_ = &StandInStage::Install();
    manager = LoadedManager();
    // Without the first-run kitchen and its recipe: each test builds its own town.
    manager->Data().works.clear();
    manager->Data().recipes.clear();
    // The recipes are held twice, in the saved list and in this index by category. Clearing just
    // one would leave foods that a test never taught.
    for (auto& recipes : manager->Derived().recipesByCategory) recipes.clear();
    // Empties the save queue so that tests expecting a pending count of 0 see their own calls and
    // not the setup.
    manager->FlushPendingSaves();
  }
  void TearDown() override {
    manager.reset();
    world_.reset();
    PlayerDataTest::TearDown();
  }

  // A workplace on the stage with its record in the player's list; a cooking workplace
  // supplies itself.
  WorkPlace& Place(int workIndex, bool withCat = false, int level = 1) {
    // One record is shared by the player's list and the stage's workplace, so a write through
    // work.data is seen on both sides. The returned reference survives later Place calls: the
    // stage's vector holds pointers, and growing it moves those and not the workplaces.
    auto record = std::make_shared<WorkData>();
    record->id = static_cast<int>(manager->Data().works.size());
    record->workIndex = workIndex;
    record->level = level;
    record->materialIndex = workIndex;
    // Starting the cycle now means nothing has been produced yet; tests that need an absence move
    // this time back themselves.
    record->lastTime = clock_->Now();
    manager->Data().works.push_back(record);
    auto work = std::make_unique<WorkPlace>();
    work->data = record;
    work->asset = AssetManager::Instance().Find<Entity_Work>(workIndex);
    if (!work->asset) throw std::runtime_error("no workplace row " + std::to_string(workIndex));
    if (withCat) {
      auto cat = std::make_unique<CatUnit>();
      cat->data = std::make_shared<UnitData>();
      cat->work = work.get();
      // Cat and workplace point at each other with plain pointers, while the stage's two lists own
      // them. The link is set before the cat is moved into its list, since the local pointer is
      // empty afterwards.
      work->unit = cat.get();
      stage_->GetUnits().push_back(std::move(cat));
    }
    stage_->GetWorkAll().push_back(std::move(work));
    return *stage_->GetWorkAll().back();
  }

  // Puts the same recipe object into the saved list and the category index, the pair that SetUp
  // clears. The category decides which kitchen cooks the food: 0 goes with workplace 0, 1 with 7
  // and 2 with 17.
  void Learn(int foodIndex, int category) {
    auto recipe = std::make_shared<RecipeData>();
    recipe->index = foodIndex;
    recipe->level = 1;
    manager->Data().recipes.push_back(recipe);
    manager->Derived().recipesByCategory[static_cast<std::size_t>(category)].push_back(recipe);
  }

  // Replaces the whole counter instead of adding to it, so a table row does not inherit foods from
  // the row before.
  void FillCounter(int count) {
    manager->Data().counterFoods.clear();
    for (int i = 0; i < count; ++i) {
      auto food = std::make_shared<FoodData>();
      food->index = 1;
      manager->Data().counterFoods.push_back(food);
    }
  }

  // The mean price of the category's learned foods made from the kitchen's material.
  BigNumber KitchenFoodPrice(int kitchen, int food) {
    // Prices a single food; a test with several foods in a category averages the calls itself. The
    // material depends on the workplaces standing at that moment, so the kitchen and its cat must
    // be placed first.
    return manager->Food().GetFoodPrice(1, food,
                                        manager->Production().GetMaterialAmountAll(kitchen));
  }

  // Reads the stored value and not the one in memory, which is how tests tell a written change
  // from a queued one. A key that was never stored gives a null json.
  nlohmann::json Saved(SavedValue value) {
    return manager->File()->LoadJson(PlayerStore::KeyOf(value)).value_or(nlohmann::json());
  }

  std::unique_ptr<engine::World> world_;
  StandInStage* stage_ = nullptr;
  std::unique_ptr<DataManager> manager;
};

TEST_F(OfflineRulesTest, MinutesFillToTheCapAndAreSavedOnlyWhenAsked) {
  manager->Derived().maxOfflineMinutes = 100;
  // Taken as a baseline because the key may be absent; comparing the optional covers both a
  // missing and an existing value.
  const std::optional<std::int32_t> saved = manager->File()->LoadInt("offlineMinutes");
  manager->Offline().AddOfflineMinutes(30);
  manager->Offline().AddOfflineMinutes(25);
  EXPECT_EQ(manager->Offline().GetOfflineMinutes(), 55);
  EXPECT_FALSE(manager->Offline().IsOfflineCapReached());
  EXPECT_EQ(manager->File()->LoadInt("offlineMinutes"), saved);

  manager->Offline().FillOfflineMinutes();
  EXPECT_EQ(manager->Offline().GetOfflineMinutes(), 100);
  EXPECT_TRUE(manager->Offline().IsOfflineCapReached());
  manager->Offline().SaveOfflineMinutes();
  EXPECT_EQ(manager->File()->LoadInt("offlineMinutes"), 100);

  // Unlike adding and filling, a reset stores its result by itself: the file reads 0 with no save
  // call in between.
  manager->Offline().ResetOfflineMinutes();
  EXPECT_EQ(manager->Offline().GetOfflineMinutes(), 0);
  EXPECT_EQ(manager->File()->LoadInt("offlineMinutes"), 0);
}

// The start is the next tick minus the 10 s tick length, held back to now at the latest. A next
// tick 3596 s ago gives 3606 s ago; one 500 s ahead would give 490 s ahead and is cut to now.
TEST_F(OfflineRulesTest, AbsenceStartsOneTickBeforeTheClocksNextTick) {
  const DateTime now = clock_->Now();
  struct Case {
    double nextTick;  // seconds from now
    double expected;
  };
  for (const Case& c : {Case{10, 0},             // a fresh record: nothing away
                        Case{-3600 + 4, -3606},  // the clock last ran an hour ago
                        Case{500, 0}}) {         // never after now
    manager->Data().nextTickTime = now.AddSeconds(c.nextTick);
    EXPECT_EQ(manager->Offline().GetOfflineStart(now), now.AddSeconds(c.expected)) << c.nextTick;
  }
}

// With 10 s cycles and room for 8 foods, 105 s away is 10 whole cycles. A counter holding 6 takes
// 2 foods, and since the cycles did not all fit, all 10 are paid, not the 8 left over. If every
// cycle fits, nothing is paid. A cut-off 60 s before now leaves 45 s of production, hence 4
// cycles.
TEST_F(OfflineRulesTest, KitchenFillsTheCounterAndEarnsGoldForEveryCycle) {
  Learn(1, 0);
  WorkPlace& kitchen = Place(0, true);
  const DateTime now = clock_->Now();
  struct Case {
    int counter;
    double away;      // seconds since the cycle started
    double cutOff;    // seconds before now where production stops (the cap)
    bool capReached;  // before this absence
    int foods;        // added to the counter
    int paidCycles;   // cycles paid as offline gold
  };
  for (const Case& c : {
           Case{6, 105, 0, false, 2, 10},  // 10 cycles, room for 2: all 10 paid
           Case{5, 25, 0, false, 2, 0},    // every cycle became a food
           Case{6, 105, 0, true, 2, 0},    // cap already reached: foods only
           Case{0, 105, 60, false, 4, 0},  // production ends at the cap: 4 cycles
           Case{8, 105, 0, false, 0, 10},  // a full counter
       }) {
    const std::string what = "counter " + std::to_string(c.counter) + " away " +
                             std::to_string(c.away) + " cap " + std::to_string(c.capReached);
    FillCounter(c.counter);
    // Offline gold adds up over calls and the mean price is kept between them, so both are zeroed
    // for each row. The zero price also lets a later check see whether it was worked out.
    manager->Data().offlineGold = BigNumber();
    manager->Derived().averageFoodPrice[0] = BigNumber();
    const DateTime start = now.AddSeconds(-c.away);
    kitchen.data->lastTime = start;

    EXPECT_TRUE(manager->Offline().CalculateOfflineWork(
        kitchen, c.counter, now.AddSeconds(-c.cutOff), now, c.capReached))
        << what;

    ASSERT_EQ(manager->Data().counterFoods.size(), static_cast<std::size_t>(c.counter + c.foods))
        << what;
    // New foods go behind the existing ones, so the first sits at the old counter size. It is
    // dated to the end of the first cycle, 10 s after the start, and not to the moment of return.
    if (c.foods > 0) {
      EXPECT_EQ(manager->Data().counterFoods[static_cast<std::size_t>(c.counter)]->madeTicks,
                start.AddSeconds(10).Ticks())
          << what;
    }
    ExpectNear(manager->Offline().GetOfflineGold(),
               Value(KitchenFoodPrice(0, 1)) * c.paidCycles * 0.5, what);
    // The mean price is filled in whenever the cap was not reached before, even in rows where no
    // cycle is paid. With the cap reached the gold step is skipped and the price stays zero.
    EXPECT_EQ(manager->Derived().averageFoodPrice[0].IsZero(), c.capReached) << what;
    // Time past the cap is not carried forward: the cycle start moves to the last whole
    // cycle before now.
    EXPECT_EQ(kitchen.data->lastTime, now.AddSeconds(-5)) << what;
  }
}

// Remainders show what each kind keeps. The 8 s board turns 100 s into 12 cycles and keeps 4 s;
// the 30 s cushion makes 3 batches and keeps 10 s. Fishing turns 1900 s into 3 tries, so 4 plus 3
// stops at its limit of 5. A reached cap withholds the cushion's energy but still moves its cycle,
// and does not hold back fishing tries.
TEST_F(OfflineRulesTest, EachKindOfWorkplaceBooksItsOwnOfflineProduction) {
  const DateTime now = clock_->Now();
  WorkPlace& idleKitchen = Place(0);
  WorkPlace& board = Place(1, true);
  WorkPlace& cushion = Place(2, false, 3);
  WorkPlace& fishing = Place(10);
  WorkPlace& stand = Place(8);  // no cycle
  // One rest batch at level 3, the level the cushion was placed with, and without the night bonus.
  // Three cycles at the offline factor then come to 1.5 batches.
  const BigNumber batch = manager->Production().GetWorkEnergyValue(*cushion.asset, 3, false);
  struct Case {
    WorkPlace* work;
    double away;
    int count;  // the counter before
    bool capReached;
    bool moved;
    double lastTime;  // seconds from now afterwards; away when unchanged
    double energy;    // in rest batches at the offline factor
    int countAfter;
  };
  for (const Case& c : {
           Case{&idleKitchen, 100, 0, false, false, -100, 0, 0},  // no cat
           Case{&board, 100, 0, false, true, -4, 0, 0},           // only its cycle moves
           Case{&board, 5, 0, false, true, -5, 0, 0},
           Case{&cushion, 100, 0, false, true, -10, 3 * 0.5, 0},
           Case{&cushion, 100, 0, true, true, -10, 0, 0},
           Case{&cushion, 20, 0, false, false, -20, 0, 0},    // no whole cycle
           Case{&fishing, 1900, 1, false, true, -100, 0, 4},  // 3 tries
           Case{&fishing, 1900, 4, true, true, -100, 0, 5},   // up to its 5
           Case{&fishing, 500, 1, false, false, -500, 0, 1},
           Case{&stand, 100, 0, false, false, -100, 0, 0},
       }) {
    const std::string what =
        "workplace " + std::to_string(c.work->data->workIndex) + " away " + std::to_string(c.away);
    manager->Data().offlineEnergy = BigNumber();
    c.work->data->lastTime = now.AddSeconds(-c.away);
    c.work->data->count = c.count;

    // Passing now as the cut-off as well leaves the whole absence productive. The board reports
    // true even after 5 s, when its cycle start has nowhere to move.
    EXPECT_EQ(manager->Offline().CalculateOfflineWork(*c.work, 0, now, now, c.capReached), c.moved)
        << what;

    EXPECT_EQ(c.work->data->lastTime, now.AddSeconds(c.lastTime)) << what;
    ExpectNear(manager->Offline().GetOfflineEnergy(), Value(batch) * c.energy, what);
    EXPECT_EQ(c.work->data->count, c.countAfter) << what;
    EXPECT_TRUE(manager->Offline().GetOfflineGold().IsZero()) << what;
  }
}

// 30 days are 2,592,000 s, or 259,200 kitchen cycles. Eight foods fill the empty counter and all
// cycles are still paid at half price. The 30 s cushion makes 86,400 batches, also booked at half.
// The time is a whole number of cycles, so no remainder is left and the kitchen's cycle starts at
// now.
TEST_F(OfflineRulesTest, ThirtyDaysAwayBookTheSameWayAsMinutes) {
  Learn(1, 0);
  WorkPlace& kitchen = Place(0, true);
  WorkPlace& cushion = Place(2);
  const DateTime now = clock_->Now();
  const DateTime start = now.AddDays(-30);
  kitchen.data->lastTime = start;
  cushion.data->lastTime = start;

  EXPECT_TRUE(manager->Offline().CalculateOfflineWork(kitchen, 0, now, now, false));
  EXPECT_TRUE(manager->Offline().CalculateOfflineWork(cushion, 0, now, now, false));

  const double cycles = 30.0 * 24 * 3600 / 10;
  EXPECT_EQ(manager->Data().counterFoods.size(), 8u);
  ExpectNear(manager->Offline().GetOfflineGold(), Value(KitchenFoodPrice(0, 1)) * cycles * 0.5,
             "gold");
  ExpectNear(manager->Offline().GetOfflineEnergy(),
             Value(manager->Production().GetWorkEnergyValue(*cushion.asset, 1, false)) *
                 (cycles / 3) * 0.5,
             "energy");
  EXPECT_EQ(kitchen.data->lastTime, now);
}

// With 1000 in hand and 25000 waiting, a plain claim leaves 26000 and one with the ad 51000. The
// multiplier applies to the waiting amount and not to the balance.
TEST_F(OfflineRulesTest, ClaimPaysWhatWaitsTimesTheAdMultiplierInOneWrite) {
  struct Case {
    bool energy;
    bool ad;
    float factor;
  };
  for (const Case& c :
       {Case{false, false, 1}, Case{false, true, 2}, Case{true, false, 1}, Case{true, true, 2}}) {
    const std::string what = std::string(c.energy ? "energy" : "gold") + (c.ad ? " ad" : "");
    // References into the live data, so after the claim they show the new balance and the emptied
    // waiting amount without another lookup.
    BigNumber& balance = c.energy ? manager->Data().energy : manager->Data().gold;
    BigNumber& waiting = c.energy ? manager->Data().offlineEnergy : manager->Data().offlineGold;
    const SavedValue waitingKey = c.energy ? SavedValue::OfflineEnergy : SavedValue::OfflineGold;
    const SavedValue balanceKey = c.energy ? SavedValue::Energy : SavedValue::Gold;
    balance = BigNumber(1.0f, 3);
    waiting = BigNumber(2.5f, 4);

    c.energy ? manager->Offline().ClaimOfflineEnergy(c.ad)
             : manager->Offline().ClaimOfflineGold(c.ad);

    ExpectNear(balance, 1000 + 25000 * c.factor, what);
    EXPECT_TRUE(waiting.IsZero()) << what;
    // No flush was called, so an empty queue together with the two stored values below shows that
    // the claim itself wrote both. Stored apart, the waiting amount could be paid again after a
    // stop between the writes.
    EXPECT_EQ(manager->PendingSaveCount(), 0u) << what;
    EXPECT_EQ(Saved(waitingKey), nlohmann::json::parse(R"({"m":0.0,"e":0})")) << what;
    EXPECT_NEAR(Value(Saved(balanceKey).get<BigNumber>()), Value(balance), 1.0) << what;
  }
}

TEST_F(OfflineRulesTest, ClaimWithNothingWaitingChangesAndSavesNothing) {
  manager->Data().gold = BigNumber(1.0f, 3);
  manager->Data().offlineGold = BigNumber(-2.0f, 1);  // a damaged value is never paid
  // Read before the claims, because the value set in memory above was not saved. The stored value
  // must come out of both calls unchanged.
  const nlohmann::json savedGold = Saved(SavedValue::OfflineGold);
  manager->Offline().ClaimOfflineGold(true);
  manager->Offline().ClaimOfflineEnergy(true);
  EXPECT_EQ(manager->Data().gold, BigNumber(1.0f, 3));
  EXPECT_EQ(manager->PendingSaveCount(), 0u);
  EXPECT_EQ(Saved(SavedValue::OfflineGold), savedGold);
}

// Each kitchen contributes the mean price of its own category divided by its own cycle length.
// Foods 1 and 4 are averaged for kitchen 0 and divided by 10 s; the other two kitchens know one
// food each and divide by 15 s and 20 s.
TEST_F(OfflineRulesTest, AverageGoldIncomeIsEachKitchensMeanPricePerCycle) {
  Learn(1, 0);
  Learn(4, 0);
  Learn(2, 1);
  Learn(3, 2);
  Place(0, true, 3);
  const double kitchenPrice = (Value(KitchenFoodPrice(0, 1)) + Value(KitchenFoodPrice(0, 4))) / 2;
  ExpectNear(manager->Offline().GetAverageGoldIncome(), kitchenPrice / 10, "kitchen only");
  // The call leaves its mean prices and cycle lengths in the derived data, indexed by kitchen
  // order, so asking for the average also refreshes them.
  ExpectNear(manager->Derived().averageFoodPrice[0], kitchenPrice, "kitchen's mean price");

  Place(7, true, 2);   // 15 s
  Place(17, true, 1);  // 20 s
  ExpectNear(
      manager->Offline().GetAverageGoldIncome(),
      kitchenPrice / 10 + Value(KitchenFoodPrice(7, 2)) / 15 + Value(KitchenFoodPrice(17, 3)) / 20,
      "three kitchens");
  EXPECT_EQ(manager->Derived().cookCycleSeconds, (std::array<int, 3>{10, 15, 20}));
}

TEST_F(OfflineRulesTest, AverageIncomeSkipsAWorkplaceWithoutACycleAndSaysSo) {
  Learn(1, 0);
  WorkPlace& kitchen = Place(0, true);
  WorkPlace& cushion = Place(2);
  // The rows are copied so that the zero cycle length stays out of the sheet that other workplaces
  // read. The copies must live as long as the income calls that follow the pointers to them.
  Entity_Work::Param instantKitchen = *kitchen.asset;
  instantKitchen.completeTime = 0;
  Entity_Work::Param instantCushion = *cushion.asset;
  instantCushion.completeTime = 0;
  kitchen.asset = &instantKitchen;
  cushion.asset = &instantCushion;

  engine::LogCapture capture;
  EXPECT_TRUE(manager->Offline().GetAverageGoldIncome().IsZero());
  EXPECT_TRUE(manager->Offline().GetAverageEnergyIncome().IsZero());
  EXPECT_TRUE(capture.Contains("workplace 0 has no cycle length"));
  EXPECT_TRUE(capture.Contains("workplace 2 has no cycle length"));
  // The jar's payout is a multiple of the average gold income, so it falls to zero with it instead
  // of becoming infinite from a division by zero.
  EXPECT_TRUE(manager->Offline().CheckBoluIncome().amount.IsZero());
}

// A rest batch is divided by its own cycle, 30 s for the cushion and 45 s for the hammock, and the
// results are added. The kitchen placed first must add nothing, and the night bonus is left out.
TEST_F(OfflineRulesTest, AverageEnergyIncomeIsEachRestBatchPerCycle) {
  EXPECT_TRUE(manager->Offline().GetAverageEnergyIncome().IsZero());  // no rest workplace
  Place(0, true);
  const WorkPlace& cushion = Place(2, false, 4);  // 30 s
  const WorkPlace& hammock = Place(6, false, 2);  // 45 s
  ExpectNear(manager->Offline().GetAverageEnergyIncome(),
             Value(manager->Production().GetWorkEnergyValue(*cushion.asset, 4, false)) / 30 +
                 Value(manager->Production().GetWorkEnergyValue(*hammock.asset, 2, false)) / 45,
             "two rest workplaces");
}

// Gives every payout test a kitchen and a cushion, and keeps the income per second of both as
// plain numbers. They are measured before a test adds workplaces and do not follow later changes.
class IncomePayoutTest : public OfflineRulesTest {
 protected:
  void SetUp() override {
    OfflineRulesTest::SetUp();
    Learn(1, 0);
    Place(0, true, 5);
    Place(2, false, 3);
    // Fixture abilities 5, 6, 7 raise the photo, Bolu and balloon incomes.
    manager->Derived().abilityValues = {{5, 10.0f}, {6, 20.0f}, {7, 30.0f}};
    gold = Value(manager->Offline().GetAverageGoldIncome());
    energy = Value(manager->Offline().GetAverageEnergyIncome());
    // With an income of zero, each payout comparison would hold as 0 against 0, so setup stops the
    // test here instead.
    ASSERT_GT(gold, 0);
    ASSERT_GT(energy, 0);
  }
  double gold = 0;
  double energy = 0;
};

// Seconds and ability multiply: Bolu pays 720 s of gold, the balloon 78 s and the photo 132 s. The
// frog pays 300 s of energy with no ability, and the ghost pays nothing until its house stands.
TEST_F(IncomePayoutTest, PayoutsAreSecondsOfAverageIncomeRaisedByTheirAbilities) {
  // Fixture seconds of income: Bolu 600, balloon 60, frog 300, photo 120; the ghost 1.
  const BoluIncome bolu = manager->Offline().CheckBoluIncome();
  EXPECT_FLOAT_EQ(bolu.factor, 600 * 1.2f);
  ExpectNear(bolu.amount, gold * 600 * 1.2, "Bolu");
  ExpectNear(manager->Offline().CheckBalloonIncome(), gold * 60 * 1.3, "balloon");
  ExpectNear(manager->Offline().GetScreenShotGold(), gold * 120 * 1.1, "photo");
  ExpectNear(manager->Offline().GetFrogReward(), energy * 300, "frog");
  EXPECT_TRUE(manager->Offline().GetGhostIncome().IsZero());  // no ghost house
  Place(103);
  ExpectNear(manager->Offline().GetGhostIncome(), energy * 1, "ghost");
}

// Each row runs one payment from the same starting balances and checks gold and energy alike, so a
// payment into the wrong one shows. The two rows with an empty charge expect no income and no goal
// counted.
TEST_F(IncomePayoutTest, PaymentsPayTheirAmountAndCountTheirGoals) {
  WorkData& jar = *Place(5).data;
  WorkData& ghost = *Place(103).data;
  const DateTime earlier = clock_->Now().AddSeconds(-100);
  struct Case {
    std::string name;
    int charge;  // of the jar or the ghost house
    std::function<void()> pay;
    double gold;
    double energy;
    int quest;    // counted once, -1 none
    int mission;  // counted once, -1 none
  };
  // The amount is asked for up front, since paying empties the jar's charge.
  const double bolu = Value(manager->Offline().CheckBoluIncome().amount);
  const std::vector<Case> cases = {
      {"Bolu", 1, [&] { manager->Offline().GetBoluIncome(); }, bolu, 0, 6, 4},
      {"empty jar", 0, [&] { manager->Offline().GetBoluIncome(); }, 0, 0, -1, -1},
      {"balloon", 0, [&] { manager->Offline().PayBalloonIncome(); }, gold * 60 * 1.3, 0, -1, -1},
      {"photo", 0, [&] { manager->Offline().PayScreenShotGold(); }, gold * 120 * 1.1, 0, 15, 1},
      {"frog", 0, [&] { manager->Offline().PayFrogReward(); }, 0, energy * 300, 16, -1},
      {"ghost", 1, [&] { manager->Offline().ClaimGhostIncome(); }, 0, energy, -1, -1},
      {"empty ghost", 0, [&] { manager->Offline().ClaimGhostIncome(); }, 0, 0, -1, -1},
  };
  for (const Case& c : cases) {
    GameData& data = manager->Data();
    data.gold = BigNumber(1.0f, 6);
    data.energy = BigNumber(1.0f, 6);
    data.questProgress.clear();
    data.missionProgress.clear();
    jar.count = c.name == "Bolu" ? c.charge : 0;
    ghost.count = c.name == "ghost" ? c.charge : 0;
    jar.lastTime = earlier;

    c.pay();
    manager->FlushPendingSaves();

    ExpectNear(data.gold, 1e6 + c.gold, c.name);
    ExpectNear(data.energy, 1e6 + c.energy, c.name);
    EXPECT_EQ(jar.count, 0) << c.name;
    EXPECT_EQ(ghost.count, 0) << c.name;
    // Collecting a full jar restarts its cycle at now. The empty jar and the other payments must
    // leave the earlier start alone.
    EXPECT_EQ(jar.lastTime, c.name == "Bolu" ? clock_->Now() : earlier) << c.name;
    // The size is compared before the entry is read, because indexing a missing entry would add it
    // and spoil the count.
    EXPECT_EQ(data.questProgress.size(), c.quest < 0 ? 0u : 1u) << c.name;
    if (c.quest >= 0) {
      EXPECT_EQ(data.questProgress[c.quest][1], 1) << c.name;
    }
    EXPECT_EQ(data.missionProgress.size(), c.mission < 0 ? 0u : 1u) << c.name;
    if (c.mission >= 0) {
      EXPECT_EQ(data.missionProgress[c.mission][1], 1) << c.name;
    }
  }
}

TEST_F(IncomePayoutTest, GhostChargeIsEmptiedInTheSameWriteAsItsEnergy) {
  Place(103).data->count = 1;
  manager->Offline().ClaimGhostIncome();
  // No frame ended: the energy's at-once save took the queued workplace list with it.
  EXPECT_EQ(manager->PendingSaveCount(), 0u);
  // The ghost house was placed last, so its record is the last in the stored list.
  EXPECT_EQ(Saved(SavedValue::Works).back().at("count"), 0);
}

// The pickup is priced when it is collected, not when it appears: the hammock added in between
// raises the payout. It is worth the average energy per second times the 10 s cycle of the kitchen
// it came from.
TEST_F(IncomePayoutTest, UmbrellaPickupPaysTheIncomeOfItsCollection) {
  auto hud = std::make_shared<PickupHud>();
  Ports::SetHud(hud);
  WorkPlace& kitchen = *stage_->GetWorkAll().front();
  manager->Offline().GetUmbrellaEnergy(kitchen, {1.0f, 2.6f, 3.0f});
  ASSERT_EQ(hud->pickups.size(), 1u);
  EXPECT_EQ(hud->positions[0], (engine::Vec3{1.0f, 2.6f, 3.0f}));
  EXPECT_EQ(manager->Data().energy, BigNumber(1.0f, 2));  // fixture start energy: not yet

  Place(6, false, 2);  // more income before the pickup is collected
  const double income = Value(manager->Offline().GetAverageEnergyIncome());
  hud->pickups[0]();
  ExpectNear(manager->Data().energy, 100 + income * 10, "umbrella");  // the kitchen's 10 s

  // A pickup left over when the manager is replaced pays nothing and touches nothing.
  manager->Offline().GetUmbrellaEnergy(kitchen, {});
  // The hud still holds the second callback after its manager is gone, so the callback has to
  // notice that itself before it touches any player data.
  manager.reset();
  hud->pickups[1]();
}

}  // namespace
}  // namespace game::testing
