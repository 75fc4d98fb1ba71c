/*
 * Tests the mailbox: adding a mail stamps it with the clock's time, taking it pays the reward and
 * removes it, and expiry drops mails by age and kind. Taking and removing work on the record held
 * in the mailbox, so tests pass a reference into the live list. The mail texts serve as names,
 * which lets a test compare the mailbox in memory with the saved one as two lists of titles. The
 * clock is set by hand, so ages are exact.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/data/rules/MailRules.h"
#include "tests/game/data/PlayerDataFixture.h"

namespace game::testing {
namespace {

class MailRulesTest : public PlayerDataTest {
 protected:
  void SetUp() override {
    PlayerDataTest::SetUp();
    manager = LoadedManager();
  }
  // The manager goes first, while what the base set up still stands.
  void TearDown() override {
    manager.reset();
    PlayerDataTest::TearDown();
  }

  MailList& Mails() { return manager->Data().mails; }
  std::vector<std::string> Titles() const {
    std::vector<std::string> titles;
    for (const auto& mail : manager->Data().mails) titles.push_back(mail->text);
    return titles;
  }
  // A missing key reads as an empty list, so a mailbox that was never saved gives no titles
  // instead of an error.
  std::vector<std::string> SavedTitles() {
    std::vector<std::string> titles;
    const nlohmann::json saved = manager->File()->LoadJson("mails", nlohmann::json::array());
    for (const auto& mail : saved) titles.push_back(mail.at("text").get<std::string>());
    return titles;
  }

  // Equipment draws start a cloud upload and shortages open a popup: both need a world.
  engine::World world;
  // Declared after world, so it would be destroyed before it even without the reset in TearDown.
  std::unique_ptr<DataManager> manager;
};

TEST_F(MailRulesTest, AddingDatesTheMailAndSavesWhenAsked) {
  manager->Mail().AddMail(2, 3, 50, "gems", false);
  EXPECT_EQ(SavedTitles(), std::vector<std::string>{});

  // Moves the clock 90 seconds on from 12:00:00, so the second mail is dated 12:01:30 while the
  // first keeps its time.
  clock_->Advance(90);
  // This overload takes a BigNumber and is given no save flag, yet it saves. The list is written
  // whole, so the unsaved gems mail reaches the file with it.
  manager->Mail().AddMail(1, 1, BigNumber(1.0f, 6), "map gift");
  EXPECT_EQ(SavedTitles(), (std::vector<std::string>{"gems", "map gift"}));

  manager->Mail().AddMail(6, 7, 3, "fish", true);
  EXPECT_EQ(SavedTitles(), (std::vector<std::string>{"gems", "map gift", "fish"}));

  ASSERT_EQ(Mails().size(), 3u);
  const MailData& gems = *Mails()[0];
  EXPECT_EQ(gems.kind, 2);
  EXPECT_EQ(gems.rewardType, 3);
  EXPECT_EQ(gems.rewardValue, 50);
  EXPECT_TRUE(gems.amount.IsZero());
  EXPECT_EQ(gems.time, services::DateTime(2024, 3, 1, 12));
  const MailData& gift = *Mails()[1];
  EXPECT_EQ(gift.rewardValue, 0);
  EXPECT_EQ(gift.amount, BigNumber(1.0f, 6));
  EXPECT_EQ(gift.time, services::DateTime(2024, 3, 1, 12, 1, 30));
}

TEST_F(MailRulesTest, TakingPaysTheRewardAndRemovesTheMailUnlessItDoesNotFit) {
  // result says whether the reward was paid, stays whether the mail is kept, and a refusal can go
  // either way. A reward that does not fit now keeps its mail for later; one that can never be
  // paid, such as type 0 or an unknown fish, loses it.
  const struct {
    const char* what;
    int type;
    int value;
    BigNumber amount;
    std::function<void(GameData&)> setup;
    bool result;
    bool stays;
    std::function<bool(GameData&)> paid;
  } cases[] = {
      {"250 gold",
       1,
       250,
       {},
       {},
       true,
       false,
       [](GameData& d) { return d.gold == BigNumber(500, 0) + BigNumber(250, 0); }},
      {"the map gift's million",
       1,
       0,
       BigNumber(1.0f, 6),
       {},
       true,
       false,
       [](GameData& d) { return d.gold == BigNumber(500, 0) + BigNumber(1000000, 0); }},
      {"an amount cut to its whole part",
       3,
       0,
       BigNumber(1.25f, 1),
       {},
       true,
       false,
       [](GameData& d) { return d.gem == 50 + 12; }},
      {"an amount past the int range",
       1,
       0,
       BigNumber(5.0f, 12),
       {},
       true,
       false,
       [](GameData& d) { return d.gold == BigNumber(500, 0) + BigNumber(2147483647.0f, 0); }},
      {"no reward", 0, 100, {}, {}, false, false, [](GameData& d) { return d.gem == 50; }},
      {"furniture", 6, 3, {}, {}, true, false, [](GameData& d) { return d.furniture.size() == 1; }},
      {"a fish with 40 held",
       7,
       2,
       {},
       [](GameData& d) { d.fishes.assign(40, services::MaskedInt(1)); },
       false,
       true,
       [](GameData& d) { return d.fishes.size() == 40; }},
      {"an energy box into a slot of 98",
       1201,
       5,
       {},
       [](GameData& d) { d.energyBoxes[0] = 98; },
       false,
       true,
       [](GameData& d) { return d.energyBoxes[0] == 98; }},
      {"a gold box into a slot of 98",
       1101,
       5,
       {},
       [](GameData& d) { d.goldBoxes[0] = 98; },
       false,
       true,
       [](GameData& d) { return d.goldBoxes[0] == 98; }},
      {"a fish that is not in the sheet can never be paid",
       7,
       99,
       {},
       {},
       false,
       false,
       [](GameData& d) { return d.fishes.empty(); }},
  };
  // The amounts work out as follows: 1.25 x 10^1 is 12.5 and pays 12 gems, and 5 x 10^12 is held
  // to 2147483647, the largest int. Five boxes do not fit on top of 98, and none of the five is
  // added.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    manager = nullptr;  // each case starts from a new save file
    // The manager is gone by now, so it no longer holds the save file when the folder is deleted.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    manager = LoadedManager();
    if (c.setup) c.setup(manager->Data());
    // A second mail in front shows that only the chosen one goes. It is not saved by itself; the
    // save of the next mail writes both.
    manager->Mail().AddMail(3, 2, 10, "other", false);
    // A zero amount marks a case with a plain int reward and so selects the overload.
    if (c.amount.IsZero()) {
      manager->Mail().AddMail(2, c.type, c.value, "taken", true);
    } else {
      manager->Mail().AddMail(2, c.type, c.amount, "taken");
    }

    EXPECT_EQ(manager->Mail().TakeMail(*Mails()[1]), c.result);

    const std::vector<std::string> left =
        c.stays ? std::vector<std::string>{"other", "taken"} : std::vector<std::string>{"other"};
    EXPECT_EQ(Titles(), left);
    // Nothing was flushed, so the file must already match the mailbox when TakeMail returns.
    EXPECT_EQ(SavedTitles(), left);
    EXPECT_TRUE(c.paid(manager->Data()));
  }
}

TEST_F(MailRulesTest, TakingEveryMailInTurnLeavesOnlyTheOnesThatDoNotFit) {
  manager->Data().fishes.assign(40, services::MaskedInt(1));
  manager->Mail().AddMail(2, 1, 100, "gold", false);
  manager->Mail().AddMail(6, 7, 3, "fish", false);
  manager->Mail().AddMail(2, 3, 5, "gems", false);
  manager->Mail().AddMail(3, 0, 0, "notice", false);
  manager->Mail().AddMail(5, 4, 2, "coins", true);

  // As the mailbox screen does: take the mail shown at each position in turn.
  for (std::size_t position = 0; position < Mails().size();) {
    // A removed mail lets the next one slide into its position, so the position moves on only when
    // the mail stayed. Always moving on would skip a mail after each removal.
    const std::size_t before = Mails().size();
    manager->Mail().TakeMail(*Mails()[position]);
    if (Mails().size() == before) ++position;
  }

  EXPECT_EQ(Titles(), std::vector<std::string>{"fish"});
  EXPECT_EQ(SavedTitles(), std::vector<std::string>{"fish"});
  // Gold, gems and coins were paid in spite of the refused fish between them. The notice has
  // reward type 0, so it went without paying.
  EXPECT_EQ(manager->Currency().GetGold(), BigNumber(500, 0) + BigNumber(100, 0));
  EXPECT_EQ(manager->Currency().GetGem(), 55);
  EXPECT_EQ(manager->Currency().GetCoin(), 2);

  // Once there is room, the fish mail pays and goes.
  manager->Data().fishes.pop_back();
  EXPECT_TRUE(manager->Mail().TakeMail(*Mails()[0]));
  EXPECT_TRUE(Mails().empty());
  EXPECT_EQ(manager->Data().fishes.back(), 3);
}

TEST_F(MailRulesTest, AMailThatIsNotInTheMailboxPaysNothing) {
  manager->Mail().AddMail(2, 1, 250, "gold", true);
  // The copy has the same contents but is another object. Mails are matched by identity, so
  // neither call touches the original.
  MailData copy = *Mails()[0];
  engine::LogCapture capture;

  EXPECT_FALSE(manager->Mail().TakeMail(copy));
  manager->Mail().RemoveMail(copy);

  EXPECT_EQ(manager->Currency().GetGold(), BigNumber(500, 0));
  EXPECT_EQ(Titles(), std::vector<std::string>{"gold"});
  EXPECT_TRUE(capture.Contains("not in the mailbox"));
}

TEST_F(MailRulesTest, ExpiryRemovesEveryMailPastTheLifetimeOfItsKind) {
  const services::DateTime now(2024, 3, 1, 12);
  // A mail expires once it is older than its lifetime, so one of exactly 7 days survives for kind
  // 5. Kind 3 is kept at 71 hours and dropped at 3 days 1 minute. Kind 42, which has no rule of
  // its own, is dropped at 5 days, while kind 2 is still there after a year.
  const struct {
    const char* title;
    int kind;
    services::DateTime added;
    bool survives;
  } cases[] = {
      {"shop goods of a year ago", 2, now.AddDays(-365), true},
      {"package day, 6 days 23 hours", 5, now.AddHours(-(6 * 24 + 23)), true},
      {"package day, exactly 7 days", 5, now.AddDays(-7), true},
      {"package day, 7 days 1 minute", 5, now.AddDays(-7).AddMinutes(-1), false},
      {"push gift, 2 days 23 hours", 3, now.AddHours(-71), true},
      {"push gift, 3 days 1 minute", 3, now.AddDays(-3).AddMinutes(-1), false},
      {"map gift, 4 days", 1, now.AddDays(-4), false},
      {"overflow, 3 days 1 second", 6, now.AddDays(-3).AddSeconds(-1), false},
      {"server gift of its own kind, 5 days", 42, now.AddDays(-5), false},
      {"server gift of kind 5, 5 days", 5, now.AddDays(-5), true},
  };
  std::vector<std::string> survivors;
  for (const auto& c : cases) {
    // AddMail dates a mail by the clock, so the clock is moved to the wanted time first and set
    // back to now before expiry runs.
    clock_->Set(c.added);
    manager->Mail().AddMail(c.kind, 1, 1, c.title, false);
    if (c.survives) survivors.push_back(c.title);
  }
  clock_->Set(now);

  manager->Mail().ExpireMail();

  EXPECT_EQ(Titles(), survivors);
  // The mails were added without saving, so the list in the file comes from ExpireMail itself.
  EXPECT_EQ(SavedTitles(), survivors);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// A crash right after taking a mail must find the reward and the emptied mailbox together.
TEST_F(MailRulesTest, ATakenMailAndItsRewardAreWrittenTogether) {
  manager->Mail().AddMail(2, 3, 50, "gems", true);
  // Read before taking, so the check after the restart does not depend on the starting amount.
  const int gemsBefore = manager->Currency().GetGem();
  ASSERT_TRUE(manager->Mail().TakeMail(*Mails().front()));
  manager.reset();  // the process ends here: no flush, no frame end

  // The new manager knows only what the file holds. Had the reward and the mailbox been saved
  // apart, a stop between the two could lose the gems or leave the mail to be paid twice.
  manager = LoadedManager();
  EXPECT_EQ(manager->Currency().GetGem(), gemsBefore + 50);
  EXPECT_TRUE(Mails().empty());
}

}  // namespace
}  // namespace game::testing
