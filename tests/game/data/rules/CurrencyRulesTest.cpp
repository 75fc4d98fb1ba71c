/*
 * Drives the currency operations of a loaded DataManager and checks balances, save file, popups
 * and HUD refreshes after them. The fixture installs a recording HUD through Ports, so a test can
 * read which label was refreshed and from where. AllMoney turns gold, energy, gem and coin into a
 * table of callables, which lets one test body run over the four. Gold waits in a queue until
 * World::Step or FlushPendingSaves writes it, while the other three are in the file when the call
 * returns. The later tests cover prices and box slots, with the mailbox as the way out for energy
 * boxes that do not fit.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Localization.h"
#include "game/data/rules/CurrencyRules.h"
#include "game/ports/StageHud.h"
#include "game/shell/CommonPopupManager.h"
#include "tests/game/data/PlayerDataFixture.h"

namespace game::testing {
namespace {

// Records every label refresh, and whether it came with a position for the money particles.
class RecordingHud : public NullStageHud {
 public:
  struct Refresh {
    std::string label;
    // Empty for a plain refresh; a value means the overload with a position was called.
    std::optional<engine::Vec3> from;
  };

  bool Exists() const override { return true; }
  void RefreshGoldUI() override { Record("gold"); }
  void RefreshGoldUI(const engine::Vec3& from, bool fromWorld) override {
    Record("gold", from, fromWorld);
  }
  void RefreshEnergyUI() override { Record("energy"); }
  void RefreshEnergyUI(const engine::Vec3& from, bool fromWorld) override {
    Record("energy", from, fromWorld);
  }
  void RefreshGemUI() override { Record("gem"); }
  void RefreshGemUI(const engine::Vec3& from, bool fromWorld) override {
    Record("gem", from, fromWorld);
  }
  void RefreshCoinUI() override { Record("coin"); }
  void RefreshCoinUI(const engine::Vec3& from, bool fromWorld) override {
    Record("coin", from, fromWorld);
  }
  // Answers with whatever the test put in button; empty stands for a gain with no button behind
  // it.
  std::optional<engine::Vec3> CurrentButtonPosition() const override { return button; }

  std::optional<engine::Vec3> button;
  std::vector<Refresh> refreshes;
  int worldPoints = 0;  // a gain from a button is an interface position, never a world point

 private:
  void Record(const std::string& label, std::optional<engine::Vec3> from = std::nullopt,
              bool fromWorld = false) {
    refreshes.push_back({label, from});
    worldPoints += fromWorld ? 1 : 0;
  }
};

// Normalizes, then multiplies the mantissa by ten to the exponent: 5 with exponent 2 gives 500.
// This brings BigNumber and int balances to one type, so the same table can compare both.
double AsDouble(const BigNumber& value) {
  const BigNumber n = BigNumber::Normalize(value);
  return static_cast<double>(n.Mantissa()) * std::pow(10.0, n.Exponent());
}

// The key must be in the file, because the loaded JSON is dereferenced unchecked; the callers test
// HasKey first.
BigNumber SavedBig(services::SaveFile& file, std::string_view key) {
  BigNumber value;
  from_json(*file.LoadJson(key), value);
  return value;
}

class CurrencyRulesTest : public PlayerDataTest {
 protected:
  void SetUp() override {
    PlayerDataTest::SetUp();
    // The shortage tests compare popup texts with this table, so it has to be loaded before they
    // run.
    ASSERT_TRUE(engine::Localization::Instance().LoadFolder(std::string(CATTOWN_ASSETS) + "/lang"));
    world = std::make_unique<engine::World>();
    hud = std::make_shared<RecordingHud>();
    Ports::SetHud(hud);
    manager = LoadedManager();
    // Saves queued and labels refreshed while loading are cleared here, so that a test counts only
    // what its own calls cause.
    manager->FlushPendingSaves();
    hud->refreshes.clear();
  }
  void TearDown() override {
    // The manager goes first, while the world it was loaded in still exists.
    manager.reset();
    world.reset();
    engine::Localization::ResetInstance();
    PlayerDataTest::TearDown();
  }

  CommonPopupManager& Popups() { return CommonPopupManager::Instance(); }
  services::SaveFile& File() { return *manager->File(); }

  std::unique_ptr<engine::World> world;
  std::shared_ptr<RecordingHud> hud;
  std::unique_ptr<DataManager> manager;
};

// One money kind seen through its operation, its balance, its save key and its shortage text.
struct Money {
  // More than a name for traces: tests also compare it to find the kind with the deferred save and
  // the kinds with an int cap.
  std::string label;
  std::function<bool(DataManager&, int)> add;
  std::function<double(DataManager&)> balance;
  std::function<double(services::SaveFile&)> saved;  // what the file holds now
  std::string shortageKey;
};

// The saved readers give -1 when the key is missing. No accepted change leaves a negative balance,
// so a value that was never written cannot pass for a saved 0.
std::vector<Money> AllMoney() {
  const auto big = AsDouble;
  return {
      {"gold", [](DataManager& m, int a) { return m.Currency().AddGold(a); },
       [big](DataManager& m) { return big(m.Currency().GetGold()); },
       [big](services::SaveFile& f) { return f.HasKey("gold") ? big(SavedBig(f, "gold")) : -1.0; },
       "currency_short_gold"},
      {"energy", [](DataManager& m, int a) { return m.Currency().AddEnergy(a); },
       [big](DataManager& m) { return big(m.Currency().GetEnergy()); },
       [big](services::SaveFile& f) {
         return f.HasKey("energy") ? big(SavedBig(f, "energy")) : -1.0;
       },
       "currency_short_energy"},
      {"gem", [](DataManager& m, int a) { return m.Currency().AddGem(a); },
       [](DataManager& m) { return double(m.Currency().GetGem()); },
       [](services::SaveFile& f) { return double(f.LoadInt("gem", -1)); }, "currency_short_gem"},
      {"coin", [](DataManager& m, int a) { return m.Currency().AddCoin(a); },
       [](DataManager& m) { return double(m.Currency().GetCoin()); },
       [](services::SaveFile& f) { return double(f.LoadInt("coin", -1)); }, "currency_short_coin"},
  };
}

TEST_F(CurrencyRulesTest, AShortageShowsTheCurrencysMessageAndChangesNothing) {
  for (const Money& money : AllMoney()) {
    SCOPED_TRACE(money.label);
    ASSERT_TRUE(money.add(*manager, 40));
    // Empties the queue, so that a save caused by the refused call would show up in the count
    // below.
    manager->FlushPendingSaves();
    const double before = money.balance(*manager);
    const double onDisk = money.saved(File());
    hud->refreshes.clear();
    Popups().ClosePopup();

    // Rounds the double back to the whole amount held. The next call then asks for one more than
    // that: with 40 held it passes -41.
    const int held = static_cast<int>(std::lround(before));
    EXPECT_FALSE(money.add(*manager, -held - 1));
    EXPECT_EQ(Popups().CurrentKind(), PopupType::Message);
    EXPECT_EQ(Popups().Text(), engine::Localization::Instance().Get(money.shortageKey));
    // The comparison above would also hold if Get answered a missing entry with the key itself;
    // this rules that out.
    EXPECT_NE(Popups().Text(), money.shortageKey) << "the text table has the message";
    EXPECT_EQ(money.balance(*manager), before);
    // Needed beside the file check: a wrongly queued gold save would not reach the file before the
    // frame ends.
    EXPECT_EQ(manager->PendingSaveCount(), 0u);
    EXPECT_EQ(money.saved(File()), onDisk);
    EXPECT_TRUE(hud->refreshes.empty());

    // Spending exactly what is held is no shortage.
    EXPECT_TRUE(money.add(*manager, -held));
    EXPECT_EQ(money.balance(*manager), 0.0);
  }
}

TEST_F(CurrencyRulesTest, GoldIsSavedAtTheEndOfTheFrameOnceTheRestAtOnce) {
  for (const Money& money : AllMoney()) {
    SCOPED_TRACE(money.label);
    // Two changes in one frame: both ask for a save of gold, yet only one may wait in the queue.
    ASSERT_TRUE(money.add(*manager, 7));
    ASSERT_TRUE(money.add(*manager, 5));
    const bool deferred = money.label == "gold";
    EXPECT_EQ(manager->PendingSaveCount(), deferred ? 1u : 0u) << "queued at most once";
    // Before the frame ends, the file still lacks the new gold, while the other kinds already
    // match their balance.
    EXPECT_EQ(money.saved(File()) == money.balance(*manager), !deferred);
    // Ending the frame writes the queued save.
    world->Step(0.02);
    EXPECT_EQ(money.saved(File()), money.balance(*manager));
  }
}

TEST_F(CurrencyRulesTest, GemsAndCoinsStayWithinZeroAndTheCap) {
  struct Case {
    int start;
    int amount;
    bool accepted;
    int after;
  };
  // The first row sums to 100009 and is stored as 99999. The INT_MIN row catches a shortage check
  // that negates the amount, since 2147483648 does not fit an int.
  const Case cases[] = {
      {99989, 20, true, 99999},   // cut off at the cap without a word
      {3, -5, false, 3},          // short
      {5, -5, true, 0},           // all of it
      {0, INT_MAX, true, 99999},  // no wrap past the int range
      {99999, INT_MIN, false, 99999},
      {100, 0, true, 100},
  };
  for (const Money& money : AllMoney()) {
    // Gold and energy are BigNumbers, for which this int cap does not apply.
    if (money.label != "gem" && money.label != "coin") continue;
    for (const Case& c : cases) {
      SCOPED_TRACE(money.label + " " + std::to_string(c.start) + " + " + std::to_string(c.amount));
      (money.label == "gem" ? manager->Data().gem : manager->Data().coin) = c.start;
      EXPECT_EQ(money.add(*manager, c.amount), c.accepted);
      EXPECT_EQ(money.balance(*manager), c.after);
      // The start value goes straight into the data without a save, so after a refusal the file
      // still holds what an earlier row left. Only an accepted change makes file and balance
      // comparable.
      if (c.accepted) {
        EXPECT_EQ(money.saved(File()), c.after);
      }
    }
  }
}

TEST_F(CurrencyRulesTest, OnlyAGainFromAButtonFliesParticlesFromIt) {
  struct Case {
    int amount;
    bool button;
    bool particles;
  };
  // Particles need both a positive amount and a button position: 10 without a button, and 0 or -1
  // with one, give the plain refresh. The gains come first so that the later -1 is covered and
  // each row is accepted.
  const Case cases[] = {{10, true, true}, {10, false, false}, {0, true, false}, {-1, true, false}};
  const engine::Vec3 buttonAt{120, -40, 0};
  for (const Money& money : AllMoney()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(money.label + " " + std::to_string(c.amount) + (c.button ? " button" : ""));
      hud->refreshes.clear();
      hud->button = c.button ? std::optional(buttonAt) : std::nullopt;
      ASSERT_TRUE(money.add(*manager, c.amount));
      // One change gives one refresh: either the plain overload or the one with a position runs,
      // not both.
      ASSERT_EQ(hud->refreshes.size(), 1u);
      EXPECT_EQ(hud->refreshes[0].label, money.label);
      EXPECT_EQ(hud->refreshes[0].from.has_value(), c.particles);
      if (c.particles) {
        EXPECT_EQ(hud->refreshes[0].from->x, buttonAt.x);
      }
    }
  }
  EXPECT_EQ(hud->worldPoints, 0);
}

TEST_F(CurrencyRulesTest, BigAmountsFollowTheBigNumberSum) {
  manager->Data().gold = BigNumber(5.0f, 20);
  // Eleven and more powers of ten below the balance vanish from the sum: accepted, unchanged.
  EXPECT_TRUE(manager->Currency().AddGold(BigNumber(1.0f, 9)));
  EXPECT_EQ(manager->Currency().GetGold(), BigNumber(5.0f, 20));
  EXPECT_FALSE(manager->Currency().AddGold(BigNumber(-6.0f, 20)));
  // Spends the exact balance. This reaches zero only if the refused -6 x 10^20 before it left the
  // 5 x 10^20 untouched.
  EXPECT_TRUE(manager->Currency().AddGold(BigNumber(-5.0f, 20)));
  EXPECT_TRUE(manager->Currency().GetGold().IsZero());
}

TEST_F(CurrencyRulesTest, EnergyRemembersItsLatestAcceptedChange) {
  // The pickup's label reads the amount while the refresh runs.
  struct EnergyHud : RecordingHud {
    using RecordingHud::RefreshEnergyUI;
    // Reads the gain from inside the refresh, so the rules must store it before they call the HUD;
    // stored afterwards, seen would hold the previous value. Overriding the plain overload is
    // enough, because no button is set in this test.
    void RefreshEnergyUI() override { seen = manager->Derived().lastEnergyGain; }
    const DataManager* manager = nullptr;
    BigNumber seen;
  };
  auto energyHud = std::make_shared<EnergyHud>();
  energyHud->manager = manager.get();
  Ports::SetHud(energyHud);
  // Starts at 100, so 2500 more and 30 less leave 2570, far below the 10^9 asked for at the end.
  manager->Data().energy = BigNumber(1.0f, 2);

  ASSERT_TRUE(manager->Currency().AddEnergy(BigNumber(2.5f, 3)));
  EXPECT_EQ(energyHud->seen, BigNumber(2.5f, 3));
  ASSERT_TRUE(manager->Currency().AddEnergy(-30));
  // A loss is remembered too, with its sign: the int -30 becomes -3 x 10^1.
  EXPECT_EQ(manager->Derived().lastEnergyGain, BigNumber(-3.0f, 1));
  EXPECT_FALSE(manager->Currency().AddEnergy(BigNumber(-1.0f, 9)));
  EXPECT_EQ(manager->Derived().lastEnergyGain, BigNumber(-3.0f, 1))
      << "a refused change is not remembered";
}

TEST_F(CurrencyRulesTest, PayCostSpendsTheNamedMoney) {
  struct Case {
    int costType;
    int costValue;
    bool paid;
    std::string changed;  // the field that moved, by costValue
  };
  // Types 1 to 4 are gold, energy, gem and coin; 1101 and 1103 reach gold box slots 0 and 2, 1201
  // and 1203 the same energy box slots. 1104 and 1200 lie just outside those ranges. The value is
  // the signed change, so a price is negative or, for a free item, zero.
  const Case cases[] = {
      {1, -100, true, "gold"},
      {2, -10, true, "energy"},
      {3, -10, true, "gem"},
      {4, 0, true, "coin"},
      {1101, -1, true, "goldBox0"},
      {1103, -2, true, "goldBox2"},
      {1201, -1, true, "energyBox0"},
      {1203, -3, true, "energyBox2"},
      {3, 10, false, ""},
      {1, 1, false, ""},  // prices are never positive
      {7, -1, false, ""},
      {1104, -1, false, ""},
      {1200, -1, false, ""},
      {1301, -1, false, ""},
  };
  // Takes a snapshot of the balances by name. Comparing whole maps also catches a price taken from
  // the wrong money, which a check of the expected field alone would miss.
  auto fields = [&] {
    const GameData& d = manager->Data();
    return std::map<std::string, double>{
        {"gold", AsDouble(d.gold)},
        {"energy", AsDouble(d.energy)},
        {"gem", double(d.gem)},
        {"coin", double(d.coin)},
        {"goldBox0", double(d.goldBoxes[0])},
        {"goldBox2", double(d.goldBoxes[2])},
        {"energyBox0", double(d.energyBoxes[0])},
        {"energyBox2", double(d.energyBoxes[2])},
    };
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.costType) + " " + std::to_string(c.costValue));
    // Refilled for each row, so that no row depends on what an earlier one spent.
    manager->Data().gold = BigNumber(5.0f, 2);
    manager->Data().energy = BigNumber(5.0f, 1);
    manager->Data().gem = 50;
    manager->Data().coin = 50;
    manager->Data().goldBoxes = {5, 5, 5};
    manager->Data().energyBoxes = {5, 5, 5};
    Popups().ClosePopup();
    std::map<std::string, double> expected = fields();
    // Built from the state before the call: for {1, -100} gold goes from 500 to 400 and the rest
    // must stay. A refused row has no name here, so the map must come out unchanged.
    if (!c.changed.empty()) expected[c.changed] += c.costValue;

    EXPECT_EQ(manager->Currency().PayCost(c.costType, c.costValue), c.paid);
    EXPECT_EQ(fields(), expected);
    EXPECT_FALSE(Popups().IsOpenPopup()) << "a refused price form shows nothing";
  }
  // A price above the balance is that money's shortage.
  manager->Data().gem = 3;
  // Well formed but too dear, 5 gems against 3 held: unlike the malformed prices above, this one
  // does show a message.
  EXPECT_FALSE(manager->Currency().PayCost(3, -5));
  EXPECT_EQ(Popups().Text(), engine::Localization::Instance().Get("currency_short_gem"));
  manager->Data().goldBoxes = {0, 0, 0};
  // An empty slot cannot pay either, as 0 - 1 would fall below zero.
  EXPECT_FALSE(manager->Currency().PayCost(1101, -1));
}

TEST_F(CurrencyRulesTest, BoxSlotsHoldZeroToNinetyNine) {
  struct Kind {
    std::string name;
    // The arguments after the manager are the slot, the amount and toMail.
    std::function<bool(DataManager&, int, int, bool)> add;
    std::function<std::vector<int>(DataManager&)> counts;
    std::string key;
  };
  // Unwraps the masked slots into plain ints, so the slot lists of the three kinds compare as one
  // vector type.
  auto ints = [](const auto& slots) {
    std::vector<int> values;
    for (const services::MaskedInt& slot : slots) values.push_back(slot.Get());
    return values;
  };
  const Kind kinds[] = {
      {"gold",
       [](DataManager& m, int s, int a, bool t) { return m.Currency().AddGoldBox(s, a, t); },
       [&](DataManager& m) { return ints(m.Data().goldBoxes); }, "goldBoxes"},
      {"energy",
       [](DataManager& m, int s, int a, bool t) { return m.Currency().AddEnergyBox(s, a, t); },
       [&](DataManager& m) { return ints(m.Data().energyBoxes); }, "energyBoxes"},
      {"extra",
       [](DataManager& m, int s, int a, bool t) { return m.Currency().AddExtraBox(s, a, t); },
       [&](DataManager& m) { return ints(m.Data().specialBoxes); }, "specialBoxes"},
  };
  struct Case {
    int slot;
    int start;
    int amount;
    bool accepted;
    int after;
  };
  // toMail is off: only energy boxes use it, and only when they would overflow.
  const Case cases[] = {
      {1, 98, 1, true, 99}, {1, 99, 1, false, 99},     {0, 0, -1, false, 0},
      {0, 3, -3, true, 0},  {0, 0, INT_MAX, false, 0}, {1, 2, INT_MIN, false, 2},
  };
  for (const Kind& kind : kinds) {
    for (const Case& c : cases) {
      SCOPED_TRACE(kind.name + " slot " + std::to_string(c.slot) + ": " + std::to_string(c.start) +
                   " + " + std::to_string(c.amount));
      const auto slot = static_cast<std::size_t>(c.slot);
      // All three lists get the start value, so the row holds for whichever kind is being tested.
      manager->Data().goldBoxes[slot] = c.start;
      manager->Data().energyBoxes[slot] = c.start;
      manager->Data().specialBoxes[slot] = c.start;
      EXPECT_EQ(kind.add(*manager, c.slot, c.amount, false), c.accepted);
      EXPECT_EQ(kind.counts(*manager)[slot], c.after);
      if (c.accepted) {
        EXPECT_EQ(File().LoadJson(kind.key)->at(slot), c.after) << "saved at once";
      }
    }
    // Past the last slot nothing is read or written.
    const int pastEnd = static_cast<int>(kind.counts(*manager).size());
    for (int slot : {-1, pastEnd}) {
      // A new capture for each slot, so the message must come from this call and not from an
      // earlier one.
      engine::LogCapture capture;
      const auto before = kind.counts(*manager);
      // toMail is on here. Together with the empty mailbox checked at the end, this shows that a
      // bad slot is not mailed either.
      EXPECT_FALSE(kind.add(*manager, slot, 1, true)) << slot;
      EXPECT_EQ(kind.counts(*manager), before);
      EXPECT_TRUE(capture.Contains("box slot " + std::to_string(slot))) << slot;
    }
  }
  EXPECT_TRUE(manager->Data().mails.empty());
  EXPECT_FALSE(Popups().IsOpenPopup()) << "a full or empty slot shows no popup";
}

TEST_F(CurrencyRulesTest, EnergyBoxesThatDoNotFitGoToTheMailbox) {
  // 98 + 5 is 103, above the 99 a slot holds, so neither kind can take the boxes.
  manager->Data().energyBoxes = {0, 98, 0};
  manager->Data().goldBoxes = {0, 98, 0};

  EXPECT_FALSE(manager->Currency().AddEnergyBox(1, 5, false));
  EXPECT_FALSE(manager->Currency().AddGoldBox(1, 5, true)) << "gold boxes are never mailed";
  EXPECT_TRUE(manager->Data().mails.empty());

  // Sending the boxes by mail counts as accepted, so the caller gets true although the slot did
  // not change.
  EXPECT_TRUE(manager->Currency().AddEnergyBox(1, 5, true));
  // The amount is not split: the slot is not topped up to 99, and all 5 boxes go into the mail.
  EXPECT_EQ(manager->Data().energyBoxes[1], 98);
  ASSERT_EQ(manager->Data().mails.size(), 1u);
  const MailData& mail = *manager->Data().mails[0];
  EXPECT_EQ(mail.kind, 6);
  // The same coding as the cost types: 1201 is energy box slot 0, so slot 1 is 1202.
  EXPECT_EQ(mail.rewardType, 1202);
  EXPECT_EQ(mail.rewardValue, 5);
  EXPECT_EQ(mail.text, "");
  EXPECT_EQ(File().LoadJson("mails")->size(), 1u) << "the mailbox is saved at once";
}

}  // namespace
}  // namespace game::testing
