#include <gtest/gtest.h>

#include "engine/ui/Label.h"
#include "game/data/QuestType.h"
#include "game/data/text/NumberText.h"
#include "game/minigames/MiniGamesPort.h"
#include "game/minigames/UI_Frog.h"
#include "game/shell/UIId.h"
#include "tests/game/screens/economy/EconomyFixture.h"

namespace game::testing {
namespace {

class FrogTest : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    MiniGamesPort::Install();
    ads_->ready = true;
    stage_->SpawnFrog();
    Step(3);
    // The frog must be visible before a test begins, since its vanishing is later taken as proof
    // of payment.
    ASSERT_TRUE(FrogShown());
  }
  bool FrogShown() const {
    engine::Node* frog = stage_->GetFrogTrans();
    return frog && frog->activeSelf();
  }
  UI_Frog& Open() {
    Windows().OpenFrog();
    Step();
    return Window<UI_Frog>(UIId::Frog);
  }
  static std::string RewardText() {
    return NumberText::GetStringNumber(Data().Offline().GetFrogReward(), UI_Frog::kBareAmount);
  }
  static std::int64_t FrogQuest() {
    return Data().Quest().GetQuestProgress(QuestType::FrogReward)[1];
  }
};

TEST_F(FrogTest, TheAdsRewardPaysTheFrogOnceAndSendsItAway) {
  UI_Frog& frog = Open();
  EXPECT_EQ(TextOf(frog.amountLabel()), RewardText());
  // The balance, the reward and the quest count are read before the tap, so the payment is
  // measured against values it has not touched.
  const BigNumber energy = Data().Data().energy;
  const BigNumber reward = Data().Offline().GetFrogReward();
  const std::int64_t quest = FrogQuest();

  Tap(Must(frog.rewardButton()));
  EXPECT_FALSE(Windows().IsOpen(UIId::Frog));
  ASSERT_EQ(ads_->shown.size(), 1u);
  EXPECT_EQ(ads_->shown[0].message, Text(UI_Frog::kAdOfferKey));
  EXPECT_EQ(ads_->shown[0].amount, RewardText());
  EXPECT_TRUE(FrogShown());  // nothing is paid before the ad's reward

  ads_->shown[0].reward();
  ads_->shown[0].reward();  // a second report of the same ad pays nothing
  EXPECT_EQ(Data().Data().energy, energy + reward);
  EXPECT_EQ(FrogQuest(), quest + 1);
  EXPECT_FALSE(FrogShown());
}

TEST_F(FrogTest, AnAdThatIsDeclinedOrSupersededPaysNothingAndTheFrogStays) {
  const std::int64_t quest = FrogQuest();
  Tap(Must(Open().rewardButton()));
  // The cancel callback is optional. Without one, the ad just stays unanswered, and that must pay
  // nothing either.
  if (ads_->shown[0].cancel) ads_->shown[0].cancel();
  EXPECT_TRUE(FrogShown());
  EXPECT_EQ(FrogQuest(), quest);

  // Tapped again, the frog offers a new ad; only that one's reward pays.
  Tap(Must(Open().rewardButton()));
  ASSERT_EQ(ads_->shown.size(), 2u);
  // The first ad reports its reward after the second was offered. Such a late report must neither
  // pay nor send the frog away, so the second ad can still pay.
  ads_->shown[0].reward();
  EXPECT_EQ(FrogQuest(), quest);
  EXPECT_TRUE(FrogShown());
  ads_->shown[1].reward();
  EXPECT_EQ(FrogQuest(), quest + 1);
  EXPECT_FALSE(FrogShown());
}

}  // namespace
}  // namespace game::testing
