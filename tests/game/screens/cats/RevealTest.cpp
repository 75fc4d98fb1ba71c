// The new-cat reveal's timing (the star's strike, the cat, its skills popping in, the toast),
// a reveal started again for another cat, the receding trees, and the item reveal's steps.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Renderable.h"
#include "game/hud/UI_Stage.h"
#include "game/screens/cats/UI_ItemReveal.h"
#include "game/screens/cats/UI_ShowCat.h"
#include "tests/game/screens/cats/RoomEditFixture.h"

namespace game::testing {
namespace {

using engine::Node;

// Plays the two reveals frame by frame at 60 frames a second and checks which parts are shown at
// chosen moments. Opening the cat reveal, or calling SetUnit on it, starts its sequence, while the
// item reveal starts when its node becomes active. The frame counts add up from one check to the
// next, so changing one Step moves all the later checks of that test. The helpers read only what
// is shown: the strike is seen by the star going out, and skills are counted by their active
// icons.
class RevealTest : public RoomEditTest {
 protected:
  UI_ShowCat& Reveal() { return Window<UI_ShowCat>(UIId::ShowCat); }
  bool StarShown() { return Must(Reveal().RigPart(UI_ShowCat::kStar)).activeSelf(); }
  // Frames until the star has struck; -1 when it does not within the limit.
  int FramesToStrike(int limit = 600) {
    // The frame is stepped before the star is looked at, so the result includes the frame of the
    // strike. The count starts at the call, not at the opening of the reveal.
    for (int frame = 1; frame <= limit; ++frame) {
      Step();
      if (!StarShown()) return frame;
    }
    return -1;
  }
  Node& SkillIcon(std::size_t i) {
    return Must(Must(Reveal().Part(UI_ShowCat::kSkillRoot)).GetChild(i));
  }
  std::size_t IconCount() {
    Node& root = Must(Reveal().Part(UI_ShowCat::kSkillRoot));
    std::size_t shown = 0;
    // Only active icons count, as the root may hold hidden ones; each true adds one.
    for (std::size_t i = 0; i < root.ChildCount(); ++i) shown += root.GetChild(i)->activeSelf();
    return shown;
  }
  bool ToastShows(const std::string& text) {
    Node* toast = hud_->toast();
    const engine::Label* label = hud_->toastLabel();
    return toast && toast->activeInHierarchy() && label && label->text() == text;
  }
};

TEST_F(RevealTest, TheStarStrikesAfterAboutFiveSecondsThenTheCatAndItsSkillsAppear) {
  cat_->data->skills = {{2, services::MaskedInt(3)}, {5, services::MaskedInt(1)}};
  Windows().OpenShowCat(*cat_);
  UI_ShowCat& reveal = Reveal();
  EXPECT_TRUE(reveal.isRunning());
  EXPECT_FALSE(Must(reveal.Part(UI_ShowCat::kSkip)).activeSelf()) << "two cats or fewer";
  EXPECT_TRUE(Must(reveal.stage()).activeSelf());
  EXPECT_TRUE(Must(hud_->extraCamera()).node().activeSelf());
  Step(60);
  EXPECT_FLOAT_EQ(reveal.treeScroll(), 0.0f) << "the trees wait for the launch";

  const int strike = FramesToStrike();
  // The star waits 2 s and then flies for 1 / 0.34, about 2.94 s: 4.94 s or some 296 frames. The
  // 60 frames stepped earlier belong to that time and are added back.
  EXPECT_NEAR((60 + strike) / 60.0, 2.0 + 1.0 / 0.34, 0.1);
  EXPECT_GT(reveal.treeScroll(), 0.0f);
  EXPECT_FALSE(Must(reveal.StagePart(UI_ShowCat::kArrival)).activeSelf());
  // 63 frames are 1.05 s, after the arrival at 1 s but before the cat at 1.1 s.
  Step(63);  // the arrival after 1 s, the cat 0.1 s later
  EXPECT_TRUE(Must(reveal.StagePart(UI_ShowCat::kArrival)).activeSelf());
  EXPECT_EQ(IconCount(), 0u);
  // 99 frames since the strike make 1.65 s, just past the first skill at 1.1 + 0.5 = 1.6 s.
  Step(36);  // half a second on, the first skill pops in
  ASSERT_EQ(IconCount(), 1u);
  // The icons are centred as a pair from the start, at -50 and 50, so the first does not move when
  // the second appears.
  EXPECT_FLOAT_EQ(SkillIcon(0).transform().localPosition().x, -50.0f);
  EXPECT_EQ(SpriteOf(&SkillIcon(0)), AtlasName("skill_2"));
  Step(30);
  ASSERT_EQ(IconCount(), 2u);
  EXPECT_FLOAT_EQ(SkillIcon(1).transform().localPosition().x, 50.0f);
  EXPECT_EQ(SpriteOf(&SkillIcon(1)), AtlasName("skill_5"));
  Step(40);
  EXPECT_FALSE(reveal.isRunning());
  EXPECT_FALSE(Must(reveal.Part(UI_ShowCat::kOverlay)).activeSelf());
  EXPECT_TRUE(ToastShows(Text(UI_ShowCat::kNewCatKey)));

  // The sequence has ended by itself but the window stays open; Skip then closes it and turns off
  // the stage and the extra camera.
  reveal.Skip();
  EXPECT_FALSE(Windows().IsOpen(UIId::ShowCat));
  EXPECT_FALSE(Must(reveal.stage()).activeSelf());
  EXPECT_FALSE(Must(hud_->extraCamera()).node().activeSelf());
}

TEST_F(RevealTest, ARevealStartedAgainRunsOnlyTheNewSequenceAndTheSkipShowsFromTheThirdCat) {
  auto& units = Data().Data().units;
  // Empty records are enough here, since the skip button depends on how many cats there are.
  units.push_back(std::make_shared<UnitData>());
  units.push_back(std::make_shared<UnitData>());
  cat_->data->skills = {};
  Windows().OpenShowCat(*cat_);
  EXPECT_TRUE(Must(Reveal().Part(UI_ShowCat::kSkip)).activeSelf());
  Step(240);  // 4 s: the first run's star is well on its way
  ASSERT_GT(Reveal().starProgress(), 0.3f);
  // The window stays open, so the running sequence has to be replaced and not joined by a second
  // one.
  Reveal().SetUnit(*cat_);
  Step();
  EXPECT_LT(Reveal().starProgress(), 0.01f);
  // The first run would strike in under a second; only the new one runs, about 4.9 s long.
  const int strike = FramesToStrike();
  EXPECT_NEAR(strike / 60.0, 2.0 + 1.0 / 0.34, 0.1);
  // One second to the arrival, 0.1 s to the cat and half a second after it, with 10 frames to
  // spare.
  Step(60 + 6 + 30 + 10);
  EXPECT_FALSE(Reveal().isRunning());
  EXPECT_EQ(IconCount(), 0u) << "no skills, no icons";
  EXPECT_FALSE(Must(Reveal().Part(UI_ShowCat::kSkip)).activeSelf());
}

TEST_F(RevealTest, TreesRecedeAndDrawBehindEachOtherByTheirPhase) {
  Windows().OpenShowCat(*cat_);
  UI_ShowCat& reveal = Reveal();
  // The entry is copied, but its handles still lead to the same tree in the scene, so PlaceTree
  // moves the real one.
  RevealTree tree = reveal.trees()[0];
  struct Case {
    float p;
    int order;
  };
  // The order drops by one for each full tenth of the way: 0.09 is still 50, and 0.55 gives 50 - 5
  // = 45.
  for (const Case c :
       {Case{0.0f, 50}, Case{0.09f, 50}, Case{0.1f, 49}, Case{0.55f, 45}, Case{1.0f, 40}}) {
    reveal.PlaceTree(tree, c.p);
    EXPECT_EQ(Must(tree.renderer.Get()).sortingOrder(), c.order) << c.p;
  }
  reveal.PlaceTree(tree, 0.0f);
  Node& made = Must(tree.tree.Get());
  EXPECT_EQ(made.transform().localPosition(), tree.startPos);
  EXPECT_FLOAT_EQ(std::fabs(made.transform().localScale().y), UI_ShowCat::kTreeNearScale.y);
  reveal.PlaceTree(tree, 1.0f);
  EXPECT_EQ(made.transform().localPosition(), tree.endPos);
  EXPECT_FLOAT_EQ(std::fabs(made.transform().localScale().y), UI_ShowCat::kTreeFarScale.y);
  // Even trees stand on the right, odd ones on the left; tree 0 is mirrored.
  EXPECT_GT(reveal.trees()[0].startPos.x, 0.0f);
  EXPECT_LT(reveal.trees()[1].startPos.x, 0.0f);
  EXPECT_LT(Must(reveal.trees()[0].tree.Get()).transform().localScale().x, 0.0f);
}

TEST_F(RevealTest, TheItemRevealBringsItsPartsInTurnAndEndsAtATouch) {
  Node& canvas = Must(GameManager::Instance().GetRootUI());
  UI_ItemReveal& reveal = UI_ItemReveal::Build(canvas);
  const auto shown = [&](UI_ItemReveal::Child part) {
    return Must(reveal.Part(part)).activeSelf();
  };
  // Becoming active starts the sequence; building it does not show it.
  reveal.node().SetActive(true);
  Step();
  EXPECT_TRUE(reveal.isRunning());
  EXPECT_FALSE(shown(UI_ItemReveal::kDetail1));
  EXPECT_FALSE(shown(UI_ItemReveal::kLast));
  // 63 frames in, just over a second, kLast is already there although the details are still to
  // come.
  Step(62);
  EXPECT_TRUE(shown(UI_ItemReveal::kLast));
  EXPECT_FALSE(shown(UI_ItemReveal::kDetail1));
  Step(19);
  EXPECT_TRUE(shown(UI_ItemReveal::kDetail1));
  EXPECT_TRUE(shown(UI_ItemReveal::kDetail2));
  EXPECT_FALSE(shown(UI_ItemReveal::kDetail3));
  Step(40);
  EXPECT_TRUE(shown(UI_ItemReveal::kDetail3));
  EXPECT_TRUE(reveal.isWaiting());
  EXPECT_TRUE(ToastShows(Text(UI_ItemReveal::kToastKey)));
  // The press and the release get a frame each, so that both are seen as separate input.
  inject_.TouchDown(0, 10.0f, 10.0f);
  Step();
  inject_.TouchUp(0);
  Step();
  EXPECT_FALSE(reveal.isRunning());
  EXPECT_FALSE(Must(hud_->toast()).activeInHierarchy());
  // Shown again, it runs again from the start.
  reveal.node().SetActive(false);
  // Switching the node off and on must also hide the parts that the first run left showing.
  reveal.node().SetActive(true);
  Step();
  EXPECT_TRUE(reveal.isRunning());
  EXPECT_FALSE(shown(UI_ItemReveal::kDetail1));
}

}  // namespace
}  // namespace game::testing
