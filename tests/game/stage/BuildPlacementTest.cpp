// Placing and building a workplace on the real stage: the placement from its start to the confirm
// or cancel (paid once, however often the buttons are pressed), the start cell, a refused build,
// the pop-in holder, the follow-ups, the build suggestion's rules and move mode's taps.
#include "game/stage/BuildPlacement.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Png.h"
#include "engine/ui/Localization.h"
#include "game/data/GameCodes.h"
#include "game/stage/CatClips.h"
#include "game/stage/Control.h"
#include "game/stage/FieldGrid.h"
#include "game/stage/StageArtNames.h"
#include "game/stage/TileField.h"
#include "tests/game/stage/StageFixture.h"

namespace game::testing {
namespace {

using engine::Vec3;

// Records what the stage asks of the HUD. Closing the submenu is counted but leaves both button
// callbacks in place, so a test can press a button again after its placement has ended.
class BuildHud : public NullStageHud {
 public:
  void MainUIOff(bool off, bool hideFirst) override { mainUi.push_back({off, hideFirst}); }
  void ShowSubMenuOn(const Vec3& at, std::function<void()> confirmAction,
                     std::function<void()> cancelAction) override {
    // Opening and moving the submenu go into the same list: one entry means it was opened and not
    // moved, and the last entry is where it stands now.
    subMenuAt.push_back(at);
    confirm = std::move(confirmAction);
    cancel = std::move(cancelAction);
  }
  void UpdateSubMenuPos(const Vec3& at) override { subMenuAt.push_back(at); }
  void ShowSubMenuOff() override { ++subMenuOff; }
  using NullStageHud::RefreshGoldUI;
  // The using-declaration above keeps the base class's other overloads visible, which this
  // override would otherwise hide.
  void RefreshGoldUI() override { ++goldLabel; }
  void CheckFreeTreasure(bool alsoQuickMenu) override { freeTreasure.push_back(alsoQuickMenu); }
  void ShowMsgHud(const std::string& text, const Vec3& at) override {
    messages.push_back(text);
    messageAt.push_back(at);
  }
  void NewbieGuideOn() override { ++guideOn; }
  void NewbieGuideOff() override { ++guideOff; }
  void ShowSpecialOrder() override { ++specialOrder; }

  std::vector<std::pair<bool, bool>> mainUi;
  std::vector<Vec3> subMenuAt;
  std::function<void()> confirm;
  std::function<void()> cancel;
  int subMenuOff = 0;
  int goldLabel = 0;
  std::vector<bool> freeTreasure;
  std::vector<std::string> messages;
  std::vector<Vec3> messageAt;
  int guideOn = 0;
  int guideOff = 0;
  int specialOrder = 0;
};

// Keeps popup texts apart from the HUD's messages, so a shortage notice is not mistaken for the
// line a finished build shows.
class RecordingPopups : public NullPopups {
 public:
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  std::vector<std::string> messages;
};

class BuildPlacementTest : public StageTest {
 protected:
  // New recorders are installed on each setup, so the counts start from zero again when NextCase
  // runs this a second time within one test.
  void SetUp() override {
    StageTest::SetUp();
    ASSERT_TRUE(engine::Localization::Instance().LoadFolder(CATTOWN_ASSETS "/lang"));
    CatClips::Load(CATTOWN_ASSETS "/clips");
    hud_ = std::make_shared<BuildHud>();
    popups_ = std::make_shared<RecordingPopups>();
    Ports::SetHud(hud_);
    Ports::SetPopup(popups_);
  }

  // The stage as the program makes it (the controller on the rig before the director starts),
  // at that map level and with that much gold.
  Spawn& Build(int mapLevel = 0, BigNumber gold = BigNumber(1.0f, 9)) {
    DataManager& data = DataManager::Instance();
    data.LoadGameData();
    data.Data().mapLevel = mapLevel;
    data.Data().gold = gold;
    Spawn& stage = MakeStage();
    engine::Node* rig = world().FindWithTag(Control::kTag);
    EXPECT_NE(rig, nullptr);
    control_ = &rig->AddComponent<Control>();
    control_->SetInput(&input_);
    StartStage(stage);
    stage_ = &stage;
    PassIntro();
    return stage;
  }
  // Steps through the opening sequence until input is on; a first stage still waiting for its
  // first dish once its story, logo and message (13 s) are over is given one.
  void PassIntro() {
    // The limit is 1200 frames. At frame 780 an empty counter receives one dish, which leaves 420
    // frames for the sequence to let go of the input; a counter that already holds a dish is left
    // alone.
    for (int frame = 0; frame < 20 * 60 && !control_->IsInputEnabled(); ++frame) {
      auto& counter = DataManager::Instance().Data().counterFoods;
      if (frame == 13 * 60 && counter.empty()) counter.push_back(std::make_shared<FoodData>());
      Frame();
    }
    ASSERT_TRUE(control_->IsInputEnabled()) << "the intro never let go of the input";
    // The cases record what follows the intro.
    hud_ = std::make_shared<BuildHud>();
    // The port must be given the new recorder as well; replacing hud_ alone would leave the stage
    // talking to the old one while the test reads an empty one.
    Ports::SetHud(hud_);
  }
  // Runs the fixture's teardown and setup by hand so that a loop can build several stages in one
  // test. References and pointers taken from the previous Build must not be used afterwards.
  void NextCase() {
    TearDown();
    SetUp();
  }

  // Input moves on to the new frame before the world steps, so the controller sees a touch
  // injected between two frames during the following step.
  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) {
      input_.BeginFrame();
      world().Step(kDt);
    }
  }
  // Steps until the mesh in use includes every bake asked for.
  void SettleMesh() {
    // A lower applied count than requested count means a bake is still outstanding. Waiting
    // alternates with stepping, for up to 600 rounds, and nothing runs if the counts already
    // agree. Path checks need this first, or they could search the mesh from before the build.
    LocalNavMeshBuilder& mesh = *stage_->NavMesh();
    for (int i = 0; i < 600 && mesh.appliedBake() < mesh.requestedBake(); ++i) {
      mesh.WaitForBake();
      Frame();
    }
    ASSERT_EQ(mesh.appliedBake(), mesh.requestedBake());
  }

  static const Entity_Work::Param& Row(int workIndex) {
    const Entity_Work::Param* row = DataManager::Instance().Work().GetWorkAsset(workIndex);
    EXPECT_NE(row, nullptr) << workIndex;
    return *row;
  }
  // Returns a snapshot by value. A list taken before a build or move does not follow it, so tests
  // call this again when they want the present state.
  std::vector<GridCell> FreeCells() const { return stage_->Field().FreeCells(); }
  BigNumber Gold() const { return DataManager::Instance().Data().gold; }
  std::size_t Records() const { return DataManager::Instance().Data().works.size(); }
  static bool Visible(const engine::Node& node) { return node.activeInHierarchy(); }

  engine::Vec2 OnScreen(const Vec3& world) const {
    const Vec3 at = engine::Camera::main()->WorldToScreenPoint(world);
    return {at.x, at.y};
  }
  // Press and release fall on separate frames at one screen point. That point is worked out before
  // the press, so a camera that moves in between would bring another part of the ground under the
  // finger.
  void Tap(const Vec3& world) {
    const engine::Vec2 at = OnScreen(world);
    inject_.TouchDown(0, at.x, at.y);
    Frame();
    inject_.TouchUp(0);
    Frame();
  }

  std::shared_ptr<BuildHud> hud_;
  std::shared_ptr<RecordingPopups> popups_;
  engine::Input input_;
  engine::InputInjector inject_{input_};
  Spawn* stage_ = nullptr;
  Control* control_ = nullptr;
};

TEST_F(BuildPlacementTest, APlacementShowsTheGridAndPreviewAndItsConfirmBuildsAndPaysOnce) {
  Spawn& stage = Build();
  const Entity_Work::Param& cushion = Row(2);
  const std::vector<GridCell> free = FreeCells();
  // Three different cells are needed: the last is the start, free[1] is the tap target, and the
  // first is where the camera is sent before the confirm.
  ASSERT_GE(free.size(), 3u);
  const BigNumber price = DataManager::Instance().Work().GetWorkBuildCost(cushion).cost;
  const BigNumber goldBefore = Gold();
  const std::uint64_t bakesBefore = stage.NavMesh()->requestedBake();
  // The frog sits on the cell the preview is moved to.
  const GridCell target = free[1];
  int frogSentAway = 0;
  // The frog is reported on the target cell and nowhere else, so the single send-away counted
  // later shows that the build checked the cell it was confirmed on, not the one it started on.
  control_->visitorHooks().isSpawnFrogArea = [target](GridCell cell) { return cell == target; };
  control_->visitorHooks().spawnFrogOff = [&frogSentAway] { ++frogSentAway; };

  stage.ReadyAddWork(cushion);
  const Vec3 start = FieldGrid::CellToWorld(free.back());
  EXPECT_EQ(stage.pendingBuildCell(), free.back()) << "map level 0 starts on the last free cell";
  EXPECT_EQ(stage.GridPool().InUseCount(), free.size()) << "one marker per free cell";
  engine::Node* preview = stage.buildPreview();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->transform().position(), start);
  for (const std::string_view hidden : stage_art::kPreviewHiddenChildren) {
    const engine::Node* child = preview->FindInTree(hidden);
    ASSERT_NE(child, nullptr) << hidden;
    EXPECT_FALSE(Visible(*child)) << hidden;
  }
  EXPECT_TRUE(control_->IsBuildMode());
  ASSERT_EQ(hud_->mainUi.size(), 1u);
  // The pair is off and hideFirst: the main UI goes away when the placement starts, and the end of
  // the placement must record false for both.
  EXPECT_EQ(hud_->mainUi.back(), std::make_pair(true, true));
  ASSERT_EQ(hud_->subMenuAt.size(), 1u);
  EXPECT_EQ(hud_->subMenuAt.back(), start);

  // A tap on another free cell moves the preview and the buttons there.
  Frame(30);
  Tap(FieldGrid::CellToWorld(target));
  EXPECT_EQ(stage.pendingBuildCell(), target);
  EXPECT_EQ(preview->transform().position(), FieldGrid::CellToWorld(target));
  EXPECT_EQ(hud_->subMenuAt.back(), FieldGrid::CellToWorld(target));

  // Confirmed while the camera still glides, twice: one build, one payment.
  control_->SetTargetCamPos(FieldGrid::CellToWorld(free.front()));
  Frame(2);
  ASSERT_TRUE(hud_->confirm);
  hud_->confirm();
  hud_->confirm();
  // A third request, this time made directly to the stage. The first one ended the placement, so
  // the others find nothing to build: gold falls by one price and the stage holds two workplaces,
  // the kitchen and the cushion.
  stage.ConfirmBuild();
  EXPECT_EQ(Gold(), goldBefore - price);
  ASSERT_EQ(stage.GetWorkAll().size(), 2u);
  EXPECT_EQ(Records(), 2u);
  WorkPlace& built = *stage.GetWorkAll().back();
  EXPECT_EQ(built.data->workIndex, 2);
  EXPECT_EQ(built.data->tile, target);
  EXPECT_EQ(stage.FindWork(target), &built);
  EXPECT_GE(hud_->goldLabel, 1);
  EXPECT_EQ(frogSentAway, 1);
  EXPECT_TRUE(hud_->freeTreasure.empty()) << "only the treasure box refreshes its badge";

  // The placement is over.
  EXPECT_EQ(stage.buildPreview(), nullptr);
  EXPECT_EQ(stage.GridPool().InUseCount(), 0u);
  EXPECT_EQ(hud_->subMenuOff, 1);
  EXPECT_EQ(hud_->mainUi.back(), std::make_pair(false, false));
  EXPECT_FALSE(control_->IsBuildMode());
  EXPECT_EQ(stage.pendingBuildCell(), target) << "the last cell is kept";
  ASSERT_FALSE(analytics_->events().empty());
  EXPECT_EQ(analytics_->events().back().parameters.begin()->second, "build_2_0");

  // The mesh is baked again, and a cat finds its way from the kitchen to the new cushion.
  EXPECT_GT(stage.NavMesh()->requestedBake(), bakesBefore);
  SettleMesh();
  const Vec3 kitchen = FieldGrid::CellToWorld(stage.GetWorkAll().front()->data->tile);
  EXPECT_FALSE(stage.NavMesh()->FindPath(kitchen, FieldGrid::CellToWorld(target)).empty());

  // A cell that is taken, or no field cell at all, is never built on.
  for (const GridCell cell : {target, GridCell{40, 40}}) {
    EXPECT_EQ(stage.AddWork(Row(4), cell), nullptr);
  }
  EXPECT_EQ(Gold(), goldBefore - price);
  EXPECT_EQ(Records(), 2u);
}

TEST_F(BuildPlacementTest, ACancelPaysNothingAndAnEarlierPlacementsButtonsStayDead) {
  Spawn& stage = Build();
  const BigNumber goldBefore = Gold();
  stage.ReadyAddWork(Row(2));
  // The handle turns false once its node is destroyed. The stage forgets the preview at once on
  // cancel, but the destruction is checked a frame later, which a raw pointer could not show.
  const engine::Handle<engine::Node> preview(stage.buildPreview());
  ASSERT_TRUE(preview);
  // A copy is needed because the next placement overwrites the HUD's confirm callback. Calling the
  // copy later shows that a callback belongs to the placement that created it.
  const std::function<void()> firstConfirm = hud_->confirm;
  hud_->cancel();
  hud_->cancel();
  firstConfirm();
  EXPECT_EQ(Gold(), goldBefore);
  EXPECT_EQ(stage.GetWorkAll().size(), 1u);
  EXPECT_EQ(Records(), 1u);
  EXPECT_EQ(stage.buildPreview(), nullptr);
  Frame();
  EXPECT_FALSE(preview) << "the preview is destroyed";
  EXPECT_EQ(stage.GridPool().InUseCount(), 0u);
  EXPECT_EQ(hud_->subMenuOff, 1);
  EXPECT_EQ(hud_->mainUi.back(), std::make_pair(false, false));
  EXPECT_FALSE(control_->IsBuildMode());

  // The first placement's confirm does not build the second one; its own confirm does.
  stage.ReadyAddWork(Row(3));
  firstConfirm();
  EXPECT_EQ(Records(), 1u);
  hud_->confirm();
  EXPECT_EQ(Records(), 2u);
  // Exactly one badge refresh, with the quick menu included, comes from building row 3; the
  // cancelled row 2 placement adds none.
  EXPECT_EQ(hud_->freeTreasure, std::vector<bool>{true});
}

TEST_F(BuildPlacementTest, ThePlacementStartsOnTheLastFreeCellAtEvenMapLevelsAndTheFirstAtOdd) {
  for (const int level : {0, 1}) {
    SCOPED_TRACE(level);
    Spawn& stage = Build(level);
    const std::vector<GridCell> free = FreeCells();
    // With a single free cell the first and the last would be the same, and the two levels could
    // not be told apart.
    ASSERT_GE(free.size(), 2u);
    stage.ReadyAddWork(Row(2));
    EXPECT_EQ(stage.pendingBuildCell(), level == 0 ? free.back() : free.front());
    // The camera comes to rest with the preview in the middle of the screen.
    Frame(240);
    // The preview's cell is projected through the settled camera and must land within one pixel of
    // the centre, so the check holds for whatever screen size is set.
    const engine::Vec2 middle(engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.5f);
    EXPECT_LT(glm::distance(OnScreen(FieldGrid::CellToWorld(stage.pendingBuildCell())), middle),
              1.0f);
    stage.CancelBuild();
    NextCase();
  }
}

TEST_F(BuildPlacementTest, TooLittleGoldOrALockedFacilityEndsThePlacementWithNothingChanged) {
  // The price is needed before the stage exists because it decides the starting gold: half of it,
  // which is sure to be too little.
  const BigNumber price = WorkRules::GetWorkBaseCost(Row(2));
  Spawn& stage = Build(0, price * 0.5f);
  const std::vector<GridCell> freeBefore = FreeCells();
  const std::uint64_t bakes = stage.NavMesh()->requestedBake();
  stage.ReadyAddWork(Row(2));
  hud_->confirm();
  EXPECT_EQ(popups_->messages.size(), 1u) << "the shortage message";
  EXPECT_EQ(Gold(), price * 0.5f);
  EXPECT_EQ(Records(), 1u);
  EXPECT_EQ(stage.GetWorkAll().size(), 1u);
  // A refusal must leave no trace: the same free cells, no new bake request and no refresh of the
  // gold label, while the placement itself still closes as it does after a build.
  EXPECT_EQ(FreeCells(), freeBefore);
  EXPECT_EQ(stage.NavMesh()->requestedBake(), bakes);
  EXPECT_EQ(hud_->goldLabel, 0);
  EXPECT_EQ(stage.buildPreview(), nullptr);
  EXPECT_EQ(stage.GridPool().InUseCount(), 0u);
  EXPECT_EQ(hud_->mainUi.back(), std::make_pair(false, false));
  EXPECT_FALSE(control_->IsBuildMode());

  // A facility is free but needs its unlock; refused without a word.
  EXPECT_EQ(stage.AddWork(Row(FixedWork::EnergyBooster), freeBefore.front()), nullptr);
  EXPECT_EQ(popups_->messages.size(), 1u);
  EXPECT_EQ(Records(), 1u);
  // The same call on the same cell now succeeds, so the missing unlock was the reason for the
  // refusal. Gold stays at half the cushion's price because the facility costs nothing.
  DataManager::Instance().Work().UnlockWork(FixedWork::EnergyBooster, false);
  EXPECT_NE(stage.AddWork(Row(FixedWork::EnergyBooster), freeBefore.front()), nullptr);
  EXPECT_EQ(Gold(), price * 0.5f);
}

TEST_F(BuildPlacementTest, ASecondBuildWithinTheSecondTakesTheHolderAfterTheFirstIsLetGoWhole) {
  Spawn& stage = Build();
  const std::vector<GridCell> free = FreeCells();
  WorkPlace* first = stage.AddWork(Row(2), free[0]);
  ASSERT_NE(first, nullptr);
  engine::Node& firstRoot = *first->root;
  engine::Node* holder = stage.buildEffectHolder();
  ASSERT_NE(holder, nullptr);
  // The new workplace hangs under a shared holder while it pops in. The animation scales the
  // holder, so the workplace's own local scale stays 1 throughout.
  EXPECT_EQ(firstRoot.transform().parent(), &holder->transform());
  Frame(3);
  const Vec3 squashed = holder->transform().localScale();
  EXPECT_GT(glm::distance(squashed, Vec3(1.0f)), 0.05f) << "the holder pops";
  EXPECT_EQ(firstRoot.transform().localScale(), Vec3(1.0f));

  Frame(20);
  // Only 23 frames have passed since the first build, so its pop-in is still running. The first
  // workplace must be detached before the holder moves, or it would be carried to the second cell
  // and keep a squashed scale.
  WorkPlace* second = stage.AddWork(Row(3), free[1]);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(firstRoot.transform().parent(), nullptr);
  EXPECT_EQ(firstRoot.transform().localScale(), Vec3(1.0f));
  EXPECT_LT(glm::distance(firstRoot.transform().position(), FieldGrid::CellToWorld(free[0])),
            1e-4f);
  engine::Node& secondRoot = *second->root;
  EXPECT_EQ(secondRoot.transform().parent(), &holder->transform());
  EXPECT_LT(glm::distance(holder->transform().position(), FieldGrid::CellToWorld(free[1])), 1e-4f);

  // A second after its build the second one stands free, whole, on its own cell.
  Frame(62);
  EXPECT_EQ(secondRoot.transform().parent(), nullptr);
  EXPECT_EQ(secondRoot.transform().localScale(), Vec3(1.0f));
  EXPECT_LT(glm::distance(secondRoot.transform().position(), FieldGrid::CellToWorld(free[1])),
            1e-4f);
  EXPECT_EQ(firstRoot.transform().localScale(), Vec3(1.0f));
}

TEST_F(BuildPlacementTest, SomeBuildsSayWhatTheyBringAndSwitchTheGuideOrTheSpecialOrder) {
  struct Case {
    int workIndex;
    const char* message;  // the English text, none for a quiet build
    int guideOn;
    int guideOff;
    int specialOrder;
  };
  // Row 2 speaks and turns the guide on, row 8 speaks, turns the guide off and opens special
  // orders, and row 1 does none of this. A null message means the list must stay empty.
  for (const Case c : {Case{2, "A cushion! Tired cats can rest here now.", 1, 0, 0},
                       Case{8, "Special orders are open! Fill them for big rewards.", 0, 1, 1},
                       Case{1, nullptr, 0, 0, 0}}) {
    SCOPED_TRACE(c.workIndex);
    Spawn& stage = Build();
    WorkPlace* work = stage.AddWork(Row(c.workIndex), FreeCells().front());
    ASSERT_NE(work, nullptr);
    if (c.message) {
      ASSERT_EQ(hud_->messages, std::vector<std::string>{c.message});
      // The text appears one unit above the workplace's root.
      EXPECT_EQ(hud_->messageAt.front(), work->root->transform().position() + Vec3(0, 1, 0));
    } else {
      EXPECT_TRUE(hud_->messages.empty());
    }
    EXPECT_EQ(hud_->guideOn, c.guideOn);
    EXPECT_EQ(hud_->guideOff, c.guideOff);
    EXPECT_EQ(hud_->specialOrder, c.specialOrder);
    NextCase();
  }
}

TEST_F(BuildPlacementTest, TheSuggestionIsTheLastAffordableRowUnlessABoughtEventWorkplaceWaits) {
  // One row of the suggestion table. In the two expected results, -1 stands for no workplace at
  // all.
  struct Case {
    const char* what;
    float gold;
    std::vector<int> built;
    int highest;  // -1: as the built workplaces make it
    bool bought;  // the energy booster's shop row
    int suggested;
    int cheapest;
  };
  // The cheapest row does not depend on gold: with 0 gold it is still row 1, though nothing is
  // suggested. With one kitchen and row 1 already built, even a large sum yields neither; building
  // row 7, a second kitchen, makes row 1 available again.
  const std::vector<Case> cases = {
      {"nothing affordable", 0.0f, {}, -1, false, -1, 1},
      {"the last affordable row wins", 3.0e4f, {}, 4, false, 3, 1},
      {"an ingredient board is offered once per kitchen", 1.0e9f, {1}, 0, false, -1, -1},
      {"a second kitchen offers it again", 0.0f, {1, 7}, 0, false, -1, 1},
      {"a bought event workplace comes first", 3.0e4f, {}, 4, true, FixedWork::EnergyBooster, 1},
      {"until it is built", 3.0e4f, {FixedWork::EnergyBooster}, 4, true, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Spawn& stage = Build();
    DataManager& data = DataManager::Instance();
    // This comes before the builds because the last case also places the energy booster, which
    // AddWork refuses while it is locked.
    if (c.bought) {
      auto purchase = std::make_shared<PurchaseData>();
      purchase->index = FixedWork::EnergyBooster;
      data.Data().purchases.push_back(purchase);
      data.Work().UnlockWork(FixedWork::EnergyBooster, false);
    }
    for (const int index : c.built)
      ASSERT_NE(stage.AddWork(Row(index), FreeCells().front()), nullptr);
    // Highest index and gold are set after the builds, since building pays from the stage's
    // starting gold and affects the highest index. Set earlier, they would no longer hold the
    // case's values when the suggestion is asked for.
    if (c.highest >= 0) data.Derived().highestWorkIndex = c.highest;
    data.Data().gold = BigNumber(c.gold, 0);

    const BuildPlacement::Suggestion got = stage.CheckBuildWork();
    EXPECT_EQ(got.suggested ? got.suggested->index.Get() : -1, c.suggested);
    EXPECT_EQ(got.cheapest ? got.cheapest->index.Get() : -1, c.cheapest);
    if (got.cheapest) {
      // The best price belongs to the cheapest row, not to the suggested one, and is zero when
      // there is no such row.
      EXPECT_EQ(got.best, data.Work().GetWorkBuildCost(*got.cheapest).cost);
    } else {
      EXPECT_TRUE(got.best.IsZero());
    }
    NextCase();
  }
}

TEST_F(BuildPlacementTest, MoveModeMovesToAFreeCellAndLeavesEverythingWhenTheCellIsTaken) {
  Spawn& stage = Build();
  WorkPlace& kitchen = *stage.GetWorkAll().front();
  const GridCell home = kitchen.data->tile;
  const std::vector<GridCell> free = FreeCells();
  control_->MoveModeOn();
  EXPECT_EQ(stage.GridPool().InUseCount(), free.size()) << "the controller shows the grid";
  Tap(FieldGrid::CellToWorld(home));
  ASSERT_EQ(control_->selectedWork(), &kitchen);

  // A record stands on the cell without its workplace on the stage yet: the kitchen stays.
  const GridCell taken = free.front();
  // Adds the record alone, so the cell is taken in the data while no workplace is there to be
  // tapped. The move has to consult the records to refuse it.
  DataManager::Instance().Work().AddWorkData(Row(2), 1, taken);
  const std::uint64_t bakes = stage.NavMesh()->requestedBake();
  Tap(FieldGrid::CellToWorld(taken));
  EXPECT_EQ(kitchen.data->tile, home);
  EXPECT_EQ(kitchen.root->transform().position(), FieldGrid::CellToWorld(home));
  EXPECT_EQ(stage.NavMesh()->requestedBake(), bakes);

  const GridCell to = free.back();
  // The refused tap left the kitchen selected, so this tap moves it without selecting it again.
  Tap(FieldGrid::CellToWorld(to));
  EXPECT_EQ(kitchen.data->tile, to);
  EXPECT_EQ(kitchen.root->transform().position(), FieldGrid::CellToWorld(to));
  EXPECT_GT(stage.NavMesh()->requestedBake(), bakes);
  const std::vector<GridCell> freeNow = FreeCells();
  EXPECT_EQ(stage.GridPool().InUseCount(), freeNow.size()) << "the grid follows the move";
  // The cell the kitchen left must be free again, and the marker count above has to match the new
  // list.
  EXPECT_NE(std::find(freeNow.begin(), freeNow.end(), home), freeNow.end());
  control_->MoveModeOff();
  EXPECT_EQ(stage.GridPool().InUseCount(), 0u);
}

// The grid and the preview as the player sees them: translucent light markers on the free cells
// only, and the preview standing on its cell.
TEST_F(BuildPlacementTest, TheGridLightensTheFreeCellsAndThePreviewStandsOnItsCell) {
  std::string error;
  auto renderer = engine::GlRenderer::OpenOffscreen(540, 960, error);
  if (!renderer) GTEST_SKIP() << "no off-screen GL context here: " << error;
  // The screen size must match the 540 by 960 render target, or projected world points would pick
  // the wrong pixels from the image.
  engine::Screen::SetSize(540, 960);
  Spawn& stage = Build();
  // Renders one frame and returns its pixels. A picture is also written to disk when the
  // environment variable names a folder; the checks do not depend on it.
  const auto draw = [&renderer](const char* name) {
    renderer->BeginFrame(engine::Color(0, 0, 0));
    renderer->RenderWorld();
    renderer->EndFrame();
    engine::Image frame = renderer->ReadFrame();
    if (const char* folder = std::getenv("CATTOWN_PICTURES")) {
      engine::Png::Write(std::string(folder) + "/" + name + ".png", frame);
    }
    return frame;
  };
  // Pixels are stored row by row with four bytes each: in a 540 wide image, x = 10 and y = 2 start
  // at byte (10 + 1080) * 4 = 4360. Points off the screen are clamped to the nearest edge pixel,
  // and alpha is ignored.
  const auto pixel = [](const engine::Image& image, const Vec3& world) {
    const Vec3 at = engine::Camera::main()->WorldToScreenPoint(world);
    const int x = std::clamp(static_cast<int>(at.x), 0, image.width - 1);
    const int y = std::clamp(static_cast<int>(at.y), 0, image.height - 1);
    const auto i = static_cast<std::size_t>((x + y * image.width) * 4);
    return Vec3(image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]);
  };
  const std::vector<GridCell> free = FreeCells();
  const GridCell marked = free.front();
  // On the marker's light rim, and on its see-through middle.
  const Vec3 onRim = FieldGrid::CellToWorld(marked) + Vec3(0.0f, 0.0f, -0.665f);
  const Vec3 onMarker = FieldGrid::CellToWorld(marked) + Vec3(0.35f, 0.0f, 0.35f);
  const Vec3 onKitchenFloor =
      FieldGrid::CellToWorld(stage.GetWorkAll().front()->data->tile) + Vec3(0.6f, 0.0f, -0.6f);
  // Slightly above the last free cell, where a placement at map level 0 puts its preview; bare
  // floor is seen there beforehand.
  const Vec3 previewTop = FieldGrid::CellToWorld(free.back(), 0.15f);
  // The camera settles where a placement will send it, before and after.
  control_->SetTargetCamPos(FieldGrid::CellToWorld(free.back()));
  Frame(240);
  const engine::Image before = draw("build_before");
  const Vec3 floor = pixel(before, onMarker);
  const Vec3 rimFloor = pixel(before, onRim);
  const Vec3 kitchenFloor = pixel(before, onKitchenFloor);
  const Vec3 bare = pixel(before, previewTop);

  stage.ReadyAddWork(Row(2));
  Frame(240);
  const engine::Image during = draw("build_placing");
  // Signed change in brightness summed over three channels: 9 more in each gives 27 and passes the
  // rim's limit of 25, while 8 more gives 24 and does not.
  const auto lift = [](const Vec3& now, const Vec3& was) {
    return (now.x + now.y + now.z) - (was.x + was.y + was.z);
  };
  EXPECT_GT(lift(pixel(during, onRim), rimFloor), 25.0f) << "a free cell shows its light rim";
  const float fill = lift(pixel(during, onMarker), floor);
  EXPECT_GE(fill, 0.0f) << "the marker's middle lightens";
  EXPECT_LT(fill, 60.0f) << "the floor still shows through it";
  // Colour distance is used here instead of lift, so a change of hue at equal brightness would
  // count too. The small allowance covers slight rendering differences.
  EXPECT_LT(glm::distance(pixel(during, onKitchenFloor), kitchenFloor), 6.0f)
      << "the kitchen's cell has no marker";
  EXPECT_GT(glm::distance(pixel(during, previewTop), bare), 30.0f) << "the preview stands there";
}

}  // namespace
}  // namespace game::testing
