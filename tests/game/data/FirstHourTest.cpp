// A new player's first hour on the game's own data, played through the player-data rules with the
// stage's and the HUD's part done by hand, and the same record found again after a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Localization.h"
#include "game/data/DataManager.h"
#include "game/shell/CommonPopupManager.h"
#include "game/shell/UIManager.h"
#include "game/stage/CatUnit.h"
#include "game/stage/WorkPlace.h"
#include "tests/game/data/PlayerDataFixture.h"
#include "tests/support/StandInStage.h"

namespace game::testing {
namespace {

using nlohmann::json;
using services::DateTime;

const std::string kGameSheets = std::string(CATTOWN_ASSETS) + "/sheets";
constexpr double kFrameSeconds = 0.02;  // the world's fixed step
constexpr double kStepSeconds = 6;      // one kitchen cycle of the game's data

// Rows of the game's data that the hour goes through.
constexpr int kKitchen = 0;
constexpr int kGachaBox = 3;  // the equipment box
constexpr int kBoluJar = 5;
constexpr int kLastBuilt = 7;  // this hour's town: the kitchen to the juice press
constexpr int kFirstBoxItem = 106;
constexpr int kFirstFriendsSet = 1;  // the book set of the first three breeds
constexpr int kCoinsForGems = 28;
constexpr int kGoldHourForGems = 20;
constexpr int kFurnitureOffer = 31;  // sells slot 0 of the day's offer; 32 and 33 the others
constexpr int kGemsForAd = 12;

constexpr int kBoostSeconds = 300;  // what one speed-boost ad grants
constexpr int kCookingWork = 1;     // workplace types
constexpr int kIngredientWork = 2;
constexpr int kRestWork = 3;

double Value(const BigNumber& n) {
  return static_cast<double>(n.Mantissa()) * std::pow(10.0, n.Exponent());
}

// The first place where the played value and the reloaded one differ, with both sides; empty
// when they are equal.
std::string FirstDifference(const json& played, const json& reloaded) {
  const json patch = json::diff(played, reloaded);
  if (patch.empty()) return {};
  const std::string path = patch.front()["path"].get<std::string>();
  const json::json_pointer at(path);
  std::ostringstream out;
  out << (path.empty() ? "(whole value)" : path) << ": "
      << (played.contains(at) ? played.at(at).dump() : "(absent)") << " played, "
      << (reloaded.contains(at) ? reloaded.at(at).dump() : "(absent)") << " reloaded";
  return out.str();
}

// The HUD: energy pickups wait for the player's tap; toasts are counted.
class TapHud : public NullStageHud {
 public:
  void ShowEnergyIcon(const engine::Vec3& /*at*/, std::function<void()> collect) override {
    pickups.push_back(std::move(collect));
  }
  void ShowMsg(const std::string& /*text*/, int /*effect*/, int /*height*/) override { ++toasts; }
  void TapPickups() {
    for (auto& pickup : std::exchange(pickups, {})) pickup();
  }

  std::vector<std::function<void()>> pickups;
  int toasts = 0;
};

// A rewarded ad that is always watched to its end.
class WatchedAds : public NullOnlineServices {
 public:
  void ShowRewardedAds(std::function<void()> reward, std::function<void()> /*cancel*/,
                       const std::string& /*message*/, const std::string& /*amount*/) override {
    ++shown;
    reward();
  }
  int shown = 0;
};

// What a player owns that a reward can add to, for before-and-after comparisons.
struct Wallet {
  double gold = 0;
  double energy = 0;
  int gems = 0;
  int coins = 0;
  std::array<int, 3> goldBoxes{};
  std::array<int, 3> energyBoxes{};
  std::size_t fish = 0;
  int equipPieces = 0;  // including the pieces spent on levels
};

class FirstHourTest : public PlayerDataTest {
 protected:
  void SetUp() override {
    PlayerDataTest::SetUp();
    // The game's own data instead of the fixture sheets.
    ResetShared();
    ASSERT_EQ(AssetManager::Instance().LoadAll(kGameSheets), std::vector<std::string>{});
    engine::Localization::Instance().LoadFolder(std::string(CATTOWN_ASSETS) + "/lang");
    UIManager::ResetInstance();
    engine::Application::SetDataFolder(dir_);
    Ports::SetHud(hud_);
    Ports::SetOnline(ads_);
    // An hour before midnight, so the hour ends in a new day.
    clock_->Set(DateTime(2024, 3, 1, 23, 0));
    world_ = std::make_unique<engine::World>();
    stage_ = &StandInStage::Install();
  }
  void TearDown() override {
    DataManager::ResetInstance();
    world_.reset();
    UIManager::ResetInstance();
    engine::Localization::ResetInstance();
    PlayerDataTest::TearDown();
  }

  static DataManager& Game() { return DataManager::Instance(); }
  static GameData& Data() { return Game().Data(); }
  static const InitConstants& Init() { return InitConstants::Instance(); }
  static CommonPopupManager& Popup() { return CommonPopupManager::Instance(); }
  template <typename Sheet> static const typename Sheet::Param& Row(int index) {
    const auto* row = AssetManager::Instance().Find<Sheet>(index);
    if (!row) {
      throw std::runtime_error(std::string(Sheet::Schema().name) + " has no row " +
                               std::to_string(index));
    }
    return *row;
  }

  static Wallet Count() {
    Wallet w;
    w.gold = Value(Game().Currency().GetGold());
    w.energy = Value(Game().Currency().GetEnergy());
    w.gems = Game().Currency().GetGem();
    w.coins = Game().Currency().GetCoin();
    for (std::size_t i = 0; i < 3; ++i) {
      w.goldBoxes[i] = Data().goldBoxes[i];
      w.energyBoxes[i] = Data().energyBoxes[i];
    }
    w.fish = Data().fishes.size();
    for (const auto& equip : Data().equips) {
      w.equipPieces += equip->pieces;
      for (int level = 0; level < equip->level; ++level) {
        w.equipPieces += UnitRules::GetEquipUpgradeNeed(level);
      }
    }
    return w;
  }

  // ---- the stage's part ----

  // The run-time workplace of saved record `position`, with the stage's delivery target: a
  // kitchen cooks its own material, every ingredient goes to the one kitchen of this town.
  WorkPlace& Place(std::size_t position) {
    WorkPlace* work = stage_->LoadWork(static_cast<int>(position), true);
    if (!work) throw std::runtime_error("the stage could not place a workplace");
    work->data->materialIndex =
        work->asset->type == kCookingWork ? work->data->workIndex.Get() : kKitchen;
    return *work;
  }

  // Hires a cat for the workplace as the stage does: the first three breeds are fixed.
  CatUnit& Hire(WorkPlace& work) {
    static constexpr int kFirstBreeds[] = {23, 26, 14};
    const std::size_t cats = stage_->GetUnits().size();
    const int drawn = Game().Unit().GetRandomCatType(-1);  // drawn in every case, as the stage does
    const int breed = cats < 3 ? kFirstBreeds[cats] : drawn;
    work.data->lastTime = clock_->Now();
    Game().Store().QueueSave(SavedValue::Works);
    auto cat = std::make_unique<CatUnit>();
    cat->data = Game().Unit().AddUnitData(breed, work.data->id, cats == 0);
    cat->asset = AssetManager::Instance().Find<Entity_CatType>(breed);
    cat->heartLevel = Game().Unit().GetUnitHeartLevel(*cat->data).level;
    cat->work = &work;
    work.unit = cat.get();
    Game().Unit().CalculateUnitSkill(*cat);
    stage_->GetUnits().push_back(std::move(cat));
    return *stage_->GetUnits().back();
  }

  // The build offer of the HUD: the workplace after the highest one, paid with gold.
  WorkPlace& BuildNext() {
    const Entity_Work::Param& row = Row<Entity_Work>(Game().Derived().highestWorkIndex + 1);
    const WorkBuildCost price = Game().Work().GetWorkBuildCost(row);
    const BigNumber gold = Game().Currency().GetGold();
    const std::size_t recipes = Data().recipes.size();
    EXPECT_TRUE(Game().Currency().AddGold(price.cost * -1.0f)) << "building " << row.index.Get();
    EXPECT_EQ(Game().Currency().GetGold(), gold + price.cost * -1.0f)
        << "building " << row.index.Get();

    const std::size_t position = Data().works.size();
    Game().Work().AddWorkData(row, price.startLevel, GridCell{static_cast<int>(position), 0});
    Game().Work().CheckHighestWorkIndex();
    EXPECT_EQ(Game().Derived().highestWorkIndex, row.index.Get());
    // A kitchen or an ingredient workplace teaches its first food.
    const bool teaches = row.type == kCookingWork || row.type == kIngredientWork;
    EXPECT_EQ(Data().recipes.size(), recipes + (teaches ? 1 : 0)) << "building " << row.index.Get();
    WorkPlace& work = Place(position);
    if (row.needUnit == 1) Hire(work);
    return work;
  }

  // One workplace's cycle as the stage's per-second timer sees it, with the actions that follow
  // at once: the cat's cooking, and the rest energy shown and tapped.
  void RunCycle(WorkPlace& work) {
    if (!Game().WorkTimer().UpdateWorkTime(work)) return;
    if (work.onComplete) std::exchange(work.onComplete, {})();
    if (work.asset->type == kRestWork && Game().WorkTimer().IsRestWorkWaiting(work)) {
      const double energy = Value(Game().Currency().GetEnergy());
      const double batches = Value(Game().WorkTimer().GetRestEnergy(work));
      Game().WorkTimer().RemoveRestWork(work);
      Game().WorkTimer().AddEnergyByRest(work, engine::Vec3(0.0f));
      hud_->TapPickups();
      EXPECT_NEAR(Value(Game().Currency().GetEnergy()), energy + batches,
                  (energy + batches) * 1e-5);
      EXPECT_EQ(work.data->count, 0);
    }
  }

  // Taps every food on the counter; the tap counts quest 0 and mission 0.
  void CollectCounter() {
    while (!Data().counterFoods.empty()) {
      const FoodData food = *Data().counterFoods.front();
      const BigNumber gold = Game().Currency().GetGold();
      ASSERT_EQ(Game().Food().CollectFood(0), food.index);
      EXPECT_EQ(Game().Currency().GetGold(), gold + food.price);
      EXPECT_TRUE(food.price.IsPositive()) << "food " << food.index;
      Game().Quest().AddQuestValue(QuestType::CollectFood);
      Game().Quest().AddMissionValue(MissionType::CollectFood);
      ++cooked_[static_cast<std::size_t>(Row<Entity_Food>(food.index).type.Get())];
    }
  }

  // The game clock's step: due ticks are counted and, on a new calendar date, the day's reset
  // runs: the daily stock of the workplaces, then the data side of the new day.
  void RunGameClock() {
    const DateTime now = clock_->Now();
    const int tick = Init().TickSeconds();
    if (now > Data().nextTickTime) {
      const auto n = static_cast<int>((now - Data().nextTickTime).TotalSeconds()) / tick + 1;
      Game().SetNextTimerTime(Data().nextTickTime.AddSeconds(static_cast<double>(n) * tick));
      Game().SetTimeTick(Data().tickCount + std::min(n, Game().Derived().maxOfflineMinutes));
    }
    if (!DailyRules::IsNewDay(Game().GetClockTime(), now)) return;
    Game().StampClockTime();
    for (const auto& work : stage_->GetWorkAll()) {
      if (work->asset->dailyCount > 0) work->data->count = work->asset->dailyCount;
    }
    Game().Daily().StartNewDay();
    ++newDays_;
  }

  // Moves the clock on one step and plays it: clock, cycles, the counter, one frame.
  void Step(double seconds = kStepSeconds) {
    clock_->Advance(seconds);
    RunGameClock();
    for (const auto& work : stage_->GetWorkAll()) RunCycle(*work);
    CollectCounter();
    world_->Step(kFrameSeconds);
    ExpectNothingNegative();
  }
  void Play(double seconds, double step = kStepSeconds) {
    for (double t = 0; t < seconds; t += step) Step(step);
  }

  void ExpectNothingNegative() {
    if (reportedNegative_) return;
    const bool ok = !Game().Currency().GetGold().IsNegative() &&
                    !Game().Currency().GetEnergy().IsNegative() &&
                    Game().Currency().GetGem() >= 0 && Game().Currency().GetCoin() >= 0;
    EXPECT_TRUE(ok) << "a balance went below zero at " << clock_->Now().Hour() << ":"
                    << clock_->Now().Minute() << ": gold " << Game().Currency().GetGold()
                    << ", energy " << Game().Currency().GetEnergy() << ", gems "
                    << Game().Currency().GetGem() << ", coins " << Game().Currency().GetCoin();
    reportedNegative_ = !ok;
  }

  // Buys the article in game: the question popup, answered YES.
  void BuyInGame(int shopIndex) {
    const int toasts = hud_->toasts;
    Game().Shop().Purchase(Row<Entity_Shop>(shopIndex), [] {});
    ASSERT_EQ(Popup().CurrentKind(), PopupType::Question) << "article " << shopIndex;
    Popup().Click_YES();
    EXPECT_EQ(hud_->toasts, toasts + 1) << "article " << shopIndex << " was not bought";
  }

  // What granting these prizes must have changed since `before`: amounts exactly, incomes
  // and draws by rising.
  void ExpectPaid(const Wallet& before, const std::vector<std::pair<int, int>>& prizes,
                  const std::string& what) {
    Wallet expected = before;
    bool goldRises = false, energyRises = false, piecesRise = false;
    for (const auto& [type, value] : prizes) {
      switch (type) {
        case 1:
          expected.gold += value;
          break;
        case 2:
          expected.energy += value;
          break;
        case 3:
          expected.gems = std::min(expected.gems + value, 99999);
          break;
        case 4:
          expected.coins = std::min(expected.coins + value, 99999);
          break;
        case 5:
          piecesRise = true;
          break;
        case 7:
          ++expected.fish;
          break;
        case 101:
          goldRises = true;
          break;
        case 102:
          energyRises = true;
          break;
        default:
          if (type >= 1101 && type <= 1103) {
            expected.goldBoxes[static_cast<std::size_t>(type - 1101)] += value;
          } else if (type >= 1201 && type <= 1203) {
            expected.energyBoxes[static_cast<std::size_t>(type - 1201)] += value;
          } else {
            ADD_FAILURE() << what << ": prize type " << type << " is not expected in this hour";
          }
      }
    }
    const Wallet after = Count();
    EXPECT_EQ(after.gems, expected.gems) << what;
    EXPECT_EQ(after.coins, expected.coins) << what;
    EXPECT_EQ(after.goldBoxes, expected.goldBoxes) << what;
    EXPECT_EQ(after.energyBoxes, expected.energyBoxes) << what;
    EXPECT_EQ(after.fish, expected.fish) << what;
    if (goldRises) {
      EXPECT_GT(after.gold, expected.gold) << what;
    } else {
      EXPECT_NEAR(after.gold, expected.gold, std::abs(expected.gold) * 1e-5) << what;
    }
    if (energyRises) {
      EXPECT_GT(after.energy, expected.energy) << what;
    } else {
      EXPECT_NEAR(after.energy, expected.energy, std::abs(expected.energy) * 1e-5) << what;
    }
    if (piecesRise) {
      EXPECT_GT(after.equipPieces, expected.equipPieces) << what;
    } else {
      EXPECT_EQ(after.equipPieces, expected.equipPieces) << what;
    }
  }

  // The phases of the hour, in the order played; each leaves the town to the next.
  void FirstStart();
  void GrowTheTown();
  void OpenTheEventPass();
  void DrawAndUpgradeEquipment();
  void BoostTheKitchens();
  void EmptyTheJarAndTakeAPhoto();
  void RaiseLevels();
  void BuyInTheShop();
  void TakeTheAdGemsByMail();
  void ClaimTheDay();
  void PassMidnight();
  void ExpectNoWarnings(const engine::LogCapture& log);
  void RestartAndFindTheSameRecord();

  std::shared_ptr<TapHud> hud_ = std::make_shared<TapHud>();
  std::shared_ptr<WatchedAds> ads_ = std::make_shared<WatchedAds>();
  std::unique_ptr<engine::World> world_;
  StandInStage* stage_ = nullptr;  // the stage without its scene objects
  WorkPlace* kitchen_ = nullptr;
  WorkPlace* box_ = nullptr;
  int boxesToday_ = 0;           // the box's count before the day's first ad box
  std::array<int, 3> cooked_{};  // foods collected, by category
  int newDays_ = 0;
  bool reportedNegative_ = false;
};

void FirstHourTest::FirstStart() {
  Game().LoadGameData();
  ASSERT_TRUE(Game().IsLoaded());
  ASSERT_EQ(Data().works.size(), 1u);
  EXPECT_EQ(Data().works[0]->workIndex, kKitchen);
  EXPECT_EQ(Data().works[0]->level, 1);
  EXPECT_EQ(Game().Currency().GetGold(), BigNumber(static_cast<float>(Init().StartGold()), 0));
  EXPECT_EQ(Game().Currency().GetEnergy(), BigNumber(static_cast<float>(Init().StartEnergy()), 0));
  EXPECT_EQ(Game().Currency().GetGem(), Init().StartGem());
  EXPECT_EQ(Game().Currency().GetCoin(), Init().StartCoin());
  ASSERT_EQ(Data().recipes.size(), 1u);

  // The stage's set-up: the built workplaces, the abilities, and the first cat.
  Game().Work().CheckHighestWorkIndex();
  kitchen_ = &Place(0);
  Game().Production().UpdateAbilityAll();
  EXPECT_GT(Game().Derived().maxOfflineMinutes, 0);
  Hire(*kitchen_);
  ASSERT_EQ(Data().units.size(), 1u);
  EXPECT_EQ(Data().units[0]->catType, 23);

  // The start gold cannot pay a level of the kitchen: refused, with the shortage message.
  ASSERT_LT(Game().Currency().GetGold(), Game().Work().GetWorkUpgradeCost(*kitchen_->asset, 1));
  EXPECT_FALSE(Game().Work().UpgradeWork(*kitchen_, true));
  EXPECT_EQ(kitchen_->data->level, 1);
  EXPECT_EQ(Game().Currency().GetGold(), BigNumber(static_cast<float>(Init().StartGold()), 0));
  EXPECT_EQ(Popup().CurrentKind(), PopupType::Message);

  // The start energy pays the first level of the first recipe, and no more.
  const Entity_Food::Param& onigiri = Row<Entity_Food>(Data().recipes[0]->index);
  const BigNumber energy = Game().Currency().GetEnergy();
  const BigNumber price = FoodRules::GetRecipeCost(onigiri, 1);
  EXPECT_EQ(Game().Food().AddRecipeData(onigiri), 2);
  EXPECT_EQ(Game().Currency().GetEnergy(), energy + price * -1.0f);
  EXPECT_EQ(Game().Food().AddRecipeData(onigiri), 0);
  EXPECT_EQ(Game().Food().GetRecipe(onigiri.index)->level, 2);
  EXPECT_EQ(Game().Currency().GetEnergy(), energy + price * -1.0f);
}

void FirstHourTest::GrowTheTown() {
  const DateTime until = clock_->Now().AddSeconds(1800);
  while (Game().Derived().highestWorkIndex < kLastBuilt && clock_->Now() < until) {
    Step();
    const Entity_Work::Param& next = Row<Entity_Work>(Game().Derived().highestWorkIndex + 1);
    if (Game().Currency().GetGold() >= Game().Work().GetWorkBuildCost(next).cost) BuildNext();
  }
  ASSERT_EQ(Game().Derived().highestWorkIndex, kLastBuilt)
      << "the town did not grow in half an hour";
  EXPECT_EQ(Data().works.size(), static_cast<std::size_t>(kLastBuilt + 1));
  box_ = stage_->GetWork(kGachaBox);
  ASSERT_NE(box_, nullptr);
  // A cat at each kitchen and ingredient workplace; the first three breeds fill a book set.
  ASSERT_EQ(Data().units.size(), 4u);
  EXPECT_EQ(Data().units[1]->catType, 26);
  EXPECT_EQ(Data().units[2]->catType, 14);
  EXPECT_EQ(Data().collection.at(kFirstFriendsSet), std::vector<services::MaskedBool>(3, true));
  EXPECT_GT(Game().Derived().abilityValues[Row<Entity_Collection>(kFirstFriendsSet).ability], 0.0f);
}

void FirstHourTest::OpenTheEventPass() {
  // Three cats open it; its first step is due at once, the next one a day later.
  EXPECT_TRUE(Game().EventPass().IsEnableMainEvent());
  EXPECT_TRUE(Game().EventPass().GetEventPassData().isActive);
  const auto& steps = AssetManager::Instance().Get<Entity_EventBeginner>().list;
  Wallet before = Count();
  EXPECT_TRUE(Game().EventPass().ClaimEventStepReward(0));
  ExpectPaid(before, {{steps[0].rewardType, steps[0].rewardValue}}, "event pass step 0");
  before = Count();
  EXPECT_FALSE(Game().EventPass().ClaimEventStepReward(0)) << "claimed twice";
  EXPECT_FALSE(Game().EventPass().ClaimEventStepReward(1)) << "claimed before its day";
  ExpectPaid(before, {}, "refused event pass claims");
}

void FirstHourTest::DrawAndUpgradeEquipment() {
  // The free first box: the same hat every draw, enough pieces for its first level.
  const EquipDraws firstBox =
      Game().Unit().AddNewRndEquip(Init().EquipRewardDraws(), kFirstBoxItem);
  ASSERT_EQ(firstBox.after.size(), static_cast<std::size_t>(Init().EquipRewardDraws()));
  EquipData& hat = *firstBox.after[0];
  EXPECT_EQ(hat.index, kFirstBoxItem);
  EXPECT_EQ(hat.pieces, Init().EquipRewardDraws() * Init().FixedEquipPieces());
  box_->data->lastTime = clock_->Now().AddSeconds(-box_->asset->completeTime);
  Game().Store().QueueSave(SavedValue::Works);
  const int pieces = hat.pieces;
  ASSERT_TRUE(Game().Unit().UpgradeEquip(hat));
  EXPECT_EQ(hat.level, 1);
  EXPECT_EQ(hat.pieces, pieces - UnitRules::GetEquipUpgradeNeed(0));
  EXPECT_FALSE(Game().Unit().UpgradeEquip(hat)) << "upgraded without the pieces";
  EXPECT_EQ(hat.level, 1);

  // A minute later, an ad box: one of the day's boxes is used and its cooldown starts.
  Play(60);
  const Wallet before = Count();
  boxesToday_ = box_->data->count;
  ASSERT_GT(boxesToday_, 0);
  EquipDraws adBox;
  Ports::Online().ShowRewardedAds(
      [&] {
        adBox = Game().Unit().AddNewRndEquip(Init().EquipRewardDraws(), 0);
        box_->data->count = 1 - boxesToday_;
        box_->data->lastTime = clock_->Now();
        Game().Store().QueueSave(SavedValue::Works);
      },
      {}, "", "");
  ASSERT_EQ(adBox.pieces.size(), static_cast<std::size_t>(Init().EquipRewardDraws()));
  int drawn = 0;
  for (int count : adBox.pieces) {
    EXPECT_GE(count, Init().EquipPiecesMin());
    EXPECT_LT(count, Init().EquipPiecesMax());
    drawn += count;
  }
  EXPECT_EQ(Count().equipPieces, before.equipPieces + drawn);
  EXPECT_EQ(Game().Quest().GetMissionProgress(MissionType::DrawEquipment)[1], 2);
}

void FirstHourTest::BoostTheKitchens() {
  Ports::Online().ShowRewardedAds([] { Game().WorkTimer().SetDoubleSpeedTime(kBoostSeconds); }, {},
                                  "", "");
  EXPECT_EQ(Game().WorkTimer().GetDoubleSpeedRemainSeconds(), kBoostSeconds);
  // Played in half steps, so that every shortened cycle is seen.
  const int rice = cooked_[0];
  Play(60, kStepSeconds / 2);
  EXPECT_EQ(cooked_[0] - rice, 2 * 60 / static_cast<int>(kitchen_->asset->completeTime));
  Play(kBoostSeconds);
  EXPECT_LT(Game().WorkTimer().GetDoubleSpeedRemainSeconds(), 0);
}

void FirstHourTest::EmptyTheJarAndTakeAPhoto() {
  WorkPlace& jar = *stage_->GetWork(kBoluJar);
  // The jar is built empty and fills over one cycle.
  DateTime built = clock_->Now();
  for (const auto& work : Data().works) {
    if (work && work->workIndex == kBoluJar) built = work->lastTime;
  }
  Play(std::max(0.0,
                Row<Entity_Work>(kBoluJar).completeTime - (clock_->Now() - built).TotalSeconds()) +
       kStepSeconds);
  ASSERT_EQ(jar.data->count, 1) << "the jar did not fill over its cycle";
  Wallet before = Count();
  const BigNumber bolu = Game().Offline().CheckBoluIncome().amount;
  EXPECT_TRUE(bolu.IsPositive());
  Game().Offline().GetBoluIncome();
  EXPECT_NEAR(Count().gold, before.gold + Value(bolu), (before.gold + Value(bolu)) * 1e-5);
  EXPECT_EQ(jar.data->count, 0);

  before = Count();
  const BigNumber photo = Game().Offline().GetScreenShotGold();
  EXPECT_TRUE(photo.IsPositive());
  Game().Offline().PayScreenShotGold();
  EXPECT_NEAR(Count().gold, before.gold + Value(photo), (before.gold + Value(photo)) * 1e-5);
}

void FirstHourTest::RaiseLevels() {
  // For twenty minutes: the kitchen whenever the gold allows, its first recipe whenever the
  // rest energy does.
  WorkPlace& kitchen = *kitchen_;
  const Entity_Food::Param& onigiri = Row<Entity_Food>(Data().recipes[0]->index);
  RecipeData& recipe = *Game().Food().GetRecipe(onigiri.index);
  int workRaises = 0;
  int recipeRaises = 0;
  for (const DateTime until = clock_->Now().AddSeconds(1200); clock_->Now() < until;) {
    Step();
    const BigNumber price = Game().Work().GetWorkUpgradeCost(*kitchen.asset, kitchen.data->level);
    if (Game().Currency().GetGold() > price) {
      const int level = kitchen.data->level;
      const double gold = Count().gold;
      const double invested = Value(kitchen.data->investedGold);
      ASSERT_TRUE(Game().Work().UpgradeWork(kitchen, true));
      const int raised = kitchen.data->level - level;
      EXPECT_TRUE(raised == 1 || raised == 10 || raised == 100) << raised;
      const double spent = gold - Count().gold;
      EXPECT_GE(spent, Value(price) * (1 - 1e-5));
      EXPECT_NEAR(Value(kitchen.data->investedGold), invested + spent, (invested + spent) * 1e-4);
      ++workRaises;
    }
    const BigNumber recipePrice = FoodRules::GetRecipeCost(onigiri, recipe.level);
    if (Game().Currency().GetEnergy() >= recipePrice) {
      const int level = recipe.level;
      const double energy = Count().energy;
      EXPECT_GT(Game().Food().AddRecipeData(onigiri), level);
      EXPECT_LE(Count().energy, energy - Value(recipePrice) * (1 - 1e-5));
      ++recipeRaises;
    }
  }
  EXPECT_GE(workRaises, 5) << "the level quest's first goal";
  EXPECT_GE(recipeRaises, 1) << "the rest workplaces pay for recipes";
  EXPECT_GT(cooked_[1], 0) << "the juice press cooks too";
  EXPECT_EQ(box_->data->count, boxesToday_ - 1) << "the ad box is ready again";
}

void FirstHourTest::BuyInTheShop() {
  // Gems for coins.
  const Entity_Shop::Param& coins = Row<Entity_Shop>(kCoinsForGems);
  Wallet before = Count();
  BuyInGame(kCoinsForGems);
  ExpectPaid(before, {{3, -coins.cost}, {4, coins.rewardIndex + coins.bonus}}, "coins for gems");

  // Gems for an hour of gold income.
  ASSERT_EQ(Data().goldBoxes[0], 0) << "a gold box would pay instead of the gems";
  const Entity_Shop::Param& goldHour = Row<Entity_Shop>(kGoldHourForGems);
  before = Count();
  const double income = Value(Game().Offline().GetAverageGoldIncome()) * goldHour.rewardIndex;
  EXPECT_GT(income, 0);
  BuyInGame(kGoldHourForGems);
  EXPECT_EQ(Game().Currency().GetGem(), before.gems - goldHour.cost);
  EXPECT_NEAR(Count().gold, before.gold + income, (before.gold + income) * 1e-4);

  // Coins for the first piece of today's furniture offer that they pay for; once only.
  std::size_t slot = 0;
  while (slot < 3 &&
         Row<Entity_Furniture>(Data().dailyFurniture[slot]).cost > Game().Currency().GetCoin()) {
    ++slot;
  }
  ASSERT_LT(slot, 3u) << "no furniture offer is affordable with " << Game().Currency().GetCoin()
                      << " coins";
  const Entity_Furniture::Param& piece = Row<Entity_Furniture>(Data().dailyFurniture[slot]);
  before = Count();
  BuyInGame(kFurnitureOffer + static_cast<int>(slot));
  ExpectPaid(before, {{4, -piece.cost}}, "furniture offer");
  EXPECT_EQ(Data().dailyFurniture[slot], -piece.index);
  ASSERT_EQ(Data().furniture.size(), 1u);
  EXPECT_EQ(Data().furniture[0]->index, piece.index);
  before = Count();
  Game().Shop().Purchase(Row<Entity_Shop>(kFurnitureOffer + slot), [] {});
  EXPECT_EQ(Popup().CurrentKind(), PopupType::Message) << "the sold-out message";
  ExpectPaid(before, {}, "the sold-out offer");
}

void FirstHourTest::TakeTheAdGemsByMail() {
  int granted = 0;
  const int ads = ads_->shown;
  Game().Shop().Purchase(Row<Entity_Shop>(kGemsForAd), [&] { ++granted; });
  EXPECT_EQ(ads_->shown, ads + 1);
  EXPECT_EQ(granted, 1);
  ASSERT_EQ(Data().mails.size(), 1u);
  Game().Shop().Purchase(Row<Entity_Shop>(kGemsForAd), [&] { ++granted; });
  EXPECT_EQ(ads_->shown, ads + 1) << "the article lasts the day";

  const Wallet before = Count();
  const MailData mail = *Data().mails[0];
  EXPECT_TRUE(Game().Mail().TakeMail(*Data().mails[0]));
  ExpectPaid(before, {{mail.rewardType, mail.rewardValue}}, "the mail");
  EXPECT_TRUE(Data().mails.empty());
}

void FirstHourTest::ClaimTheDay() {
  // Every quest goal reached, each paid as it is claimed.
  int claimed = 0;
  for (int quest = Game().Quest().FindClaimableQuest(); quest >= 0 && claimed < 100;
       quest = Game().Quest().FindClaimableQuest()) {
    const Entity_Quest::Param& row =
        *AssetManager::Instance().At<Entity_Quest>(static_cast<std::size_t>(quest));
    const std::int64_t level = Game().Quest().GetQuestProgress(quest)[0];
    const Wallet before = Count();
    ASSERT_TRUE(Game().Quest().ClaimQuest(quest));
    EXPECT_EQ(Game().Quest().GetQuestProgress(quest)[0], level + 1);
    ExpectPaid(before, {{row.rewardType, row.rewardValue}}, "quest " + std::to_string(quest));
    ++claimed;
  }
  EXPECT_GE(claimed, 5);
  Wallet before = Count();
  const int quests = static_cast<int>(AssetManager::Instance().Get<Entity_Quest>().list.size());
  for (int quest = 0; quest < quests; ++quest)
    EXPECT_FALSE(Game().Quest().ClaimQuest(quest)) << quest;
  ExpectPaid(before, {}, "quests claimed again");

  // The missions this town can do, each paid once.
  for (MissionType mission : {MissionType::CollectFood, MissionType::TakePhoto,
                              MissionType::DrawEquipment, MissionType::BoluIncome}) {
    const int id = static_cast<int>(mission);
    const Entity_Mission::Param& row = Row<Entity_Mission>(id);
    EXPECT_TRUE(Game().Quest().IsMissionBoardClaimable()) << id;
    before = Count();
    ASSERT_TRUE(Game().Quest().ClaimMission(mission)) << id;
    ExpectPaid(before, {{row.rewardType, row.rewardValue}}, "mission " + std::to_string(id));
    before = Count();
    EXPECT_FALSE(Game().Quest().ClaimMission(mission)) << id;
    ExpectPaid(before, {}, "mission " + std::to_string(id) + " claimed again");
  }

  // All claimed: the card is next, and pays its three prizes once.
  EXPECT_TRUE(Game().Quest().IsMissionBoardClaimable());
  std::vector<std::pair<int, int>> card;
  for (int prize : Data().dailyRewards) {
    const Entity_DailyReward::Param& row = Row<Entity_DailyReward>(prize);
    card.emplace_back(row.rewardType, row.rewardValue);
  }
  before = Count();
  ASSERT_TRUE(Game().Quest().AddMissionValue(MissionType::DailyCard));
  Game().Daily().GetDailyReward();
  ExpectPaid(before, card, "the daily card");
  EXPECT_FALSE(Game().Quest().AddMissionValue(MissionType::DailyCard))
      << "the card scratched again";
  EXPECT_FALSE(Game().Quest().IsMissionBoardClaimable());
}

void FirstHourTest::PassMidnight() {
  const int tickCount = Data().tickCount;
  const DateTime until = clock_->Now().AddSeconds(3600);
  while (newDays_ == 0 && clock_->Now() < until) Step();
  ASSERT_EQ(newDays_, 1);
  EXPECT_GT(Data().tickCount, tickCount);
  Play(60);
  EXPECT_EQ(newDays_, 1) << "one new day only";

  EXPECT_EQ(Game().GetClockTime().Date(), DateTime(2024, 3, 2));
  EXPECT_EQ(box_->data->count, box_->asset->dailyCount.Get()) << "the day's boxes";
  EXPECT_EQ(Game().Quest().GetMissionProgress(MissionType::DailyCard),
            (QuestRules::MissionProgress{0, 0}));
  EXPECT_EQ(Game().Quest().GetMissionProgress(MissionType::TakePhoto),
            (QuestRules::MissionProgress{0, 0}));
  EXPECT_EQ(Game().Quest().GetMissionProgress(MissionType::CollectFood)[0], 0);
  EXPECT_TRUE(std::all_of(Data().dailyFurniture.begin(), Data().dailyFurniture.end(),
                          [](int offer) { return offer > 0; }))
      << "a new offer, none sold";
  EXPECT_EQ(Game().Shop().IsAlreadyPurchase(kGemsForAd), nullptr) << "the ad article is back";
  EXPECT_EQ(Game().Daily().GetAdCount(), 0);

  EXPECT_EQ(Game().EventPass().GetEventPassData().progress, 1);
  const auto& steps = AssetManager::Instance().Get<Entity_EventBeginner>().list;
  const Wallet before = Count();
  EXPECT_TRUE(Game().EventPass().ClaimEventStepReward(1));
  ExpectPaid(before, {{steps[1].rewardType, steps[1].rewardValue}}, "event pass step 1");
}

void FirstHourTest::ExpectNoWarnings(const engine::LogCapture& log) {
  std::vector<std::string> faults;
  for (const std::string& line : log.Lines()) {
    if (line.starts_with("warning") || line.starts_with("error")) faults.push_back(line);
  }
  EXPECT_EQ(faults, std::vector<std::string>{}) << "the game's own data played without a fault";
}

void FirstHourTest::RestartAndFindTheSameRecord() {
  world_->Step(kFrameSeconds);
  EXPECT_EQ(Game().PendingSaveCount(), 0u) << "the frame's end writes what the frame queued";
  Game().FlushPendingSaves();
  json played;
  to_json(played, Data());
  std::array<std::vector<int>, DerivedValues::kRecipeCategories> recipes;
  for (std::size_t category = 0; category < recipes.size(); ++category) {
    for (const auto& recipe : Game().Derived().recipesByCategory[category]) {
      recipes[category].push_back(recipe->index);
    }
  }
  const std::map<int, float> abilities = Game().Derived().abilityValues;
  const int offlineCap = Game().Derived().maxOfflineMinutes;

  // Ten minutes later, a new manager on the same file.
  DataManager::ResetInstance();
  clock_->Advance(600);
  Game().LoadGameData();
  ASSERT_TRUE(Game().IsLoaded());
  EXPECT_EQ(Game().Store().SaveFilePath(), SavePath());
  json reloaded;
  to_json(reloaded, Data());
  ASSERT_EQ(reloaded.size(), played.size());
  for (const auto& [field, value] : played.items()) {
    EXPECT_EQ(FirstDifference(value, reloaded.value(field, json())), "") << "GameData." << field;
  }

  // What the load and the stage's set-up rebuild from the record.
  for (std::size_t category = 0; category < recipes.size(); ++category) {
    std::vector<int> loaded;
    for (const auto& recipe : Game().Derived().recipesByCategory[category])
      loaded.push_back(recipe->index);
    EXPECT_EQ(loaded, recipes[category]) << "recipes of food category " << category;
  }
  Game().Production().UpdateAbilityAll();
  EXPECT_EQ(Game().Derived().abilityValues, abilities);
  EXPECT_EQ(Game().Derived().maxOfflineMinutes, offlineCap);
}

TEST_F(FirstHourTest, NewPlayersFirstHourComesBackWholeAfterARestart) {
  engine::LogCapture log;
  ASSERT_NO_FATAL_FAILURE(FirstStart());
  ASSERT_NO_FATAL_FAILURE(GrowTheTown());
  ASSERT_NO_FATAL_FAILURE(OpenTheEventPass());
  ASSERT_NO_FATAL_FAILURE(DrawAndUpgradeEquipment());
  ASSERT_NO_FATAL_FAILURE(BoostTheKitchens());
  ASSERT_NO_FATAL_FAILURE(EmptyTheJarAndTakeAPhoto());
  ASSERT_NO_FATAL_FAILURE(RaiseLevels());
  ASSERT_NO_FATAL_FAILURE(BuyInTheShop());
  ASSERT_NO_FATAL_FAILURE(TakeTheAdGemsByMail());
  ASSERT_NO_FATAL_FAILURE(ClaimTheDay());
  ASSERT_NO_FATAL_FAILURE(PassMidnight());
  ExpectNoWarnings(log);
  RestartAndFindTheSameRecord();
}

}  // namespace
}  // namespace game::testing
