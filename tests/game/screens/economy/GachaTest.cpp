#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "game/data/InitConstants.h"
#include "game/data/text/NumberText.h"
#include "game/screens/economy/UI_Gacha.h"
#include "game/shell/InterfaceCamera.h"
#include "game/shell/UIId.h"
#include "tests/game/screens/economy/EconomyFixture.h"

namespace game::testing {
namespace {

class GachaTest : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    box_ = &BuildWork(UI_Gacha::kBoxWork);
    box_->data->count = Row(UI_Gacha::kBoxWork).dailyCount.Get();
  }
  UI_Gacha& Open() {
    Windows().OpenGacha();
    Step();
    return Window<UI_Gacha>(UIId::Gacha);
  }
  static std::shared_ptr<EquipData> Equip(int index) {
    for (const auto& equip : Data().Data().equips) {
      if (equip && equip->index == index) return equip;
    }
    return nullptr;
  }
  // Some equipment owned: the ad box is no longer the free first box.
  static void OwnEquipment() { Must(Equip(101).get()).pieces = 1; }
  static int CompleteTime() { return Row(UI_Gacha::kBoxWork).completeTime.Get(); }

  // Taps through the reveal, noting every items-left count the open panel shows.
  std::vector<std::string> RevealAll(UI_Gacha& gacha) {
    std::vector<std::string> left;
    engine::Node& panel = Must(gacha.openPanel());
    for (int round = 0; round < 200 && gacha.isRevealing(); ++round) {
      for (int frame = 0; frame < 30; ++frame) {
        Step();
        const std::string text = TextOf(panel.GetChild(0));
        if (panel.activeInHierarchy() && (left.empty() || left.back() != text))
          left.push_back(text);
      }
      Tap(gacha.node());
    }
    return left;
  }

  WorkPlace* box_ = nullptr;
};

TEST_F(GachaTest, ANewPlayersFirstBoxIsFreeAlwaysTheSameItemAndLeavesTheCounterAlone) {
  box_->data->count = -2;  // even under the cooldown
  UI_Gacha& gacha = Open();
  EXPECT_TRUE(UI_Gacha::IsFirstBox());
  EXPECT_TRUE(gacha.adBoxReady());
  EXPECT_EQ(TextOf(Must(gacha.adButton()).GetChild(0)), Text(UI_Gacha::kFreeKey));

  gacha.OpenBox_Ads();
  EXPECT_TRUE(ads_->shown.empty());
  const int draws = InitConstants::Instance().EquipRewardDraws();
  EXPECT_EQ(Must(Equip(UI_Gacha::kFirstBoxItem).get()).pieces.Get(),
            draws * InitConstants::Instance().FixedEquipPieces());
  EXPECT_EQ(box_->data->count.Get(), -2);
  EXPECT_EQ(box_->data->lastTime,
            services::DeviceClock::Current().Now().AddSeconds(-CompleteTime()));
  EXPECT_TRUE(InterfaceCamera::IsInputDisabled());

  // Items fly one by one, the count of those to come falling to 0; then the summary.
  std::vector<std::string> expected;
  for (int i = draws; i >= 0; --i) expected.push_back(std::to_string(i));
  EXPECT_EQ(RevealAll(gacha), expected);
  EXPECT_FALSE(gacha.isRevealing());
  EXPECT_FALSE(InterfaceCamera::IsInputDisabled());
  EXPECT_TRUE(Must(gacha.mainPanel()).activeSelf());
  EXPECT_FALSE(UI_Gacha::IsFirstBox());
}

TEST_F(GachaTest, AdBoxesCountDownTheDayWithACooldownBetweenThem) {
  OwnEquipment();
  box_->data->count = 3;
  UI_Gacha& gacha = Open();
  const int daily = Row(UI_Gacha::kBoxWork).dailyCount.Get();
  EXPECT_EQ(Must(gacha.adTimeLabel()).text(), "3/" + std::to_string(daily));

  // An ad that is not watched to the end opens nothing.
  gacha.OpenBox_Ads();
  ASSERT_EQ(ads_->shown.size(), 1u);
  EXPECT_EQ(box_->data->count.Get(), 3);

  ads_->shown[0].reward();
  EXPECT_EQ(box_->data->count.Get(), -2);
  EXPECT_EQ(box_->data->lastTime, services::DeviceClock::Current().Now());
  EXPECT_FALSE(gacha.adBoxReady());
  RevealAll(gacha);
  Step(70);
  EXPECT_EQ(Must(gacha.adTimeLabel()).text(), NumberText::GetTimeString2(CompleteTime()));
  // While cooling down the button opens nothing.
  gacha.OpenBox_Ads();
  EXPECT_EQ(ads_->shown.size(), 1u);

  // The stage's timer ends the cooldown; the window notices within a second.
  clock_->Advance(CompleteTime() + 1);
  Step(130);
  EXPECT_EQ(box_->data->count.Get(), 2);
  EXPECT_TRUE(gacha.adBoxReady());
  EXPECT_EQ(Must(gacha.adTimeLabel()).text(), "2/" + std::to_string(daily));

  // The day's last box: none left, the countdown runs to the next day.
  box_->data->count = 1;
  gacha.ShowAdsButton();
  gacha.OpenBox_Ads();
  ASSERT_EQ(ads_->shown.size(), 2u);
  ads_->shown[1].reward();
  EXPECT_EQ(box_->data->count.Get(), 0);
  RevealAll(gacha);
  Step(70);
  const double toMidnight =
      (Data().Daily().GetNextMidnight() - services::DeviceClock::Current().Now()).TotalSeconds();
  EXPECT_EQ(Must(gacha.adTimeLabel()).text(),
            NumberText::GetTimeString2(static_cast<int>(toMidnight)));
  // A second report of the same ad opens no box the day no longer has.
  ads_->shown[1].reward();
  EXPECT_EQ(box_->data->count.Get(), 0);
  EXPECT_FALSE(gacha.isRevealing());
}

TEST_F(GachaTest, TheGemBoxIsPaidFirstAndDrawsItsItemsWithTheScriptedDraws) {
  OwnEquipment();
  const int price = Must(AssetManager::Instance().Find<Entity_Shop>(UI_Gacha::kGemBoxShopRow)).cost;
  Data().Data().gem = price - 1;
  UI_Gacha& gacha = Open();
  gacha.OpenBox_Gem();
  EXPECT_FALSE(gacha.isRevealing());
  EXPECT_EQ(Data().Currency().GetGem(), price - 1);

  Data().Data().gem = price + 5;
  const int draws = InitConstants::Instance().EquipGemBoxDraws();
  for (int i = 0; i < draws; ++i) random_->PushInts({0, 3});  // the first box item, 3 pieces
  gacha.OpenBox_Gem();
  EXPECT_EQ(Data().Currency().GetGem(), 5);
  EXPECT_EQ(Must(Equip(101).get()).pieces.Get(), 1 + 3 * draws);
  EXPECT_TRUE(gacha.isRevealing());
  RevealAll(gacha);
  // Every draw has its summary icon, centred 160 apart.
  engine::Node& row = Must(gacha.summaryRow());
  ASSERT_GE(row.ChildCount(), static_cast<std::size_t>(draws));
  EXPECT_FALSE(row.GetChild(0)->activeSelf());  // hidden again once the summary is closed
  EXPECT_FLOAT_EQ(row.GetChild(0)->transform().localPosition().x,
                  -static_cast<float>(draws - 1) * 80.0f);
}

}  // namespace
}  // namespace game::testing
