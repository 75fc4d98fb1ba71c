#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "game/data/rules/SpecialOrderRules.h"
#include "game/stage/CatUnit.h"
#include "game/stage/WorkPlace.h"
#include "services/random/ScriptedRandom.h"
#include "tests/game/data/PlayerDataFixture.h"
#include "tests/support/StandInStage.h"

namespace game::testing {
namespace {

using Order = std::array<int, 3>;  // food, target, delivered

double AsDouble(const BigNumber& value) {
  const BigNumber n = BigNumber::Normalize(value);
  return static_cast<double>(n.Mantissa()) * std::pow(10.0, n.Exponent());
}

class SpecialOrderRulesTest : public PlayerDataTest {
 protected:
  void SetUp() override {
    PlayerDataTest::SetUp();
    world = std::make_unique<engine::World>();
    manager = LoadedManager();
    manager->FlushPendingSaves();
    // Scripted from here on: the load's own draws (the account id) are not the test's.
    random = std::make_shared<services::ScriptedRandom>();
    services::Random::SetCurrent(random);
  }
  void TearDown() override {
    manager.reset();
    world.reset();
    PlayerDataTest::TearDown();
  }

  // A world of its own per case: the previous one goes first, so the new one is current.
  void NewStage() {
    world.reset();
    world = std::make_unique<engine::World>();
  }
  // Puts the kitchens of these workplace rows on a stage, each with its record and a cat.
  void BuildKitchens(std::vector<int> workIndexes) {
    StandInStage& stage = StandInStage::Install();
    for (int workIndex : workIndexes) {
      auto record = std::make_shared<WorkData>();
      record->workIndex = workIndex;
      record->materialIndex = workIndex;  // a kitchen supplies itself
      record->level = 1;
      auto work = std::make_unique<WorkPlace>();
      work->data = record;
      work->asset = AssetManager::Instance().Find<Entity_Work>(workIndex);
      ASSERT_NE(work->asset, nullptr) << workIndex;
      auto cat = std::make_unique<CatUnit>();
      cat->data = std::make_shared<UnitData>();
      cat->work = work.get();
      work->unit = cat.get();
      stage.GetUnits().push_back(std::move(cat));
      stage.GetWorkAll().push_back(std::move(work));
    }
  }
  void Learn(int foodIndex, int level) {
    auto recipe = std::make_shared<RecipeData>();
    recipe->index = foodIndex;
    recipe->level = level;
    manager->Data().recipes.push_back(recipe);
    const int category = AssetManager::Instance().Find<Entity_Food>(foodIndex)->type;
    manager->Derived().recipesByCategory[static_cast<std::size_t>(category)].push_back(recipe);
  }
  void SetOrder(const Order& order) {
    for (std::size_t i = 0; i < 3; ++i) manager->Data().specialOrder[i] = order[i];
  }
  Order Live() const {
    const auto& order = manager->SpecialOrder().GetSpecialOrder();
    return {order[0], order[1], order[2]};
  }
  std::optional<Order> Saved() {
    const auto json = manager->File()->LoadJson("specialOrder");
    if (!json) return std::nullopt;
    return json->get<Order>();
  }
  long long QuestCount() { return manager->Data().questProgress[14][1]; }

  std::unique_ptr<engine::World> world;
  std::shared_ptr<services::ScriptedRandom> random;
  std::unique_ptr<DataManager> manager;
};

TEST_F(SpecialOrderRulesTest, DrawsALearnedFoodOfTheBuiltKitchens) {
  // Categories 0, 1, 2 are the kitchens 0, 7, 17. Food 4 is known at level 0 only.
  Learn(1, 1);
  Learn(2, 1);
  Learn(3, 1);
  Learn(4, 0);
  Learn(7, 2);
  struct Case {
    std::vector<int> kitchens;
    int position;  // the scripted draw among the candidates
    int food;
  };
  // Candidates go category by category: [1, 7], then [1, 7, 2], then [1, 7, 2, 3].
  const Case cases[] = {
      {{0}, 0, 1}, {{0}, 1, 7}, {{0, 7}, 2, 2}, {{17, 0, 7}, 3, 3}, {{17, 0, 7}, 1, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kitchens " + std::to_string(c.kitchens.size()) + ", draw " +
                 std::to_string(c.position));
    NewStage();
    BuildKitchens(c.kitchens);
    random->PushInts({c.position, 4});
    manager->SpecialOrder().RefreshSpecialOrder();
    EXPECT_EQ(Live(), (Order{c.food, 4, 0}));
    EXPECT_EQ(Saved(), Live()) << "saved at once";
  }
}

TEST_F(SpecialOrderRulesTest, TheTargetIsThreeToSix) {
  BuildKitchens({0});
  Learn(1, 1);
  // The scripted source clamps into the asked range, so the draw shows its bounds.
  const std::array<int, 2> cases[] = {{-5, 3}, {3, 3}, {5, 5}, {6, 6}, {7, 6}, {50, 6}};
  for (const auto& [scripted, target] : cases) {
    random->PushInts({0, scripted});
    manager->SpecialOrder().RefreshSpecialOrder();
    EXPECT_EQ(Live()[1], target) << scripted;
  }
  EXPECT_EQ(random->IntsLeft(), 0u);
}

TEST_F(SpecialOrderRulesTest, NothingToOrderLeavesNoOrder) {
  struct Case {
    std::string name;
    bool stage;
    int recipeLevel;
  };
  const Case cases[] = {{"no stage", false, 1}, {"level-0 recipe only", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewStage();
    if (c.stage) BuildKitchens({0});
    manager->Data().recipes.clear();
    for (auto& list : manager->Derived().recipesByCategory) list.clear();
    Learn(1, c.recipeLevel);
    SetOrder({12, 4, 4});
    engine::LogCapture capture;
    manager->SpecialOrder().RefreshSpecialOrder();
    EXPECT_EQ(Live(), (Order{0, 0, 0}));
    EXPECT_EQ(Saved(), Live());
    EXPECT_TRUE(capture.Contains("no special order for now"));
  }
}

TEST_F(SpecialOrderRulesTest, CheckReplacesOnlyAFinishedOrMissingOrder) {
  BuildKitchens({0});
  Learn(1, 1);
  struct Case {
    Order order;
    bool replaced;
  };
  const Case cases[] = {
      {{12, 4, 4}, true}, {{12, 4, 3}, false}, {{12, 4, 5}, true},  // over-delivered is done
      {{0, 4, 1}, true},  {{12, 0, 0}, true},  {{0, 0, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.order[0]) + ", " + std::to_string(c.order[1]) + ", " +
                 std::to_string(c.order[2]));
    random = std::make_shared<services::ScriptedRandom>();
    services::Random::SetCurrent(random);
    random->PushInts({0, 5});
    SetOrder(c.order);
    manager->SpecialOrder().CheckSpecialOrder();
    EXPECT_EQ(Live(), (c.replaced ? Order{1, 5, 0} : c.order));
  }
}

TEST_F(SpecialOrderRulesTest, OnlyTheOrderedFoodCounts) {
  SetOrder({12, 4, 3});
  EXPECT_FALSE(manager->SpecialOrder().AddSpecialOrderCount(5));
  EXPECT_FALSE(Saved().has_value());
  EXPECT_TRUE(manager->SpecialOrder().AddSpecialOrderCount(12));
  EXPECT_TRUE(manager->SpecialOrder().AddSpecialOrderCount(12));
  EXPECT_EQ(Live(), (Order{12, 4, 5})) << "not capped at the target";
  EXPECT_EQ(Saved(), Live());

  // An empty counter slot (food 0) is no delivery, even with no order.
  SetOrder({0, 0, 0});
  EXPECT_FALSE(manager->SpecialOrder().AddSpecialOrderCount(0));
  EXPECT_EQ(Live(), (Order{0, 0, 0}));
}

TEST_F(SpecialOrderRulesTest, TheRewardIsIncomeSecondsRaisedByOrderAbilities) {
  BuildKitchens({0});
  Learn(1, 1);
  const BigNumber base =
      manager->Offline().GetAverageGoldIncome() * 300.0f;  // the fixture's factor
  ASSERT_TRUE(base.IsPositive());
  struct Case {
    std::map<int, float> abilities;  // Entity_Ability index to percent
    double factor;
  };
  // Ability 8 raises the order reward; 5 raises the photo gold and does not count here.
  const Case cases[] = {{{}, 1.0}, {{{8, 5.0f}}, 1.05}, {{{8, 20.0f}, {5, 50.0f}}, 1.2}};
  for (const Case& c : cases) {
    manager->Derived().abilityValues = c.abilities;
    const BigNumber reward = manager->SpecialOrder().CalculateSpecialOrderReward();
    EXPECT_NEAR(AsDouble(reward), AsDouble(base) * c.factor, AsDouble(base) * 1e-6) << c.factor;
  }
}

TEST_F(SpecialOrderRulesTest, ADeliveredOrderIsPaidOnce) {
  BuildKitchens({0});
  Learn(1, 1);
  SetOrder({12, 4, 3});
  engine::LogCapture capture;
  manager->SpecialOrder().PaySpecialOrderReward();
  EXPECT_EQ(QuestCount(), 0) << "not delivered yet";
  EXPECT_TRUE(capture.Contains("is not delivered; nothing paid"));

  manager->SpecialOrder().AddSpecialOrderCount(12);
  const BigNumber gold = manager->Currency().GetGold();
  const BigNumber reward = manager->SpecialOrder().CalculateSpecialOrderReward();
  ASSERT_TRUE(reward.IsPositive());
  manager->SpecialOrder().PaySpecialOrderReward();
  manager->SpecialOrder()
      .PaySpecialOrderReward();  // the completion reported again before the redraw
  EXPECT_EQ(QuestCount(), 1);
  EXPECT_EQ(manager->Currency().GetGold(), gold + reward);
  EXPECT_TRUE(capture.Contains("is already paid"));

  // The next order is paid again, even one for the same food and target.
  random->PushInts({0, 4});
  manager->SpecialOrder().RefreshSpecialOrder();
  SetOrder({12, 4, 4});
  manager->SpecialOrder().PaySpecialOrderReward();
  EXPECT_EQ(QuestCount(), 2);
}

// The process ends after the payment, before the next draw, with the frame's flush done or not:
// the order is paid once either way.
TEST_F(SpecialOrderRulesTest, ARestartAfterThePaymentDoesNotPayTheOrderAgain) {
  for (const bool frameEnded : {true, false}) {
    SCOPED_TRACE(frameEnded ? "after the frame's flush" : "before it");
    manager.reset();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    manager = LoadedManager();
    NewStage();
    BuildKitchens({0});
    Learn(1, 1);
    SetOrder({12, 4, 4});
    manager->Store().Save(SavedValue::SpecialOrder);
    const BigNumber gold = manager->Currency().GetGold();
    const BigNumber reward = manager->SpecialOrder().CalculateSpecialOrderReward();
    ASSERT_TRUE(reward.IsPositive());

    manager->SpecialOrder().PaySpecialOrderReward();
    if (frameEnded) manager->FlushIfQueued();
    manager.reset();
    manager = LoadedManager();
    manager->SpecialOrder().PaySpecialOrderReward();

    EXPECT_EQ(manager->Currency().GetGold(), gold + reward);
    EXPECT_EQ(QuestCount(), 1);
  }
}

}  // namespace
}  // namespace game::testing
