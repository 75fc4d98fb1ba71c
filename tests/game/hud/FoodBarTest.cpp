// The ready-food bar on a started stage: dishes flying in from their kitchen, sales by a tap and
// by the overflow past eight (the bonus or the mole), and the slots after removals.
#include "game/hud/HudFoodBar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRoot.h"
#include "game/data/DataManager.h"
#include "game/data/InitConstants.h"
#include "game/data/records/FoodData.h"
#include "game/data/records/PurchaseData.h"
#include "game/hud/FoodIcon.h"
#include "game/hud/MoneyParticle.h"
#include "game/hud/StageHudPort.h"
#include "game/hud/UIButton.h"
#include "game/hud/UI_Stage.h"
#include "game/ports/Ports.h"
#include "game/shell/GameManager.h"
#include "game/shell/Layers.h"
#include "game/stage/WorkPlace.h"
#include "game/stage/motion/MoveTargetPos_Update.h"
#include "tests/game/hud/HudStageFixture.h"
#include "tests/support/Must.h"

namespace game::testing {
namespace {

class FoodBarTest : public HudStageTest {
 protected:
  void SetUp() override {
    HudStageTest::SetUp();
    bar_ = &hud_->foodBar();
    Counter().clear();
    bar_->SetFoodIcon();
    Data().Data().gold = BigNumber();
  }

  static DataManager& Data() { return DataManager::Instance(); }
  static FoodList& Counter() { return Data().Data().counterFoods; }
  static float Value(const BigNumber& amount) {
    return amount.Mantissa() * std::pow(10.0f, static_cast<float>(amount.Exponent()));
  }
  static float Gold() { return Value(Data().Currency().GetGold()); }

  // A dish on the counter, shown as the food rules show it.
  std::shared_ptr<FoodData> Cook(float price, WorkPlace* work = nullptr, int index = 1,
                                 bool critical = false) {
    auto food = std::make_shared<FoodData>();
    food->index = index;
    food->price = BigNumber(price, 0);
    food->isCritical = critical;
    Counter().push_back(food);
    bar_->AddFoodIcon(work, *food);
    return food;
  }
  static void Tap(engine::Node* icon) { Must(Must(icon).GetComponent<UIButton>()).onClick.Fire(); }
  void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

  std::vector<engine::Node*> Icons() const { return bar_->Icons(); }
  static std::shared_ptr<FoodData> FoodOf(engine::Node* icon) {
    return Must(Must(icon).GetComponent<FoodIcon>()).food.lock();
  }
  // Every icon stands for a food still on the counter, in the counter's order, at its slot.
  void ExpectBarMatchesCounter(const char* when) {
    const std::vector<engine::Node*> icons = Icons();
    ASSERT_EQ(icons.size(), std::min<std::size_t>(Counter().size(), 8)) << when;
    for (std::size_t k = 0; k < icons.size(); ++k) {
      EXPECT_EQ(FoodOf(icons[k]), Counter()[k]) << when << ": icon " << k;
      EXPECT_EQ(Must(icons[k]->GetComponent<MoveTargetPos_Update>()).GetTargetPos(),
                HudFoodBar::Slot(static_cast<int>(k)))
          << when << ": icon " << k;
    }
  }

  // Eight dishes of 100, 200 ... 800 gold: a full bar.
  void FillBar() {
    for (int k = 1; k <= 8; ++k) Cook(100.0f * static_cast<float>(k));
  }
  static float Factor() { return InitConstants::Instance().OfflineProductionFactor(); }
  static long SoldCount() { return Data().Data().questProgress[0][1].Get(); }
  void OwnMole() {
    auto mole = std::make_shared<PurchaseData>();
    mole->index = HudFoodBar::kMoleProduct;
    Data().Data().purchases.push_back(mole);
    bar_->CheckMoleSell();
  }
  static bool Shown(engine::Node* icon, int part) {
    engine::Node* child = Must(Must(icon).GetComponent<FoodIcon>()).Part(part);
    return child && child->activeSelf();
  }

  HudFoodBar* bar_ = nullptr;
};

TEST_F(FoodBarTest, ATapSellsThatDishAndTheRestSlideLeft) {
  Cook(100.0f);
  Cook(200.0f);
  Cook(300.0f);
  ExpectBarMatchesCounter("three dishes");

  Tap(Icons()[1]);
  EXPECT_FLOAT_EQ(Gold(), 200.0f);
  ASSERT_EQ(Counter().size(), 2u);
  ExpectBarMatchesCounter("after the middle one is sold");
  // The quest and the mission of sold foods count it.
  EXPECT_EQ(Data().Data().questProgress[0][1].Get(), 1);

  // The last icon slides to its new slot; the HUD coming back snaps it there at once.
  engine::Node* last = Icons()[1];
  EXPECT_EQ(last->transform().localPosition(), HudFoodBar::Slot(2));
  Frames(1);
  EXPECT_LT(last->transform().localPosition().x, HudFoodBar::Slot(2).x);
  EXPECT_GT(last->transform().localPosition().x, HudFoodBar::Slot(1).x);
  bar_->SnapIconsToSlots();
  EXPECT_EQ(last->transform().localPosition(), HudFoodBar::Slot(1));
}

TEST_F(FoodBarTest, PastEightTheOldestDishSellsAfterASecondWithTheBonus) {
  FillBar();
  Seconds(2.0f);
  EXPECT_FLOAT_EQ(Gold(), 0.0f) << "eight dishes wait";
  EXPECT_EQ(bar_->foodIconIndex(), -1);

  Cook(900.0f);
  ASSERT_EQ(Icons().size(), 9u);
  engine::Node* oldest = Icons()[0];
  EXPECT_EQ(bar_->foodIconIndex(), 0);
  EXPECT_TRUE(Shown(oldest, FoodIcon::kBonusTag));
  const float bonus = 100.0f * Factor();
  EXPECT_FLOAT_EQ(Value(Must(FoodOf(oldest).get()).price), bonus);

  // The dish waiting for its sale takes no tap.
  Tap(oldest);
  EXPECT_EQ(Counter().size(), 9u);
  EXPECT_FLOAT_EQ(Gold(), 0.0f);

  Seconds(0.9f);
  EXPECT_EQ(Counter().size(), 9u) << "sold only after its second";
  Seconds(0.2f);
  EXPECT_NEAR(Gold(), bonus, 0.01f);
  EXPECT_EQ(bar_->foodIconIndex(), -1);
  EXPECT_FALSE(Must(oldest).activeSelf()) << "back in the pool";
  ExpectBarMatchesCounter("after the overflow sale");
  EXPECT_TRUE(Must(bar_->foodCollectEffect()).activeSelf());
  EXPECT_EQ(SoldCount(), 0) << "the bonus way counts no sale";
}

TEST_F(FoodBarTest, TheMoleCarriesTheSurplusAwayAndCountsTheSale) {
  OwnMole();
  ASSERT_TRUE(bar_->moleSellOn());
  FillBar();
  Cook(900.0f);
  engine::Node* oldest = Icons()[0];
  ASSERT_EQ(bar_->molePool().InUseCount(), 1u);
  for (int part : {FoodIcon::kFood, FoodIcon::kFrame, FoodIcon::kPrice})
    EXPECT_FALSE(Shown(oldest, part)) << "the mole covers the dish " << part;
  EXPECT_FALSE(Shown(oldest, FoodIcon::kBonusTag));

  Seconds(1.1f);
  EXPECT_FLOAT_EQ(Gold(), 100.0f) << "its own price, no bonus";
  EXPECT_EQ(SoldCount(), 1);
  EXPECT_EQ(bar_->molePool().InUseCount(), 0u);
  ExpectBarMatchesCounter("after the mole");

  // The icon comes back from the pool as a plain dish, without the mole.
  Cook(950.0f);
  Seconds(1.1f);
  for (engine::Node* icon : Icons())
    for (int part : {FoodIcon::kFood, FoodIcon::kFrame, FoodIcon::kPrice})
      EXPECT_TRUE(Shown(icon, part));
}

TEST_F(FoodBarTest, TwoSurplusDishesInOneSecondSellTheTwoOldest) {
  FillBar();
  Cook(900.0f);
  Seconds(0.5f);
  Cook(1000.0f);
  EXPECT_EQ(bar_->foodIconIndex(), 1);
  Tap(Icons()[1]);
  EXPECT_EQ(Counter().size(), 10u) << "both waiting dishes ignore taps";

  Seconds(0.6f);
  EXPECT_NEAR(Gold(), 100.0f * Factor(), 0.01f);
  Seconds(0.5f);
  EXPECT_NEAR(Gold(), 300.0f * Factor(), 0.01f);
  EXPECT_EQ(bar_->foodIconIndex(), -1);
  ExpectBarMatchesCounter("after both sales");
  EXPECT_FLOAT_EQ(Value(Must(FoodOf(Icons()[0]).get()).price), 300.0f);
}

// A food is paid once however its sales meet: a tap in the frame the overflow sells, a food taken
// off the counter some other way while its sale waits, the counter trimmed and the bar rebuilt
// (back from the background) while a sale waits.
TEST_F(FoodBarTest, EachFoodIsPaidOnceAndNoIconOutlivesItsFood) {
  struct Case {
    const char* name;
    std::function<void()> meanwhile;
    float gold;  // in units of the first dish's bonus price, then plain gold
    float plain;
    std::size_t foodsLeft;
  };
  const std::vector<Case> cases = {
      {"a tap on the next dish in the frame the sale runs", [this] { Tap(Icons()[1]); }, 1.0f,
       200.0f, 7},
      {"the waiting food collected by another rule", [] { Data().Food().CollectFood(0); }, 1.0f,
       0.0f, 8},
      {"the counter trimmed and the bar rebuilt",
       [this] {
         Data().Food().SortFood();
         bar_->SetFoodIcon();
       },
       0.0f, 0.0f, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Counter().clear();
    bar_->SetFoodIcon();
    Data().Data().gold = BigNumber();
    FillBar();
    Cook(900.0f);
    Seconds(1.0f - 1.0f / 60.0f);
    ASSERT_EQ(Counter().size(), 9u);
    c.meanwhile();
    Frames(2);
    EXPECT_NEAR(Gold(), c.gold * 100.0f * Factor() + c.plain, 0.01f);
    EXPECT_EQ(Counter().size(), c.foodsLeft);
    EXPECT_EQ(bar_->foodIconIndex(), -1);
    ExpectBarMatchesCounter(c.name);
    // Nothing is left to sell later.
    const float gold = Gold();
    Seconds(2.0f);
    EXPECT_FLOAT_EQ(Gold(), gold);
  }
  // A sale called off keeps no bonus on the food.
  EXPECT_FLOAT_EQ(Value(Counter()[0]->price), 100.0f);
}

TEST_F(FoodBarTest, ADishPopsFromItsKitchenAndLandsOnItsIconEvenAfterItSlid) {
  WorkPlace* kitchen = stage_->GetWork(0);
  ASSERT_NE(kitchen, nullptr) << "the new town has its first kitchen";
  Cook(100.0f);
  Cook(200.0f);
  engine::Node* icon = nullptr;
  {
    Cook(300.0f, kitchen, 1, true);
    icon = Icons()[2];
  }
  EXPECT_EQ(icon->transform().localScale(), engine::Vec3{0.0f}) << "not there until it lands";
  Seconds(0.45f);
  EXPECT_EQ(bar_->foodFlyPool().InUseCount(), 0u) << "half a second at the kitchen first";
  Seconds(0.1f);
  ASSERT_EQ(bar_->foodFlyPool().InUseCount(), 1u);
  EXPECT_FALSE(Shown(icon, FoodIcon::kCriticalMark)) << "the bonus mark waits for the landing";

  Tap(Icons()[0]);  // its icon slides a slot left while the dish is in the air
  Seconds(0.6f);
  EXPECT_EQ(bar_->foodFlyPool().InUseCount(), 1u) << "still flying";
  Seconds(0.3f);
  EXPECT_EQ(bar_->foodFlyPool().InUseCount(), 0u);
  EXPECT_EQ(icon->transform().localScale(), engine::Vec3{1.0f});
  EXPECT_TRUE(Shown(icon, FoodIcon::kCriticalMark));
  EXPECT_EQ(Must(icon->GetComponent<MoveTargetPos_Update>()).GetTargetPos(), HudFoodBar::Slot(1));
  ExpectBarMatchesCounter("after the landing");
}

TEST_F(FoodBarTest, ARebuildShowsEightAndSellsOnlyWhatLiesPastThem) {
  for (int k = 1; k <= 11; ++k) {
    auto food = std::make_shared<FoodData>();
    food->index = 1;
    food->price = BigNumber(static_cast<float>(k), 2);
    Counter().push_back(food);
  }
  // A food without a sheet row gets no icon.
  auto unknown = std::make_shared<FoodData>();
  unknown->index = 9999;
  bar_->AddFoodIcon(nullptr, *unknown);
  EXPECT_TRUE(Icons().empty());

  bar_->SetFoodIcon();
  EXPECT_EQ(Icons().size(), 8u);
  EXPECT_EQ(bar_->foodIconIndex(), 2) << "three past eight";
  Seconds(1.1f);
  EXPECT_EQ(Counter().size(), 8u);
  EXPECT_EQ(Icons().size(), 5u) << "the three oldest sold; the rest of the counter is not shown";
  EXPECT_EQ(bar_->foodIconIndex(), -1);
}

TEST_F(FoodBarTest, AFingerOnADishSellsItAndItsCoinsFlyFromThere) {
  Cook(100.0f);
  Cook(200.0f);
  engine::Input& input = engine::Input::Instance();
  engine::InputInjector inject(input);
  auto& canvas = Must(Must(GameManager::Instance().GetRootUI()).GetComponent<engine::UiRoot>());
  canvas.Layout();
  // The price under the dish takes the tap too.
  engine::Vec2 corners[4];
  Must(
      engine::Widget::Find(Must(Must(Icons()[1]->GetComponent<FoodIcon>()).Part(FoodIcon::kPrice))))
      .PixelCorners(corners);
  const engine::Vec2 price = (corners[0] + corners[2]) * 0.5f;
  inject.TouchDown(0, price.x, price.y);
  input.BeginFrame();
  Frames(1);
  inject.TouchUp(0);
  input.BeginFrame();
  Frames(1);
  input.Clear();

  EXPECT_FLOAT_EQ(Gold(), 200.0f);
  ExpectBarMatchesCounter("after the tap");
  MoneyParticle* coins = hud_->moneyParticle(UI_Stage::kGold);
  ASSERT_NE(coins, nullptr) << "the sale's gold flies to its label";
  EXPECT_EQ(coins->lastBurst(), 12);
}

// The director rebuilds the bar when the scene is made, before the HUD is there: the bar makes its
// own from the counter once the town is ready.
class FoodBarStartTest : public StageTest {};

TEST_F(FoodBarStartTest, TheSavedDishesAreOnTheBarWhenTheTownIsReady) {
  engine::Node& canvas = engine::Node::Create("UIRoot");
  canvas.SetLayer(Layers::kGui);
  canvas.AddComponent<engine::UiRoot>();
  Ports::SetHud(std::make_shared<StageHudPort>());
  Spawn& stage = MakeStage();
  FoodList& counter = DataManager::Instance().Data().counterFoods;
  counter.clear();
  for (int k = 0; k < 3; ++k) {
    auto food = std::make_shared<FoodData>();
    food->index = 1;
    food->price = BigNumber(1.0f, 2);
    counter.push_back(food);
  }
  UI_Stage& hud = engine::Node::Create("UI_Stage").AddComponent<UI_Stage>();
  StartStage(stage);
  Frames(2);
  EXPECT_EQ(hud.foodBar().Icons().size(), 3u);
}

}  // namespace
}  // namespace game::testing
