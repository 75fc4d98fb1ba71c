// The guide that teaches the first steps: each step shows while due and finishes for good once
// the player is past it, the list kept in the save file; the paw on its target and off again at
// the tap; a target that goes takes the paw with it; the goal panel of the first building phase.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiSprite.h"
#include "game/data/DataManager.h"
#include "game/data/QuestType.h"
#include "game/data/records/RecipeData.h"
#include "game/data/records/UnitData.h"
#include "game/data/text/NumberText.h"
#include "game/data/text/TextFill.h"
#include "game/hud/HudBuild.h"
#include "game/hud/HudButtons.h"
#include "game/hud/HudTutorial.h"
#include "game/hud/UIButton.h"
#include "game/hud/UIFollowTarget.h"
#include "game/hud/UI_Stage.h"
#include "game/shell/CommonPopupManager.h"
#include "game/shell/GameManager.h"
#include "game/shell/ScreenParts.h"
#include "game/shell/UIId.h"
#include "game/shell/UIManager.h"
#include "game/stage/LocalNavMeshBuilder.h"
#include "game/stage/TileField.h"
#include "game/stage/WorkPlace.h"
#include "tests/game/hud/HudStageFixture.h"
#include "tests/support/Must.h"

namespace game::testing {
namespace {

constexpr int kBoxWork = 3;
const std::vector<int> kAllButBalloon = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10};

class TutorialTest : public HudStageTest {
 protected:
  void SetUp() override {
    HudStageTest::SetUp();
    // The food bar, add-cat icon, recommended upgrade and Bolu belong to features of their own;
    // buttons made here stand in for them.
    foodBar_ = &Button("FoodBar", 0.0f, -620.0f);
    HudTutorial::Sources& sources = Tut().sources;
    sources.foodBar = [this] { return foodBar_.Get(); };
    sources.firstAddUnitIcon = [this] { return addIcon_.Get(); };
    sources.recommendUpgradeButton = [this] { return recommend_.Get(); };
    sources.boluButton = [this] { return bolu_.Get(); };
    sources.recipeUpgradeReady = [this] { return recipeReady_; };
    sources.recommendWork = [this] { return recommend_.Get() != nullptr; };
    sources.subMenuOpen = [this] { return subMenu_; };
    // The HUD's start may have pointed at the real bar already.
    Tut().ShowGuideOff();
  }
  void TearDown() override {
    engine::Input::Instance().Clear();
    HudStageTest::TearDown();
  }

  HudTutorial& Tut() { return hud_->tutorial(); }
  static DataManager& Data() { return DataManager::Instance(); }
  engine::Node* Target() { return Tut().guideTarget(); }
  std::vector<int> Finished() { return Tut().finishedTutorials(); }
  bool Pending(int id) {
    const std::vector<int> ids = Tut().PendingTutorials();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  }

  // A pass and the frame its guide needs to show; finished steps leave the register meanwhile.
  // A pass, and the one the gold refresh of a change starts a frame later.
  void Pass() {
    Tut().CheckTutorialAll();
    Frames(5);
  }

  // A round button of the HUD with one action of its own, as the HUD's buttons have.
  engine::Node& Button(std::string name, float x, float y) {
    engine::UiSprite& face =
        ScreenParts::Picture(Must(hud_->hudRoot()), "btn_round", x, y, 120.0f, 120.0f, 10);
    face.node().SetName(std::move(name));
    face.SetReceivesPointer(true);
    face.node().AddComponent<UIButton>().onClick.Add([this] { ++taps_; });
    return face.node();
  }

  // An affordable recipe level, with the recipe button shown as it is from the third workplace.
  void RecipeDue() {
    recipeReady_ = true;
    Must(Must(hud_->buttons()).recipeButton()).SetActive(true);
  }
  void SellFood() { Data().Quest().AddQuestValue(QuestType::CollectFood); }
  void Count(QuestType quest, int times) {
    for (int i = 0; i < times; ++i) Data().Quest().AddQuestValue(quest);
  }
  void HireUpTo(std::size_t cats) {
    while (Data().Data().units.size() < cats)
      Data().Data().units.push_back(std::make_shared<UnitData>());
  }
  void LearnSecondRecipe() {
    auto recipe = std::make_shared<RecipeData>();
    recipe->index = 2;
    recipe->level = 1;
    Data().Data().recipes.push_back(recipe);
  }
  EquipData& FirstEquip() { return Must(Data().Data().equips.front().get()); }

  // The equipment box workplace, built on a free cell, with its free draw ready or not.
  WorkPlace& BuildBox(bool freeDraw) {
    WorkPlace* box = stage_->GetWork(kBoxWork);
    if (!box) {
      const Entity_Work::Param& row = Must(Data().Work().GetWorkAsset(kBoxWork));
      Data().Data().gold = BigNumber(1.0f, 30);
      box = stage_->AddWork(row, stage_->Field().FreeCells().front());
    }
    Must(box).data->count = freeDraw ? 1 : 0;
    hud_->CheckFreeTreasure(false);
    return *box;
  }
  engine::Node& Kitchen() { return Must(stage_->GetWorkAll().front()->root.Get()); }

  // A finger down and up on the widget's centre, a frame each, laid out as the drawing does.
  void Tap(engine::Node& node) {
    engine::Input& input = engine::Input::Instance();
    engine::InputInjector inject(input);
    auto& canvas = Must(Must(GameManager::Instance().GetRootUI()).GetComponent<engine::UiRoot>());
    canvas.Layout();
    engine::Vec2 corners[4];
    Must(engine::Widget::Find(node)).PixelCorners(corners);
    const engine::Vec2 centre = (corners[0] + corners[2]) * 0.5f;
    inject.TouchDown(0, centre.x, centre.y);
    input.BeginFrame();
    Frames(1);
    inject.TouchUp(0);
    input.BeginFrame();
    Frames(1);
    input.BeginFrame();
  }

  engine::Handle<engine::Node> foodBar_;
  engine::Handle<engine::Node> addIcon_;
  engine::Handle<engine::Node> recommend_;
  engine::Handle<engine::Node> bolu_;
  bool recipeReady_ = false;
  bool subMenu_ = false;
  int taps_ = 0;
};

TEST_F(TutorialTest, TheStepsComeInOrderEachShowingWhileDueAndFinishingOnceThePlayerIsPast) {
  struct Step {
    int id;
    std::function<void()> due;
    std::function<engine::Node*()> target;
    bool overTown;
    std::function<void()> past;
  };
  HudButtons& buttons = Must(hud_->buttons());
  const std::vector<Step> steps = {
      {0, [] {}, [this] { return foodBar_.Get(); }, false, [this] { SellFood(); }},
      {1, [this] { addIcon_ = &Button("AddCat", 200.0f, 0.0f); }, [this] { return addIcon_.Get(); },
       false, [this] { HireUpTo(4); }},
      {2, [this] { BuildBox(true); }, [this] { return BuildBox(true).root.Get(); }, true,
       [this] { FirstEquip().pieces = 1; }},
      {3, [this] { FirstEquip().pieces = 10; }, [this] { return &Kitchen(); }, true,
       [this] { FirstEquip().level = 1; }},
      // Step 4 is due as soon as step 3 is past: an upgraded item no cat wears yet.
      {4, [] {}, [this] { return &Kitchen(); }, true,
       [this] { Data().Data().units.front()->equipSlots[0] = FirstEquip().index; }},
      {5, [this] { RecipeDue(); }, [&buttons] { return buttons.recipeButton(); }, false,
       [this] { LearnSecondRecipe(); }},
      {6,
       [this] {
         Data().Data().gold = BigNumber(1.0f, 30);
         hud_->hudBuild().CheckBuildReady(Data().Data().gold);
       },
       [&buttons] { return buttons.buildButton(); }, false, [] { Data().Data().mapLevel = 1; }},
      {7, [this] { recommend_ = &Button("Recommend", 300.0f, -500.0f); },
       [this] { return recommend_.Get(); }, false, [this] { Count(QuestType::UpgradeWork, 6); }},
      {8, [this] { bolu_ = &Button("Bolu", -300.0f, -300.0f); }, [this] { return bolu_.Get(); },
       false, [this] { Count(QuestType::BoluIncome, 1); }},
      {10, [] { Data().Data().fishes.push_back(1); }, [this] { return &Kitchen(); }, true,
       [this] { Count(QuestType::FeedCat, 1); }},
  };
  std::vector<int> finished;
  for (const Step& step : steps) {
    SCOPED_TRACE("step " + std::to_string(step.id));
    step.due();
    Pass();
    engine::Node* target = step.target();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(Target(), target);
    engine::Node& mark = Must(Tut().guideMark());
    const UIFollowTarget& follow = Must(mark.GetComponent<UIFollowTarget>());
    EXPECT_EQ(follow.enabled(), step.overTown);
    if (step.overTown) {
      EXPECT_EQ(follow.target.Get(), target) << "the paw stands over the workplace";
      const std::optional<engine::Vec3> at = UI_Stage::WorldToHud(target->transform().position());
      ASSERT_TRUE(at.has_value());
      EXPECT_TRUE(follow.isVisible);
      EXPECT_NEAR(mark.transform().localPosition().x, at->x, 1.0f);
      EXPECT_NEAR(mark.transform().localPosition().y, at->y, 1.0f);
    } else {
      EXPECT_EQ(mark.parent(), target) << "the paw sits on the widget itself";
    }
    EXPECT_EQ(Finished(), finished);

    step.past();
    Pass();
    finished.push_back(step.id);
    EXPECT_EQ(Finished(), finished);
    EXPECT_FALSE(Pending(step.id));
  }
  EXPECT_EQ(Finished(), kAllButBalloon);
  // The balloon's step is registered but never due.
  Pass();
  EXPECT_EQ(Target(), nullptr);
  EXPECT_EQ(Tut().PendingTutorials(), std::vector<int>{11});
}

TEST_F(TutorialTest, AFreshPlayerSeesTheFoodBarGuideOnEveryPassUntilTheFirstSaleAndAfterARestart) {
  for (int pass = 0; pass < 2; ++pass) {
    Pass();
    ASSERT_EQ(Target(), foodBar_.Get());
    engine::Node& pointer = Must(Must(Tut().guideMark()).GetChild(0));
    // The paw waits a second and a half before it points.
    Frames(80);
    EXPECT_FALSE(pointer.activeInHierarchy());
    Frames(15);
    EXPECT_TRUE(pointer.activeInHierarchy());
  }
  SellFood();
  Pass();
  EXPECT_EQ(Target(), nullptr);
  EXPECT_EQ(Finished(), std::vector<int>{0});
  Pass();
  EXPECT_EQ(Target(), nullptr) << "a finished step never comes back";

  // What the next start reads.
  const nlohmann::json saved = Must(Data().File()).LoadJson(HudTutorial::kFinishedKey, {});
  EXPECT_EQ(saved, nlohmann::json({0}));
  HudTutorial restarted(*hud_);
  restarted.InitTutorial();
  EXPECT_EQ(restarted.finishedTutorials(), std::vector<int>{0});
  EXPECT_EQ(restarted.PendingTutorials(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 10, 11}));
  EXPECT_FALSE(restarted.CheckTutorial(0));
}

TEST_F(TutorialTest, APlayerPastEveryStepFinishesThemInOrderInOnePassWithoutAGuide) {
  SellFood();
  HireUpTo(4);
  FirstEquip().pieces = 12;
  FirstEquip().level = 2;
  Data().Data().units.front()->equipSlots[0] = FirstEquip().index;
  LearnSecondRecipe();
  Data().Data().mapLevel = 1;
  Count(QuestType::UpgradeWork, 6);
  Count(QuestType::BoluIncome, 1);
  Count(QuestType::FeedCat, 1);
  Count(QuestType::CatchFish, 1);
  // Every guide would be due too, were the player not past it.
  RecipeDue();
  bolu_ = &Button("Bolu", -300.0f, -300.0f);
  Data().Data().fishes.push_back(1);

  Pass();
  EXPECT_EQ(Target(), nullptr);
  EXPECT_EQ(Finished(), (std::vector<int>{0, 1, 3, 4, 5, 6, 7, 8, 10}))
      << "step 2 waits for a free draw";
  EXPECT_TRUE(Pending(2));
  BuildBox(true);
  Pass();
  EXPECT_EQ(Target(), nullptr);
  EXPECT_EQ(Finished(), (std::vector<int>{0, 1, 3, 4, 5, 6, 7, 8, 10, 2}));
  EXPECT_FALSE(Tut().IsFinished(9)) << "the fishing step has no guide and no pass finishes it";
}

TEST_F(TutorialTest, TheBoxStepWaitsForAFreeDrawAndThenComesBeforeTheRecipeStep) {
  SellFood();
  RecipeDue();
  WorkPlace& box = BuildBox(false);
  Pass();
  EXPECT_EQ(Target(), Must(hud_->buttons()).recipeButton());
  EXPECT_TRUE(Pending(2));
  EXPECT_FALSE(Tut().IsFinished(2));

  BuildBox(true);
  Pass();
  EXPECT_EQ(Target(), box.root.Get()) << "the lower id shows first";
  EXPECT_FALSE(Tut().IsFinished(2));
}

TEST_F(TutorialTest, CheckTutorialOfAFinishedUnknownOrNegativeIdAnswersFalseAndChangesNothing) {
  SellFood();
  Pass();
  ASSERT_EQ(Finished(), std::vector<int>{0});
  const std::vector<int> pending = Tut().PendingTutorials();
  const nlohmann::json saved = Must(Data().File()).LoadJson(HudTutorial::kFinishedKey, {});
  for (const int id : {0, 11, 9999, -1}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(Tut().CheckTutorial(id));
    Frames(2);
    EXPECT_EQ(Finished(), std::vector<int>{0});
    EXPECT_EQ(Tut().PendingTutorials(), pending);
    EXPECT_EQ(Must(Data().File()).LoadJson(HudTutorial::kFinishedKey, {}), saved);
  }
}

TEST_F(TutorialTest, TheWearStepWithNoCatYetWaitsInsteadOfReadingACatThatIsNot) {
  FirstEquip().level = 1;
  Data().Data().units.clear();
  EXPECT_FALSE(Tut().CheckTutorial(4));
  EXPECT_FALSE(Tut().IsFinished(4));
  HireUpTo(1);
  EXPECT_TRUE(Tut().CheckTutorial(4));
}

TEST_F(TutorialTest, TappingTheTargetRunsItsActionHidesThePawAndTakesTheHookAway) {
  engine::Node& bar = Must(foodBar_.Get());
  auto& clicks = Must(bar.GetComponent<UIButton>()).onClick;
  Pass();
  ASSERT_EQ(Target(), &bar);
  EXPECT_EQ(clicks.Count(), 2u) << "the hook joins the button's one action";
  Pass();
  EXPECT_EQ(clicks.Count(), 2u) << "and only once";
  Tap(bar);
  EXPECT_EQ(taps_, 1);
  EXPECT_FALSE(Must(Tut().guideMark()).activeSelf());
  EXPECT_EQ(clicks.Count(), 1u);
  Tap(bar);
  EXPECT_EQ(taps_, 2) << "the button still does its own work";

  // A target whose action opens a screen: the screen hides the HUD and the paw with it.
  SellFood();
  RecipeDue();
  engine::Node& recipe = Must(Must(hud_->buttons()).recipeButton());
  auto& recipeClicks = Must(recipe.GetComponent<UIButton>()).onClick;
  Pass();
  ASSERT_EQ(Target(), &recipe);
  ASSERT_EQ(recipeClicks.Count(), 2u);
  Tap(recipe);
  EXPECT_TRUE(UIManager::Instance().IsOpen(UIId::Food));
  EXPECT_FALSE(Must(Tut().guideMark()).activeSelf());
  EXPECT_EQ(recipeClicks.Count(), 1u);
}

TEST_F(TutorialTest, AStepWhoseTargetGoesHidesThePawAndWaitsWithoutFinishing) {
  // Hidden while shown.
  Pass();
  ASSERT_EQ(Target(), foodBar_.Get());
  Must(foodBar_.Get()).SetActive(false);
  Frames(2);
  EXPECT_FALSE(Must(Tut().guideMark()).activeSelf());
  EXPECT_EQ(Target(), nullptr);
  Pass();
  EXPECT_EQ(Target(), nullptr) << "a hidden target is not pointed at";
  EXPECT_TRUE(Pending(0));
  Must(foodBar_.Get()).SetActive(true);
  Pass();
  EXPECT_EQ(Target(), foodBar_.Get());

  // Destroyed with the paw on it, and the paw put away in that same frame: it goes with its
  // target, and the next guide has a paw again.
  const engine::Handle<engine::Node> firstMark(Tut().guideMark());
  engine::Destroy(Must(foodBar_.Get()));
  Tut().ShowGuideOff();
  Frames(2);
  EXPECT_FALSE(firstMark);
  foodBar_ = &Button("FoodBar2", 0.0f, -620.0f);
  Pass();
  EXPECT_EQ(Target(), foodBar_.Get());
  EXPECT_TRUE(Must(Tut().guideMark()).activeInHierarchy());

  // Never there: the due step shows nothing and holds back no later step the player is past,
  // nor shows a later one in its place.
  foodBar_ = nullptr;
  RecipeDue();
  HireUpTo(4);
  Pass();
  EXPECT_EQ(Target(), nullptr);
  EXPECT_EQ(Finished(), std::vector<int>{1});
  EXPECT_TRUE(Pending(0));
  EXPECT_TRUE(Pending(5));

  // Bolu's offer dialog (child 1) open on its watch part (child 2 of its content): the paw
  // would cover it.
  SellFood();
  recipeReady_ = false;
  engine::Node& bolu = Button("Bolu", -300.0f, -300.0f);
  bolu_ = &bolu;
  engine::Node::Create("Face", &bolu);
  engine::Node& dialog = engine::Node::Create("Dialog", &bolu);
  engine::Node& content = engine::Node::Create("Content", &dialog);
  for (const char* part : {"Income", "Cat", "Watch"}) engine::Node::Create(part, &content);
  Count(QuestType::FeedCat, 1);
  Pass();
  EXPECT_EQ(Target(), nullptr);
  EXPECT_TRUE(Pending(8));
  EXPECT_TRUE(Tut().IsFinished(10)) << "the steps after it still finish";
  Must(content.GetChild(2)).SetActive(false);
  Pass();
  EXPECT_EQ(Target(), &bolu);
}

TEST_F(TutorialTest, NoGuideWhileTheHudIsHiddenOrAWorkplaceMenuIsOpen) {
  subMenu_ = true;
  Pass();
  EXPECT_EQ(Target(), nullptr);
  subMenu_ = false;
  Pass();
  ASSERT_EQ(Target(), foodBar_.Get());

  hud_->MainUIOff(true, false);
  EXPECT_EQ(Target(), nullptr);
  Pass();
  EXPECT_EQ(Target(), nullptr);
  // Coming back runs a pass by itself.
  hud_->MainUIOff(false, false);
  Frames(3);
  EXPECT_EQ(Target(), foodBar_.Get());
}

TEST_F(TutorialTest, TheFirstExpansionFinishesTheBuildStep) {
  SellFood();
  Data().Data().gold = BigNumber(1.0f, 30);
  hud_->hudBuild().CheckBuildReady(Data().Data().gold);
  Frames(3);
  ASSERT_EQ(Target(), Must(hud_->buttons()).buildButton());

  Data().Derived().hasFreeCell = false;
  hud_->hudBuild().UIOn_Build();
  CommonPopupManager::Instance().Click_YES();
  for (int i = 0; i < 200; ++i) {
    Frames(1);
    if (LocalNavMeshBuilder* mesh = stage_->NavMesh()) mesh->WaitForBake();
  }
  ASSERT_EQ(Data().Work().GetMapLevel(), 1);
  EXPECT_TRUE(Tut().IsFinished(6));
  EXPECT_NE(Target(), Must(hud_->buttons()).buildButton());
}

// ---- the goal panel ----

class GoalPanelTest : public TutorialTest {
 protected:
  void SetUp() override {
    TutorialTest::SetUp();
    ASSERT_TRUE(engine::Localization::Instance().LoadFolder(CATTOWN_ASSETS "/lang"));
  }
  static std::string Gold(const BigNumber& amount) {
    return NumberText::GetStringNumber(amount, 0);
  }
  static const engine::Label& LabelAt(engine::Node* node) {
    return Must(static_cast<const engine::Label*>(engine::Widget::Find(Must(node))));
  }
  engine::Node& Panel() { return Must(Tut().goalPanel()); }
  engine::Node& Progress() { return Must(Panel().GetChild(1)); }
  engine::Node& UnitHint() { return Must(Progress().GetChild(3)); }
  std::string Title() { return LabelAt(Panel().GetChild(0)).text(); }
};

TEST_F(GoalPanelTest, BelowTheCostTheBarShowsTheShareAndAtTheCostTheNextBuild) {
  const engine::Localization& texts = engine::Localization::Instance();
  // Turned on, the build check a frame later hands it the cheapest workplace's price.
  Tut().NewbieGuideOn();
  EXPECT_FALSE(Must(Tut().goalPanelPeer()).activeSelf());
  Frames(2);
  ASSERT_TRUE(Panel().activeInHierarchy());
  const BuildPlacement::Suggestion offer = stage_->CheckBuildWork();
  ASSERT_NE(offer.cheapest, nullptr);
  ASSERT_LT(Data().Data().gold, offer.best) << "a fresh player saves up for the second workplace";
  EXPECT_EQ(Title(), texts.Format(HudTutorial::kGoalCostKey, Gold(offer.best)));

  Data().Data().gold = BigNumber(1.0f, 3);
  const BigNumber cost(4.0f, 3);
  Tut().ShowNewbieGuide(cost, offer.cheapest);
  EXPECT_TRUE(Progress().activeSelf());
  EXPECT_FLOAT_EQ(Must(Progress().GetComponent<engine::ProgressBar>()).value(), 0.25f);
  EXPECT_EQ(LabelAt(Progress().GetChild(2)).text(),
            FillTwo(texts.Get(HudTutorial::kGoalAmountKey), Gold(Data().Data().gold), Gold(cost)));

  Data().Data().gold = cost;
  Tut().ShowNewbieGuide(cost, offer.cheapest);
  EXPECT_FALSE(Progress().activeSelf());
  EXPECT_EQ(Title(), texts.Format(HudTutorial::kGoalBuildKey,
                                  texts.Get("work_name_" + std::to_string(offer.cheapest->index))));
  // No workplace next: the map expansion, or nothing left when it costs nothing.
  Tut().ShowNewbieGuide(cost, nullptr);
  EXPECT_EQ(Title(), texts.Get(HudTutorial::kGoalExpandKey));
  Tut().ShowNewbieGuide(BigNumber(), nullptr);
  EXPECT_EQ(Title(), texts.Get(HudTutorial::kGoalNothingKey));

  // Its close button swaps it back, and it stays away.
  Must(Panel().GetChild(4)->GetComponent<UIButton>()).onClick.Fire();
  EXPECT_FALSE(Tut().newbieGuideOn());
  EXPECT_FALSE(Panel().activeSelf());
  EXPECT_TRUE(Must(Tut().goalPanelPeer()).activeSelf());
  Tut().ShowNewbieGuide(cost, nullptr);
  EXPECT_FALSE(Panel().activeSelf());
}

TEST_F(GoalPanelTest, TheUnitHintShowsForCostsFromTenThousandBelowTenMillion) {
  Data().Data().gold = BigNumber();
  Tut().NewbieGuideOn();
  const struct {
    BigNumber cost;
    bool hint;
  } cases[] = {{BigNumber(9.999f, 3), false},
               {BigNumber(1.0f, 4), true},
               {BigNumber(9.99f, 6), true},
               {BigNumber(1.0f, 7), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(Gold(c.cost));
    Tut().ShowNewbieGuide(c.cost, nullptr);
    EXPECT_EQ(UnitHint().activeSelf(), c.hint);
    if (c.hint) {
      EXPECT_EQ(LabelAt(UnitHint().GetChild(0)).text(), "1A = 1,000");
    }
  }
}

}  // namespace
}  // namespace game::testing
