// The HUD's build button: the build window while a cell is free, else the map expansion that
// pays once under the white cover and rebuilds the field; the build badge against the gold; move
// mode over the HUD.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiRoot.h"
#include "game/data/DataManager.h"
#include "game/data/QuestType.h"
#include "game/data/records/MailData.h"
#include "game/data/text/NumberText.h"
#include "game/hud/HudBuild.h"
#include "game/hud/HudButtons.h"
#include "game/hud/StageHudPort.h"
#include "game/hud/UIButton.h"
#include "game/hud/UI_DotMark.h"
#include "game/hud/UI_Stage.h"
#include "game/ports/Ports.h"
#include "game/shell/CommonPopupManager.h"
#include "game/shell/Layers.h"
#include "game/shell/PopupType.h"
#include "game/shell/UIId.h"
#include "game/shell/UIManager.h"
#include "game/stage/Control.h"
#include "game/stage/LocalNavMeshBuilder.h"
#include "tests/game/hud/HudStageFixture.h"
#include "tests/support/Must.h"

namespace game::testing {
namespace {

// Drives the HUD's build button on a started stage and checks the outcome in the shared player
// data, the popup manager and the HUD. The expansion tests mark the map as full, set the gold in
// relation to the price, press the button, answer the question and then run frames until the cover
// is through. The payment is taken at the answer, so the gold has to be in place before Click_YES.
// The fixture replaces two callbacks of HudBuild, and the tests read what was reported from badge_
// and ratings_.
class HudBuildTest : public HudStageTest {
 protected:
  void SetUp() override {
    HudStageTest::SetUp();
    // Build() goes through hud_, so the base SetUp has to run first. The recorder shows the value
    // that was handed over, not a drawn badge.
    Build().setBuildBadge = [this](bool on) { badge_ = on; };
    Build().requestRating = [this] { ++ratings_; };
  }

  DataManager& Data() { return DataManager::Instance(); }
  HudBuild& Build() { return hud_->hudBuild(); }
  CommonPopupManager& Popups() { return CommonPopupManager::Instance(); }
  // The price is read afresh at each call. If there is none, the expectation fails but the test
  // goes on with a default BigNumber, so later failures in the same test may only follow from that
  // one.
  BigNumber Price() {
    const std::optional<BigNumber> price = HudBuild::ExpansionPrice();
    EXPECT_TRUE(price.has_value()) << "the highest built workplace has a row";
    return price.value_or(BigNumber());
  }

  // Every cell of the map taken, as the build window's last placement leaves it.
  void FillMap() { Data().Derived().hasFreeCell = false; }

  // Through the fade in, the rebuild, the wait and the fade out.
  void RunCover() {
    // A fixed 200 frames, not a wait for Expanding() to end, so a flow that never finishes fails
    // an expectation and does not hang the run.
    for (int i = 0; i < 200; ++i) {
      Frames(1);
      // The mesh is fetched again and tested for null on each pass, so no pointer is held across
      // the field's rebuild. Waiting for the bake here keeps the result independent of how long a
      // bake takes.
      if (LocalNavMeshBuilder* mesh = stage_->NavMesh()) mesh->WaitForBake();
    }
  }

  // Stays empty until the callback runs, which tells "not checked yet" from "checked and off".
  std::optional<bool> badge_;
  int ratings_ = 0;
};

TEST_F(HudBuildTest, AFreeCellOpensTheBuildWindowAndNeverAsks) {
  // This flag alone picks the window over the expansion question; the gold is left as the fixture
  // has it.
  Data().Derived().hasFreeCell = true;
  Build().UIOn_Build();
  EXPECT_TRUE(UIManager::Instance().IsOpen(UIId::Build));
  EXPECT_FALSE(Popups().IsOpenPopup());
  EXPECT_EQ(Data().Work().GetMapLevel(), 0);
}

TEST_F(HudBuildTest, TheExpansionPaysOnceRaisesTheMapAndMailsAMillionTheFirstTime) {
  FillMap();
  const BigNumber price = Price();
  // Three prices leave enough for a second payment, so a double charge would really go through and
  // show: paid once leaves two prices, paid twice would leave one.
  Data().Data().gold = price * 3.0f;
  const BigNumber paidOnce = Data().Data().gold + (BigNumber() - price);
  const std::size_t mails = Data().Data().mails.size();
  const std::uint64_t bakes = Must(stage_->NavMesh()).requestedBake();

  Build().UIOn_Build();
  ASSERT_EQ(Popups().CurrentKind(), PopupType::Notice);
  EXPECT_EQ(Popups().Text(), engine::Localization::Instance().Get(HudBuild::kExpandQuestionKey));
  EXPECT_EQ(Popups().Text1(), NumberText::GetStringNumber(price, 1));
  // The double tap: the button again while asked, the answer twice, the button during the flash.
  Build().UIOn_Build();
  Popups().Click_YES();
  Popups().Click_YES();
  // Expanding() is on from the accepted answer until the cover is gone. While it is on, another
  // press must not open the question again.
  EXPECT_TRUE(Build().Expanding());
  Build().UIOn_Build();
  EXPECT_FALSE(Popups().IsOpenPopup());
  EXPECT_EQ(Data().Data().gold, paidOnce);
  EXPECT_EQ(Data().Work().GetMapLevel(), 0) << "the map changes under the full cover";

  RunCover();
  EXPECT_EQ(Data().Data().gold, paidOnce);
  EXPECT_EQ(Data().Work().GetMapLevel(), 1);
  EXPECT_FALSE(Build().Expanding());
  // Only growth is asked for, so the number of bakes one rebuild requests stays open.
  EXPECT_GT(Must(stage_->NavMesh()).requestedBake(), bakes);
  EXPECT_EQ(Data().Quest().GetQuestProgress(QuestType::ExpandMap)[1], 1);
  ASSERT_EQ(Data().Data().mails.size(), mails + 1);
  const MailData& mail = *Data().Data().mails.back();
  EXPECT_EQ(mail.kind, 1);
  EXPECT_EQ(static_cast<int>(mail.rewardType), 1);
  // Mantissa 1 and exponent 6, that is 1 x 10^6, the million.
  EXPECT_EQ(mail.amount, BigNumber(1.0f, 6));
  // Comparing the whole optional also fails when the callback never ran.
  EXPECT_EQ(badge_, std::optional<bool>(false));
  EXPECT_EQ(ratings_, 1);

  // The second expansion: another level, no second mail.
  FillMap();
  // Exactly the price is the least gold that passes, so an equal amount must count as enough.
  Data().Data().gold = Price();
  Build().UIOn_Build();
  Popups().Click_YES();
  RunCover();
  EXPECT_EQ(Data().Work().GetMapLevel(), 2);
  EXPECT_EQ(Data().Data().mails.size(), mails + 1);
  EXPECT_EQ(ratings_, 2);
}

TEST_F(HudBuildTest, TheFieldIsRebuiltForTheNewLevel) {
  FillMap();
  const std::size_t cells = Data().Derived().buildCells.size();
  Data().Data().gold = Price();
  Build().UIOn_Build();
  Popups().Click_YES();
  RunCover();
  EXPECT_GT(Data().Derived().buildCells.size(), cells);
  // FillMap() left this false, so a true here comes from the rebuild working it out again.
  EXPECT_TRUE(Data().Derived().hasFreeCell);
}

TEST_F(HudBuildTest, NotEnoughGoldShowsTheToastAndChangesNothing) {
  FillMap();
  const BigNumber price = Price();
  const BigNumber gold = price * 0.5f;
  Data().Data().gold = gold;
  Build().UIOn_Build();
  // The question can be answered with yes although the gold is short; the refusal comes with the
  // answer.
  Popups().Click_YES();
  // The full time of a cover is run even so, to catch a change of gold or map that would come
  // late.
  RunCover();
  EXPECT_EQ(Data().Data().gold, gold);
  EXPECT_EQ(Data().Work().GetMapLevel(), 0);
  EXPECT_EQ(Must(hud_->toastLabel()).text(),
            engine::Localization::Instance().Get(HudBuild::kNotEnoughGoldKey));
  EXPECT_FALSE(Build().Expanding()) << "a failed payment gives the button back";
}

TEST_F(HudBuildTest, TheBadgeFollowsTheGoldAFrameAfterItsRefresh) {
  FillMap();
  const BigNumber price = Price();
  struct Case {
    float times;
    bool on;
  };
  // Gold equal to the price lights the badge and 0.99 of it does not. The order on, off, on makes
  // each case turn the previous result round, so a stale buildReady() would fail.
  for (const Case c : {Case{1.0f, true}, Case{0.99f, false}, Case{100.0f, true}}) {
    Data().Data().gold = price * c.times;
    // Without the reset the value of the previous case would still be there, and the "waits a
    // frame" check would fail.
    badge_.reset();
    hud_->RefreshGoldUI();
    EXPECT_FALSE(badge_.has_value()) << "the check waits a frame";
    Frames(1);
    EXPECT_EQ(badge_, std::optional<bool>(c.on)) << "gold " << c.times << " x the price";
    EXPECT_EQ(Build().buildReady(), c.on);
  }
}

TEST_F(HudBuildTest, MoveModeKeepsTheTopBarAndTheExitRestoresTheHud) {
  // The panel is a sibling of the HUD's root, so it is not among the children that move mode
  // switches off.
  engine::Node& panel = engine::Node::Create("MoveMode", hud_->hudRoot()->parent());
  engine::Node& exit = engine::Node::Create("Exit", &panel);
  engine::Button& button = exit.AddComponent<engine::Button>();
  button.onClick.Add([] { ADD_FAILURE() << "the old handler is replaced"; });
  // Hidden at the start, so its showing later is the work of OnButton_MoveModeOn().
  panel.SetActive(false);
  Build().SetMoveModePanel(&panel);
  // The program puts the touch controller on the rig; the stage fixture does not.
  Control& control =
      Must(engine::World::Current().FindWithTag(Control::kTag)).AddComponent<Control>();

  Build().OnButton_MoveModeOn();
  EXPECT_TRUE(control.IsMoveMode());
  EXPECT_TRUE(hud_->IsMainUIOff());
  engine::Node& main = Must(hud_->hudRoot());
  EXPECT_TRUE(Must(main.GetChild(0)).activeInHierarchy()) << "the top bar stays";
  // Child 0 is the top bar checked above, so the loop starts past it.
  for (std::size_t i = 1; i < main.ChildCount(); ++i)
    EXPECT_FALSE(Must(main.GetChild(i)).activeInHierarchy()) << Must(main.GetChild(i)).Name();
  EXPECT_TRUE(panel.activeInHierarchy());
  EXPECT_TRUE(Must(hud_->titlePanel()).activeInHierarchy());

  button.onClick.Fire();
  EXPECT_FALSE(control.IsMoveMode());
  EXPECT_FALSE(hud_->IsMainUIOff());
  EXPECT_FALSE(panel.activeInHierarchy());
  EXPECT_FALSE(Must(hud_->titlePanel()).activeInHierarchy());
}

// The HUD's own buttons run the flow: the build button opens the window, the move button enters
// move mode.
TEST_F(HudBuildTest, TheHudsButtonsRunTheBuildFlow) {
  HudButtons& buttons = Must(hud_->buttons());
  // Fires the handler directly, without a touch, so this proves the wiring of the buttons and not
  // that a finger can reach them.
  const auto click = [](engine::Node* button) {
    Must(Must(button).GetComponent<UIButton>()).onClick.Fire();
  };
  Data().Derived().hasFreeCell = true;
  click(buttons.buildButton());
  EXPECT_TRUE(UIManager::Instance().IsOpen(UIId::Build));
  UIManager::Instance().CloseLastUI();
  click(buttons.moveModeButton());
  EXPECT_TRUE(Must(buttons.moveModePanel()).activeInHierarchy());
}

}  // namespace
}  // namespace game::testing
