/*
 * Exercises the mailbox window together with the mail data behind it: what a row shows for each
 * sort of mail, and what claiming one mail or the whole list does to the player's stock. A test
 * fills the mailbox through AddMail, opens the window, then either binds a row by hand or taps the
 * buttons. Claims are judged from two sides, the saved data and the window's own nodes, so one
 * that pays without refreshing the list fails too. Mails go in before Open, because the window is
 * looked at after a single step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "game/data/GameCodes.h"
#include "game/data/text/NumberText.h"
#include "game/hud/UIWrapContent.h"
#include "game/screens/economy/UI_Mail.h"
#include "game/shell/ButtonHelper.h"
#include "game/shell/UIId.h"
#include "tests/game/screens/economy/EconomyFixture.h"

namespace game::testing {
namespace {

class MailTest : public EconomyTest {
 protected:
  UI_Mail& Open() {
    Windows().OpenMail();
    Step();
    return Window<UI_Mail>(UIId::Mail);
  }
  // A mail that arrived hoursAgo before now.
  static void AddMail(int kind, int type, int value, const std::string& text, double hoursAgo = 0) {
    Data().Mail().AddMail(kind, type, value, text, true);
    // The new mail is taken to be the last in the vector, and its arrival is moved back
    // afterwards: hoursAgo 156 makes it six and a half days old.
    Data().Data().mails.back()->time = services::DeviceClock::Current().Now().AddHours(-hoursAgo);
  }
  static std::vector<std::string> Titles() {
    std::vector<std::string> titles;
    for (const auto& mail : Data().Data().mails) titles.push_back(mail->text);
    return titles;
  }
  // The row the list shows the mail at that position in, or none.
  static engine::Node* RowOf(UI_Mail& mail, int position) {
    UIWrapContent& list = Must(mail.list());
    for (std::size_t i = 0; i < list.RowCount(); ++i) {
      engine::Node* row = list.Row(i);
      // Rows are matched by the position kept in their claim button's helper, not by their index
      // in the list. Hidden rows are passed over, so an emptied list gives none even where an old
      // id of 0 is left on a row.
      if (!row || !row->activeSelf()) continue;
      auto* helper = row->GetChild(UI_Mail::Claim)->GetComponent<ButtonHelper>();
      if (helper && helper->id == position) return row;
    }
    return nullptr;
  }
  static std::string Days(int days) {
    return engine::Localization::Instance().Format(UI_Mail::kDaysKey, days);
  }
};

TEST_F(MailTest, RowsShowKindTitleRewardAndTheWholeDaysLeftNeverBelowZero) {
  struct Case {
    int kind;
    double hoursAgo;
    std::string lifetime;
  };
  // The lifetimes follow from the ages. A PackageDay mail lives 7 days, so 168 - 156 hours leaves
  // 12, which rounds down to 0 days; a MapGift mail lives 3, so 72 - 1 leaves 71 hours, or 2 whole
  // days.
  const std::vector<Case> cases = {
      {MailKind::PackageDay, 6 * 24 + 12, Days(0)},  // half a day left
      {MailKind::MapGift, 1, Days(2)},               // 2 days 23 hours
      {MailKind::ShopGoods, 24 * 365, ""},           // never expires
      {MailKind::PushEvent, 4 * 24, Days(0)},        // past its end, not yet removed
      {MailKind::PackageDay, 0, Days(7)},
  };
  for (const Case& c : cases)
    AddMail(c.kind, RewardType::Gem, 5, "gift " + std::to_string(c.kind), c.hoursAgo);
  // This mail and the letter after it land at positions 5 and 6, behind the five cases, and are
  // read back below as cases.size() and cases.size() + 1.
  Data().Mail().AddMail(MailKind::Overflow, RewardType::Gold, BigNumber(2.5f, 7), "big gold");
  AddMail(MailKind::PushEvent, 0, 0, "a letter");

  UI_Mail& mail = Open();
  engine::Node& row = Must(Must(mail.list()).Row(0));
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    // One row is bound to each mail in turn, so a text left over from the mail before would show
    // up: the third case wants an empty lifetime right after one of two days.
    mail.SetItemData(row, 0, static_cast<int>(i));
    EXPECT_EQ(TextOf(row.GetChild(UI_Mail::Kind)),
              Text(("mail_kind_" + std::to_string(cases[i].kind)).c_str()));
    EXPECT_EQ(TextOf(row.GetChild(UI_Mail::Lifetime)), cases[i].lifetime);
    EXPECT_EQ(TextOf(row.GetChild(UI_Mail::Title)), "gift " + std::to_string(cases[i].kind));
    EXPECT_EQ(SpriteOf(row.GetChild(UI_Mail::Icon)), AtlasName("icon_gem"));
    EXPECT_EQ(TextOf(row.GetChild(UI_Mail::Amount)), "5");
    EXPECT_EQ(TextOf(row.GetChild(UI_Mail::Claim)->GetChild(0)), Text(UI_Mail::kClaimKey));
  }
  // A big amount shows in the short number form, not the zero value beside it.
  mail.SetItemData(row, 0, static_cast<int>(cases.size()));
  EXPECT_EQ(TextOf(row.GetChild(UI_Mail::Amount)),
            NumberText::GetStringNumber(BigNumber(2.5f, 7), 0));
  // A letter without a reward is confirmed, not claimed.
  mail.SetItemData(row, 0, static_cast<int>(cases.size()) + 1);
  EXPECT_EQ(TextOf(row.GetChild(UI_Mail::Claim)->GetChild(0)), Text(UI_Mail::kConfirmKey));
  EXPECT_EQ(TextOf(row.GetChild(UI_Mail::Amount)), "");
  // Past the list the row hides.
  mail.SetItemData(row, 0, static_cast<int>(cases.size()) + 2);
  EXPECT_FALSE(row.activeSelf());
}

TEST_F(MailTest, AClaimPaysAndRemovesTheMailAndTheLastOneBringsTheEmptyHint) {
  AddMail(MailKind::MapGift, RewardType::Gem, 7, "gems");
  UI_Mail& mail = Open();
  EXPECT_FALSE(Must(mail.emptyHint()).activeSelf());
  const int gems = Data().Currency().GetGem();

  Tap(Must(Must(RowOf(mail, 0)).GetChild(UI_Mail::Claim)));

  EXPECT_EQ(Data().Currency().GetGem(), gems + 7);
  EXPECT_TRUE(Data().Data().mails.empty());
  EXPECT_TRUE(Must(mail.emptyHint()).activeSelf());
  EXPECT_FALSE(Must(mail.claimAllButton()).activeSelf());
  EXPECT_EQ(RowOf(mail, 0), nullptr);
}

TEST_F(MailTest, AFishThatDoesNotFitStaysInTheMailboxUntilThereIsRoom) {
  // Forty fish fill the store, so the first claim is refused. They are all of kind 1, which lets
  // the last check tell the claimed 3 from those already there.
  Data().Data().fishes.assign(40, services::MaskedInt(1));
  AddMail(MailKind::Overflow, RewardType::Fish, 3, "fish");
  UI_Mail& mail = Open();

  Tap(Must(Must(RowOf(mail, 0)).GetChild(UI_Mail::Claim)));
  EXPECT_EQ(Titles(), std::vector<std::string>{"fish"});
  EXPECT_EQ(Data().Data().fishes.size(), 40u);
  EXPECT_NE(RowOf(mail, 0), nullptr);

  Data().Data().fishes.pop_back();
  Tap(Must(Must(RowOf(mail, 0)).GetChild(UI_Mail::Claim)));
  EXPECT_TRUE(Titles().empty());
  EXPECT_EQ(Data().Data().fishes.back(), 3);
}

TEST_F(MailTest, ClaimingAllPaysEachMailOnceAndStopsAtTheFirstThatDoesNotFit) {
  Data().Data().fishes.assign(40, services::MaskedInt(1));
  AddMail(MailKind::MapGift, RewardType::Gem, 5, "gems");
  AddMail(MailKind::PushEvent, 0, 0, "letter");
  AddMail(MailKind::Overflow, RewardType::Fish, 3, "fish");
  // The coins stand behind the fish to tell stopping from skipping: they would fit, yet must stay
  // until the fish has gone.
  AddMail(MailKind::ShopGoods, RewardType::Coin, 2, "coins");
  const int gems = Data().Currency().GetGem();
  const int coins = Data().Currency().GetCoin();
  UI_Mail& mail = Open();

  Tap(Must(mail.claimAllButton()));

  EXPECT_EQ(Data().Currency().GetGem(), gems + 5);
  EXPECT_EQ(Data().Currency().GetCoin(), coins);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"fish", "coins"}));

  // With room the rest goes in one more press.
  Data().Data().fishes.pop_back();
  Tap(Must(mail.claimAllButton()));
  EXPECT_TRUE(Titles().empty());
  EXPECT_EQ(Data().Currency().GetCoin(), coins + 2);
  EXPECT_TRUE(Must(mail.emptyHint()).activeSelf());
}

}  // namespace
}  // namespace game::testing
