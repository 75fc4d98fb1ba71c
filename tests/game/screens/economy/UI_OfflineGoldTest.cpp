/*
 * Checks the popup that pays out the gold and energy gathered while the player was away. SetUp
 * puts known balances and waiting amounts both in the game record and in the save file.
 * Collecting, either plainly or through an ad's reward callback, adds the waiting amounts to the
 * balances, clears them and closes every window, and it must do so once however often it is
 * triggered. The last test makes the disk fail midway to show that the payments and the cleared
 * amounts reach the file together.
 */
#include "game/screens/economy/UI_OfflineGold.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/UiSprite.h"
#include "game/data/InitConstants.h"
#include "game/data/text/NumberText.h"
#include "game/hud/StageHudPort.h"
#include "game/shell/UIId.h"
#include "services/save/SaveFile.h"
#include "tests/game/screens/economy/EconomyFixture.h"

namespace game::testing {
namespace {

class UI_OfflineGoldTest : public EconomyTest {
 protected:
  // The balances start at 1000 gold and 2000 energy, with 500 gold and 300 energy waiting. Zero
  // minutes away is chosen for the one-minute minimum the popup shows.
  void SetUp() override {
    EconomyTest::SetUp();
    GameData& record = Data().Data();
    record.gold = BigNumber(1, 3);
    record.energy = BigNumber(2, 3);
    record.offlineGold = BigNumber(5, 2);
    record.offlineEnergy = BigNumber(3, 2);
    record.offlineMinutes = 0;
    for (SavedValue value : {SavedValue::Gold, SavedValue::Energy, SavedValue::OfflineGold,
                             SavedValue::OfflineEnergy, SavedValue::OfflineMinutes}) {
      Data().Store().QueueSave(value);
    }
    // Writes the starting values out now, so a later look at the file can tell old values from new
    // ones.
    Data().FlushPendingSaves();
  }
  // The simulated fault is static and would outlast the test, so it is cleared first, even when a
  // test stopped while the disk was full.
  void TearDown() override {
    services::SaveFile::SimulateDiskFault(services::SaveFile::DiskFault::None);
    EconomyTest::TearDown();
  }

  UI_OfflineGold& Open() {
    Windows().OpenOfflineGold();
    return Window<UI_OfflineGold>(UIId::OfflineGold);
  }
  static std::string LabelText(engine::Node* node) {
    return Must(Must(node).GetComponent<engine::Label>()).text();
  }
  // Reads the file, not the record in memory. A missing key gives an empty optional, which equals
  // no amount, so comparisons against it fail instead of passing as zero.
  static std::optional<BigNumber> Stored(SavedValue value) {
    auto json = Must(Data().File()).LoadJson(PlayerStore::KeyOf(value));
    if (!json) return std::nullopt;
    return json->get<BigNumber>();
  }
  static int Factor() { return InitConstants::Instance().OfflineAdMultiplier(); }
  static BigNumber Gold() { return Data().Data().gold; }
  static BigNumber Energy() { return Data().Data().energy; }

  // Another window open behind the popup: collecting closes every window.
  void OpenAnotherWindow() { Windows().OpenQuest(); }
};

TEST_F(UI_OfflineGoldTest, ThePopupShowsTheAmountsAndAtLeastOneMinuteOfTheCap) {
  UI_OfflineGold& popup = Open();
  engine::Node& root = popup.node();
  EXPECT_EQ(LabelText(root.GetChild(0)), NumberText::GetStringNumber(BigNumber(5, 2), 0));
  EXPECT_EQ(LabelText(root.GetChild(1)), NumberText::GetStringNumber(BigNumber(3, 2), 0));
  const engine::Localization& texts = engine::Localization::Instance();
  const std::string oneMinute = texts.Format(UI_OfflineGold::kMinutesKey, 1);
  EXPECT_EQ(LabelText(root.GetChild(2)), texts.Format(UI_OfflineGold::kAwayKey, oneMinute));
  const int cap = Data().Derived().maxOfflineMinutes;
  // The cap divides the expected bar value below, so it must be above zero here.
  ASSERT_GT(cap, 0);
  engine::Node& bar = Must(root.GetChild(3));
  EXPECT_FLOAT_EQ(Must(bar.GetComponent<engine::ProgressBar>()).value(),
                  1.0f / static_cast<float>(cap));
  EXPECT_EQ(LabelText(bar.GetChild(2)), oneMinute + Text(UI_OfflineGold::kSeparatorKey) +
                                            texts.Format(UI_OfflineGold::kMinutesKey, cap));

  // The ad button turns ready within a tenth of a second of an ad being ready.
  engine::Node& face = Must(Must(popup.adButton()).GetChild(2));
  auto faceName = [&] { return Must(Must(face.GetComponent<engine::UiSprite>()).sprite()).name; };
  // At 60 steps a second, 12 steps are 0.2 seconds, enough for a refresh to have passed with no ad
  // ready. The 7 steps further down are about 0.117 seconds, just over the promised tenth.
  Step(12);
  EXPECT_EQ(faceName(), UI_OfflineGold::kAdWaitingSprite);
  ads_->ready = true;
  Step(7);
  EXPECT_EQ(faceName(), UI_OfflineGold::kAdReadySprite);
}

TEST_F(UI_OfflineGoldTest, ShareOfTheCapIsGuardedAgainstACapOfZero) {
  // 30 of 120 minutes is a quarter, 500 of 120 is held at 1, and a cap of zero gives a full bar
  // instead of a division by zero.
  EXPECT_FLOAT_EQ(UI_OfflineGold::TimeShare(30, 120), 0.25f);
  EXPECT_FLOAT_EQ(UI_OfflineGold::TimeShare(500, 120), 1.0f);
  EXPECT_FLOAT_EQ(UI_OfflineGold::TimeShare(1, 0), 1.0f);
  // The cap is changed before the popup opens, so the guard is also seen working in the bar
  // itself.
  Data().Derived().maxOfflineMinutes = 0;
  UI_OfflineGold& popup = Open();
  EXPECT_FLOAT_EQ(Must(Must(popup.node().GetChild(3)).GetComponent<engine::ProgressBar>()).value(),
                  1.0f);
}

TEST_F(UI_OfflineGoldTest, ThePlainCollectPaysOnceClearsEverythingAndClosesEveryWindow) {
  OpenAnotherWindow();
  UI_OfflineGold& popup = Open();
  hud_->ShowOfflineGold(true);
  popup.GetGold();
  popup.GetGold();  // a second tap on the same frame
  Step(2);
  // 1000 and 500 make 1500; a second payment would show as 2000.
  EXPECT_EQ(Gold(), BigNumber(1, 3) + BigNumber(5, 2));
  EXPECT_EQ(Energy(), BigNumber(2, 3) + BigNumber(3, 2));
  EXPECT_TRUE(Data().Data().offlineGold.IsZero());
  EXPECT_TRUE(Data().Data().offlineEnergy.IsZero());
  EXPECT_EQ(Data().Data().offlineMinutes, 0);
  EXPECT_EQ(Windows().OpenCount(), 0) << "every window is closed";
  EXPECT_FALSE(Must(hud_->offlineGoldWidget()).activeSelf());
  EXPECT_TRUE(ads_->shown.empty());

  // Pressed again after it closed: nothing more.
  popup.GetGold();
  Step(2);
  EXPECT_EQ(Gold(), BigNumber(1, 3) + BigNumber(5, 2));
}

TEST_F(UI_OfflineGoldTest, TheAdCollectPaysTheMultipliedAmountsOnceHoweverOftenTheAdReports) {
  // No ad ready: the button offers nothing.
  UI_OfflineGold& popup = Open();
  popup.GetGold_Ads();
  EXPECT_TRUE(ads_->shown.empty());

  ads_->ready = true;
  OpenAnotherWindow();
  Windows().OpenOfflineGold();
  // The earlier reference is used after the popup is opened again, so both calls must concern the
  // same popup object.
  popup.GetGold_Ads();
  ASSERT_EQ(ads_->shown.size(), 1u);
  const float f = static_cast<float>(Factor());
  // The ad request carries the amounts as text, already multiplied, so what the player is promised
  // can be compared with what is paid later.
  EXPECT_NE(ads_->shown[0].amount.find(NumberText::GetStringNumber(BigNumber(5, 2) * f, 0)),
            std::string::npos)
      << ads_->shown[0].amount;
  EXPECT_NE(ads_->shown[0].amount.find(NumberText::GetStringNumber(BigNumber(3, 2) * f, 0)),
            std::string::npos);
  EXPECT_EQ(Gold(), BigNumber(1, 3)) << "nothing is paid before the ad";

  // Calling the stored callback stands for the ad finishing. The second call finds the reward
  // already paid and must add nothing.
  ads_->shown[0].reward();
  ads_->shown[0].reward();  // a network that reports twice
  Step(2);
  EXPECT_EQ(Gold(), BigNumber(1, 3) + BigNumber(5, 2) * f);
  EXPECT_EQ(Energy(), BigNumber(2, 3) + BigNumber(3, 2) * f);
  EXPECT_EQ(Windows().OpenCount(), 0);

  // A late report after the player opened another window closes nothing and pays nothing.
  OpenAnotherWindow();
  ads_->shown[0].reward();
  // The count stays at 1: a stale report must not run the step that closes every window.
  EXPECT_EQ(Windows().OpenCount(), 1);
  EXPECT_EQ(Gold(), BigNumber(1, 3) + BigNumber(5, 2) * f);

  // A plain collect after an ad started pays the plain amounts; the ad's report then nothing.
  Data().Data().offlineGold = BigNumber(1, 2);
  Windows().CloseAll();
  UI_OfflineGold& again = Open();
  again.GetGold_Ads();
  ASSERT_EQ(ads_->shown.size(), 2u);
  // The plain collect comes while the ad is still unreported, so it takes the 100 gold
  // unmultiplied. The report that follows must find nothing left to pay.
  again.GetGold();
  Step(2);
  ads_->shown[1].reward();
  EXPECT_EQ(Gold(), BigNumber(1, 3) + BigNumber(5, 2) * f + BigNumber(1, 2));
}

// The disk fills up between the gold and the energy payments: written together, neither lands,
// and both land with the next good commit; written apart, the gold would be paid in the file
// while the amounts waited there unpaid.
class DiskFullsOnEnergy : public StageHudPort {
 public:
  // Both overloads raise the fault, so it does not matter which one the energy payment uses to
  // refresh the HUD.
  void RefreshEnergyUI() override { Fill(); }
  void RefreshEnergyUI(const engine::Vec3& /*from*/, bool /*fromWorld*/) override { Fill(); }

 private:
  static void Fill() { services::SaveFile::SimulateDiskFault(services::SaveFile::DiskFault::Full); }
};

TEST_F(UI_OfflineGoldTest, ThePaymentsAndTheClearedAmountsAreWrittenTogether) {
  UI_OfflineGold& popup = Open();
  // The HUD is replaced after the popup has opened, so the disk fills during the collect and not
  // during the opening.
  Ports::SetHud(std::make_shared<DiskFullsOnEnergy>());
  popup.GetGold();
  Step(2);
  // Memory moves on although the write failed, while the file must still hold all of its starting
  // values: 1000 gold, 500 waiting and 2000 energy.
  ASSERT_TRUE(Data().Data().offlineGold.IsZero()) << "collected";
  EXPECT_EQ(Stored(SavedValue::Gold), BigNumber(1, 3));
  EXPECT_EQ(Stored(SavedValue::OfflineGold), BigNumber(5, 2));
  EXPECT_EQ(Stored(SavedValue::Energy), BigNumber(2, 3));
  EXPECT_GT(Data().PendingSaveCount(), 0u) << "kept to be written";

  // Once the disk works again, a single flush must bring the file up to date: 1500 gold, 2300
  // energy and nothing waiting.
  services::SaveFile::SimulateDiskFault(services::SaveFile::DiskFault::None);
  Data().FlushPendingSaves();
  EXPECT_EQ(Stored(SavedValue::OfflineGold), BigNumber());
  EXPECT_EQ(Stored(SavedValue::OfflineEnergy), BigNumber());
  EXPECT_EQ(Stored(SavedValue::Gold), BigNumber(1, 3) + BigNumber(5, 2));
  EXPECT_EQ(Stored(SavedValue::Energy), BigNumber(2, 3) + BigNumber(3, 2));
  // The minutes are stored as a plain integer, so they are read with LoadInt instead of the helper
  // for amounts.
  EXPECT_EQ(Must(Data().File()).LoadInt(PlayerStore::KeyOf(SavedValue::OfflineMinutes)), 0);
}

}  // namespace
}  // namespace game::testing
