// A new player's first five minutes on the shipped first map, stepped as the game steps: the first
// kitchen's cat walks in and cooks, each cycle of the kitchen's clock puts a dish on the counter at
// the price the rules give it, and the player's taps on the food bar turn the dishes into gold.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "game/data/DataManager.h"
#include "game/stage/CatClips.h"
#include "tests/game/stage/StageFixture.h"

namespace game::testing {
namespace {

// Coarse enough to stay quick, fine enough for the 0.2 s polls of the cook.
constexpr double kStep = 1.0 / 30.0;
constexpr double kRunSeconds = 300.0;
// The player empties the food bar this often (the counter keeps only a few dishes).
constexpr double kCollectEvery = 20.0;

double Value(const BigNumber& n) { return n.Mantissa() * std::pow(10.0, n.Exponent()); }

TEST_F(StageTest, ANewPlayersFirstFiveMinutesCookAndSellAsTheRulesSay) {
  // Every draw scripted: ints 0 (the first border cell, the first recipe), floats halfway.
  for (int i = 0; i < 20000; ++i) {
    random_->PushInts({0});
    random_->PushFloats({0.5f});
  }
  CatClips::Load(CATTOWN_ASSETS "/clips");
  DataManager& data = DataManager::Instance();
  Spawn& stage = MakeStage();
  const services::DateTime hired = clock_->Now();
  StartStage(stage);
  ASSERT_EQ(stage.GetWorkAll().size(), 1u);
  WorkPlace& kitchen = *stage.GetWorkAll().front();
  ASSERT_EQ(kitchen.asset->type, WorkType::Cooking);
  ASSERT_EQ(kitchen.data->lastTime, hired) << "the kitchen's clock starts at the hire";
  const double cycle = kitchen.asset->completeTime;
  const BigNumber goldBefore = data.Data().gold;
  ASSERT_TRUE(data.Data().counterFoods.empty());

  std::vector<std::shared_ptr<FoodData>> made;
  std::set<const FoodData*> seen;
  // The cycles each completion of the kitchen's clock covered.
  std::vector<int> completions;
  services::DateTime lastTime = kitchen.data->lastTime;
  double collected = 0.0;
  double sinceCollect = 0.0;
  for (double t = 0.0; t < kRunSeconds; t += kStep) {
    clock_->Advance(kStep);
    world().Step(kStep);
    if (kitchen.data->lastTime != lastTime) {
      completions.push_back(static_cast<int>(
          std::lround((kitchen.data->lastTime - lastTime).TotalSeconds() / cycle)));
      lastTime = kitchen.data->lastTime;
    }
    for (const auto& food : data.Data().counterFoods) {
      if (seen.insert(food.get()).second) made.push_back(food);
    }
    sinceCollect += kStep;
    if (sinceCollect < kCollectEvery) continue;
    sinceCollect = 0.0;
    while (!data.Data().counterFoods.empty()) {
      const double price = Value(data.Data().counterFoods.front()->price);
      ASSERT_NE(data.Food().CollectFood(0), 0);
      collected += price;
    }
  }

  // Whole cycles from the hire; the walk in is all the cook lost.
  const double ran = (kitchen.data->lastTime - hired).TotalSeconds() / cycle;
  const int cycles = static_cast<int>(std::lround(ran));
  EXPECT_NEAR(ran, cycles, 1e-6);
  EXPECT_GE(cycles, static_cast<int>((kRunSeconds - 30.0) / cycle));
  EXPECT_LE(cycles, static_cast<int>(kRunSeconds / cycle));
  // One dish per completion; only the first can cover more than one cycle (the cat was still
  // walking in), since booking a dish takes less than a cycle.
  ASSERT_FALSE(completions.empty());
  int covered = 0;
  for (std::size_t i = 0; i < completions.size(); ++i) {
    covered += completions[i];
    if (i > 0) {
      EXPECT_EQ(completions[i], 1) << "completion " << i;
    }
  }
  EXPECT_EQ(covered, cycles);
  const std::size_t pending = kitchen.onComplete ? 1u : 0u;
  EXPECT_EQ(made.size() + pending, completions.size());

  // Every dish at the rules' price for the kitchen's recipe and its workplaces.
  const BigNumber material = data.Production().GetMaterialAmountAll(kitchen.data->workIndex);
  double madeValue = 0.0;
  for (const auto& food : made) {
    int level = -1;
    for (const auto& recipe : data.Data().recipes) {
      if (recipe->index == food->index) level = recipe->level;
    }
    ASSERT_GE(level, 1) << "food " << food->index << " of a recipe the player knows";
    EXPECT_FALSE(food->isCritical);
    const double price = Value(data.Food().GetFoodPrice(level, food->index, material));
    EXPECT_NEAR(Value(food->price), price, 1e-6 * price);
    madeValue += price;
  }
  EXPECT_GT(madeValue, 0.0);

  // The gold is what was collected, and what is left waits on the counter.
  const double gold = Value(data.Data().gold);
  EXPECT_NEAR(gold, Value(goldBefore) + collected, 1e-5 * gold);
  EXPECT_GT(collected, 0.0);
  double waiting = 0.0;
  for (const auto& food : data.Data().counterFoods) waiting += Value(food->price);
  EXPECT_NEAR(collected + waiting, madeValue, 1e-5 * madeValue);
}

}  // namespace
}  // namespace game::testing
