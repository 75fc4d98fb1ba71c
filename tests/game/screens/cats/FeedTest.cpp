// Feeding a fish to the cat shown: what changes at the tap, what the animation shows, and the
// taps that must feed nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "game/data/MissionType.h"
#include "game/data/QuestType.h"
#include "game/hud/UIWrapContent.h"
#include "game/screens/cats/UI_Feed.h"
#include "game/shell/ButtonHelper.h"
#include "game/stage/Showcase.h"
#include "tests/game/screens/cats/CatScreensFixture.h"

namespace game::testing {
namespace {

// Drives UI_Feed through its list cells, by a tap or by calling FeedCell directly, against a stock
// the tests replace as they need. A feeding has two stages: the stock, the hearts and the quest
// counters change and are saved at once, while the fish, the cover and the heart label follow over
// the next frames. So the data can be checked right after a feeding, and only the animation needs
// frames to be stepped until flying() turns false.
constexpr int kSwordfish = 11;  // size 1: chewed in bites, 6 hearts
constexpr int kTuna = 10;       // size 0.9: into the cheek, 5 hearts
constexpr int kSardine = 1;     // 1 heart

class FeedTest : public CatScreensTest {
 protected:
  // The fish are given before the screen opens, so the list is built from exactly this stock. One
  // frame then passes before a test looks at the cells.
  UI_Feed& OpenFeeding(const std::vector<int>& fishes) {
    GiveFish(fishes);
    UI_UnitInfo& info = OpenInfo(FirstCat());
    info.SelectTab(UI_UnitInfo::kFeedTab);
    Step();
    return info.feed();
  }
  // The active cell that shows list position id.
  static engine::Node& CellOf(UI_Feed& feed, int id) {
    // A row's number need not be the list position it shows, so the id in its ButtonHelper
    // decides, and hidden rows do not count.
    UIWrapContent& list = Must(feed.list());
    for (std::size_t i = 0; i < list.RowCount(); ++i) {
      engine::Node* row = list.Row(i);
      if (row && row->activeSelf() && Must(row->GetComponent<ButtonHelper>()).id == id) return *row;
    }
    // ADD_FAILURE does not leave the function. Row 0 is returned only to give the caller a valid
    // reference, as the test has failed by then.
    ADD_FAILURE() << "no cell shows position " << id;
    return Must(list.Row(0));
  }
  static int Hearts(const CatUnit& cat) { return cat.data->heartPoints; }
  // Frames until the fish is eaten (about 2.6 s at the most).
  void EatUp(UI_Feed& feed) {
    for (int i = 0; i < 400 && feed.flying(); ++i) Step();
    EXPECT_FALSE(feed.flying());
  }
};

TEST_F(FeedTest, AFedFishLeavesTheListAddsItsHeartsAndCountsTheQuestAllSaved) {
  CatUnit& cat = FirstCat();
  const int before = Hearts(cat);
  const auto quest = Data().Quest().GetQuestProgress(QuestType::FeedCat)[1];
  const auto mission = Data().Quest().GetMissionProgress(MissionType::FeedCat)[1];
  UI_Feed& feed = OpenFeeding({kSwordfish, kSardine, kTuna, kSardine, kTuna});
  Tap(CellOf(feed, 0));

  // The fish goes by its place in the list, not by its kind, and the duplicates behind it keep
  // their order.
  EXPECT_EQ(Fishes(), (std::vector<int>{kSardine, kTuna, kSardine, kTuna}));
  EXPECT_EQ(Hearts(cat), before + 6);
  EXPECT_EQ(Data().Quest().GetQuestProgress(QuestType::FeedCat)[1], quest + 1);
  EXPECT_EQ(Data().Quest().GetMissionProgress(MissionType::FeedCat)[1], mission + 1);
  // The saved values are read back on their own, since the live data would look the same without a
  // save.
  const GameData saved = Saved({SavedValue::Fishes, SavedValue::Units});
  EXPECT_EQ(Plain(saved.fishes), Fishes());
  EXPECT_EQ(static_cast<int>(saved.units.front()->heartPoints), before + 6);
  // The unit keeps its level beside the points, so a feeding has to bring both up to date.
  EXPECT_EQ(cat.heartLevel, Data().Unit().GetUnitHeartLevel(*cat.data).level);
  EXPECT_TRUE(feed.feeding());
  EXPECT_TRUE(Must(feed.cover()).activeSelf());
}

TEST_F(FeedTest, TheCellsAfterTheFedOneSlideInFromOnePitchToTheRight) {
  UI_Feed& feed = OpenFeeding({kSardine, kSardine, kTuna, kSardine, kTuna});
  UIWrapContent& list = Must(feed.list());
  // The places are noted before the feeding because the slide must end exactly there.
  std::vector<engine::Vec3> rest;
  for (std::size_t i = 0; i < list.RowCount(); ++i)
    rest.push_back(Must(list.Row(i)).transform().localPosition());
  engine::Node& first = CellOf(feed, 0);
  // FeedCell is called without a Step after it, so the cells are still at the start of their slide
  // when they are read.
  ASSERT_TRUE(feed.FeedCell(first));
  // Four fish left: the pressed cell shows the next one, and all four start a pitch to the right.
  int shown = 0;
  for (std::size_t i = 0; i < list.RowCount(); ++i) {
    engine::Node& row = Must(list.Row(i));
    if (!row.activeSelf()) continue;
    ++shown;
    EXPECT_NEAR(row.transform().localPosition().x, rest[i].x + UI_Feed::kCellPitch, 0.01f);
  }
  EXPECT_EQ(shown, 4);
  EXPECT_EQ(SpriteOf(first.GetChild(0)), AtlasName("common", "fish_1"));
  Step(12);  // 160 units at 1500 per second
  // 160 units at 1500 per second take about 0.107 s, between 6 and 7 frames, so after 12 each row
  // is back in place.
  for (std::size_t i = 0; i < list.RowCount(); ++i)
    EXPECT_NEAR(Must(list.Row(i)).transform().localPosition().x, rest[i].x, 0.01f);
}

TEST_F(FeedTest, TapsDuringAFeedingStaleCellsAndAClosedScreenFeedNothing) {
  UI_Feed& feed = OpenFeeding({kSardine, kTuna, kSardine});
  CatUnit& cat = FirstCat();
  const int before = Hearts(cat);
  // A cell whose fish was taken from under it (sold, say) feeds nothing.
  Data().Data().fishes[0] = kSwordfish;
  // Position 0 still exists but now holds a swordfish where the cell shows a sardine, so a valid
  // position alone is not enough.
  EXPECT_FALSE(feed.FeedCell(CellOf(feed, 0)));
  // With one fish left, the cell for position 2 points past the end of the stock.
  GiveFish({kSardine});
  EXPECT_FALSE(feed.FeedCell(CellOf(feed, 2)));
  EXPECT_EQ(Hearts(cat), before);

  // The stock again matches what the cells show, so the next feeding is accepted.
  GiveFish({kSardine, kTuna, kSardine});
  ASSERT_TRUE(feed.FeedCell(CellOf(feed, 0)));
  // A second tap while the first fish is eaten, even on another fish.
  EXPECT_FALSE(feed.FeedCell(CellOf(feed, 1)));
  EXPECT_EQ(Data().Data().fishes.size(), 2u);
  EXPECT_EQ(Hearts(cat), before + 1);

  // The cell is looked up while the window is open and pressed after it has closed, as a late tap
  // would be.
  engine::Node& cell = CellOf(feed, 0);
  Windows().CloseUI(UIId::UnitInfo);
  EXPECT_FALSE(feed.FeedCell(cell));
  EXPECT_EQ(Data().Data().fishes.size(), 2u);
}

TEST_F(FeedTest, AFishFedAsTheScreenClosesIsFedOnceAndTheNextOpeningFeedsAgain) {
  UI_Feed& feed = OpenFeeding({kSardine, kTuna});
  CatUnit& cat = FirstCat();
  const int before = Hearts(cat);
  const auto quest = Data().Quest().GetQuestProgress(QuestType::FeedCat)[1];
  ASSERT_TRUE(feed.FeedCell(CellOf(feed, 0)));
  Windows().CloseUI(UIId::UnitInfo);
  // 200 frames are about 3.3 s, longer than the longest feeding, so anything left running would
  // have added its hearts by now.
  Step(200);
  EXPECT_EQ(Fishes(), std::vector<int>{kTuna});
  EXPECT_EQ(Hearts(cat), before + 1);
  const GameData saved = Saved({SavedValue::Fishes, SavedValue::Units});
  EXPECT_EQ(Plain(saved.fishes), std::vector<int>{kTuna});
  EXPECT_EQ(static_cast<int>(saved.units.front()->heartPoints), before + 1);
  EXPECT_FALSE(Must(feed.feedFish()).activeSelf());

  UI_Feed& again = OpenFeeding({kTuna});
  // The window is reused, so flags or a cover left over from the interrupted feeding would block
  // this one.
  EXPECT_EQ(&again, &feed);
  EXPECT_FALSE(again.feeding());
  EXPECT_FALSE(Must(again.cover()).activeSelf());
  ASSERT_TRUE(again.FeedCell(CellOf(again, 0)));
  // One heart from the sardine and five from the tuna: six in all, none counted twice.
  EXPECT_EQ(Hearts(cat), before + 1 + 5);
  EXPECT_EQ(Data().Quest().GetQuestProgress(QuestType::FeedCat)[1], quest + 2);
}

TEST_F(FeedTest, ALargeFishIsChewedInRisingBitesAndTheHeartsShowOnceItIsGone) {
  UI_Feed& feed = OpenFeeding({kSwordfish});
  UI_UnitInfo& info = Info();
  const std::string label = Must(info.heartLabel()).text();
  ASSERT_TRUE(feed.FeedCell(CellOf(feed, 0)));
  // The last fish: the empty hint shows at once, while the fish still flies.
  EXPECT_TRUE(Must(info.hint()).activeSelf());
  EXPECT_TRUE(feed.flying());
  std::vector<float> cuts;
  engine::Material& material = Must(feed.fishMaterial().get());
  while (feed.flying() && cuts.size() < 400) {
    const float cut = material.GetFloat(UI_Feed::kCutoff);
    // A cut height lasts for several frames, so only changes are noted and the list holds one
    // entry for each bite.
    if (cuts.empty() || cuts.back() != cut) cuts.push_back(cut);
    if (feed.flying()) {
      // The points have been in the data since the tap, but the label keeps its old text until the
      // fish is gone.
      EXPECT_EQ(Must(info.heartLabel()).text(), label);
    }
    Step();
  }
  // The fish starts uncut at 0 and then takes the values of kBites in their order.
  std::vector<float> expected = {0.0f};
  expected.insert(expected.end(), UI_Feed::kBites.begin(), UI_Feed::kBites.end());
  EXPECT_EQ(cuts, expected);
  // Each bite lowers the cut height: more of the fish is gone.
  EXPECT_LT(material.GetFloat("level"), 0.0f);
  EXPECT_NE(Must(info.heartLabel()).text(), label);
  EXPECT_FALSE(Must(feed.feedFish()).activeSelf());
  EXPECT_FALSE(feed.feeding());
}

TEST_F(FeedTest, ASmallFishGoesIntoTheCheekInsteadOfBites) {
  UI_Feed& feed = OpenFeeding({kTuna});
  ASSERT_TRUE(feed.FeedCell(CellOf(feed, 0)));
  engine::Node& fish = Must(feed.feedFish());
  engine::Node* cheek = Must(stage_->GetShowcase().Body().head.Get()).GetChild(3);
  ASSERT_NE(cheek, nullptr);
  bool inCheek = false;
  for (int i = 0; i < 400 && feed.flying(); ++i) {
    // The fish hangs on the cheek for only part of the animation, so each frame is looked at and
    // one hit is enough.
    inCheek = inCheek || fish.parent() == cheek;
    EXPECT_EQ(Must(feed.fishMaterial().get()).GetFloat(UI_Feed::kCutoff), 0.0f);
    Step();
  }
  EXPECT_TRUE(inCheek);
  // The fish must return to the window's node, or it would stay attached to the cat's head.
  EXPECT_EQ(fish.parent(), &Info().node());
}

}  // namespace
}  // namespace game::testing
