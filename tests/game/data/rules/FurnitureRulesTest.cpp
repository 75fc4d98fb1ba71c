/*
 * Tests the rules for owned furniture, the fish inventory, the crane balls and the collection book
 * that records which members of a set the player has found. Adding a fish to the inventory leads
 * on to the book, and a new entry there reaches the dot mark on the HUD, the ability values and
 * the save. Tests compare the lists in memory with a freshly opened save file, since some calls
 * save at once and others leave that to the caller. Sheets are shared through AssetManager, so a
 * test that needs other rows puts a whole new sheet in place before calling the rule.
 */
#include "game/data/rules/FurnitureRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Localization.h"
#include "services/random/ScriptedRandom.h"
#include "tests/game/data/PlayerDataFixture.h"

namespace game::testing {
namespace {

TEST(FurnitureRulesSlotTest, EachTypeGoesToItsRoomSlot) {
  // -1 means the type has no slot. Types 3 and 5 share slot 2, so a slot alone does not tell the
  // type.
  const int expected[] = {-1, 0, 1, 2, 3, 2, 4, -1};  // types 0 to 7
  for (int type = 0; type < 8; ++type) {
    EXPECT_EQ(FurnitureRules::GetFurnitureListIndex(type), expected[type]) << type;
  }
}

TEST(FurnitureRulesSlotTest, ListsAreReadFromCommaText) {
  EXPECT_EQ(FurnitureRules::ParseIntList("3,5,8"), (std::vector<int>{3, 5, 8}));
  EXPECT_EQ(FurnitureRules::ParseIntList("-2"), (std::vector<int>{-2}));
  EXPECT_EQ(FurnitureRules::ParseIntList(""), std::vector<int>{});
  engine::LogCapture capture;
  // One bad part empties the whole result; the 3 in front of it is not kept.
  EXPECT_EQ(FurnitureRules::ParseIntList("3,x"), std::vector<int>{});
  EXPECT_TRUE(capture.Contains("\"3,x\" is not a list"));
}

// Keeps the calls in order, so a test sees both the value and how often the mark was set.
class DotMarkHud : public NullStageHud {
 public:
  void SetCollectionDotMark(bool on) override { marks.push_back(on); }
  std::vector<bool> marks;
};

// Copies the masked numbers into plain ones, so they can be compared with a literal list.
std::vector<int> Ints(const MaskedIntList& list) { return {list.begin(), list.end()}; }

std::vector<bool> Flags(const std::vector<services::MaskedBool>& flags) {
  return {flags.begin(), flags.end()};
}

class FurnitureRulesTest : public PlayerDataTest {
 protected:
  // The recording HUD is in place before the manager loads, so a mark set during loading would be
  // recorded too.
  void SetUp() override {
    PlayerDataTest::SetUp();
    Ports::SetHud(hud);
    manager = LoadedManager();
  }
  // Returns null when the sheet has no such row; tests that dereference the result rely on the row
  // being there.
  static const Entity_Furniture::Param* Piece(int index) {
    return AssetManager::Instance().Find<Entity_Furniture>(index);
  }
  static const Entity_Fish::Param* Fish(int index) {
    return AssetManager::Instance().Find<Entity_Fish>(index);
  }
  std::shared_ptr<services::ScriptedRandom> Script() {
    auto random = std::make_shared<services::ScriptedRandom>();
    services::Random::SetCurrent(random);
    return random;
  }
  // Adds fish 1 straight to the list, past the capacity check, the book and the save, so filling
  // up leaves no other trace.
  void FillFish(int count) {
    for (int i = 0; i < count; ++i) manager->Data().fishes.emplace_back(1);
  }
  // Reads the file and not the manager, so it shows what a restart would find. The key must have
  // been saved before the call.
  std::vector<int> SavedInts(const char* key) const {
    return OpenFile().LoadJson(key)->get<std::vector<int>>();
  }
  // The book with sets of the given kinds and members, rows 1, 2, ...
  static void Book(const std::vector<std::pair<int, std::string>>& sets) {
    // The whole sheet is replaced, so the sets of an earlier book are gone from it. The tests
    // below use type 1 for fish, 2 for furniture and 3 for equipment.
    Entity_Collection book;
    int index = 1;
    for (const auto& [type, members] : sets) {
      Entity_Collection::Param row;
      row.index = index++;
      row.type = type;
      row.value = members;
      row.ability = 9;
      row.abilityLv = 1;
      book.list.push_back(row);
    }
    AssetManager::Instance().Set(std::move(book));
  }

  std::shared_ptr<DotMarkHud> hud = std::make_shared<DotMarkHud>();
  std::unique_ptr<DataManager> manager;
};

TEST_F(FurnitureRulesTest, StockCountsPiecesPerKindInTheListAndItsSlot) {
  ASSERT_TRUE(manager->Furniture().AddFurniture(Piece(2), true, 1));  // type 1: slot 0
  ASSERT_TRUE(manager->Furniture().AddFurniture(Piece(2), true, 1));
  ASSERT_EQ(manager->Data().furniture.size(), 1u);
  // This shared pointer keeps the record alive after the stock lets go of it, which the last
  // TakeFurniture call below needs.
  const auto record = manager->Data().furniture[0];
  EXPECT_EQ(record->count, 2);
  EXPECT_EQ(manager->Furniture().GetFurnitureList(0), FurnitureList{record});
  EXPECT_EQ(OpenFile().LoadJson("furniture"), nlohmann::json::parse(R"([{"index":2,"count":2}])"));

  // Types 3 and 5 share slot 2.
  ASSERT_TRUE(manager->Furniture().AddFurniture(Piece(1), false, 1));
  ASSERT_TRUE(manager->Furniture().AddFurniture(Piece(6), false, 1));
  EXPECT_EQ(manager->Furniture().GetFurnitureList(2).size(), 2u);
  EXPECT_EQ(OpenFile().LoadJson("furniture")->size(), 1u) << "not saved when not asked";

  // Taking one lowers the count from 2 to 1 and keeps the record. Taking the last one removes the
  // record from the slot and from the full list.
  EXPECT_TRUE(manager->Furniture().TakeFurniture(0, *record, true));
  EXPECT_EQ(record->count, 1);
  EXPECT_TRUE(manager->Furniture().TakeFurniture(0, *record, true));
  EXPECT_TRUE(manager->Furniture().GetFurnitureList(0).empty());
  EXPECT_EQ(manager->Data().furniture.size(), 2u);
  // The whole list is written, so the two pieces that were added without saving reach the file
  // here.
  EXPECT_EQ(OpenFile().LoadJson("furniture")->size(), 2u);
  EXPECT_FALSE(manager->Furniture().TakeFurniture(0, *record, true)) << "no longer owned";

  // A piece back from a room is stock again, saved.
  EXPECT_TRUE(manager->Furniture().ReturnFurniture(Piece(2)));
  EXPECT_EQ(manager->Furniture().GetFurnitureList(0).size(), 1u);
  EXPECT_EQ(OpenFile().LoadJson("furniture")->size(), 3u);
}

TEST_F(FurnitureRulesTest, FurnitureWithoutARowOrASlotIsRefused) {
  // A copy of a valid row with only its type changed, so the missing slot is the one thing left to
  // refuse it for.
  Entity_Furniture::Param noSlot = *Piece(2);
  noSlot.type = 7;
  engine::LogCapture capture;
  EXPECT_FALSE(manager->Furniture().AddFurniture(nullptr, true, 1));
  EXPECT_FALSE(manager->Furniture().ReturnFurniture(nullptr));
  EXPECT_FALSE(manager->Furniture().AddFurniture(&noSlot, true, 1));
  EXPECT_TRUE(manager->Data().furniture.empty());
  EXPECT_TRUE(capture.Contains("has no Entity_Furniture row"));
  EXPECT_TRUE(capture.Contains("goes in no room slot"));
}

TEST_F(FurnitureRulesTest, AFishJoinsTheInventoryAndTheBook) {
  // The second argument says whether a fish that finds no room goes to the mailbox. There is room
  // here, so it makes no difference.
  EXPECT_EQ(manager->Furniture().AddNewFish(2, false), 2);
  EXPECT_EQ(Ints(manager->Data().fishes), std::vector<int>{2});
  EXPECT_EQ(SavedInts("fishes"), std::vector<int>{2});
  // Book row 2 is the sea fish "1,2,3,4".
  EXPECT_EQ(Flags(manager->Furniture().GetCollection().at(2)),
            (std::vector<bool>{false, true, false, false}));
  EXPECT_TRUE(OpenFile().HasKey("collection"));

  engine::LogCapture capture;
  // Mailing is allowed in this call, yet an unknown fish makes no mail and gives -1.
  EXPECT_EQ(manager->Furniture().AddNewFish(99, true), -1);
  EXPECT_TRUE(capture.Contains("Fish 99 has no Entity_Fish row"));
  EXPECT_EQ(manager->Data().fishes.size(), 1u);
  EXPECT_TRUE(manager->Data().mails.empty());
}

TEST_F(FurnitureRulesTest, ARandomFishIsAPerMilleDraw) {
  struct Case {
    int roll, pick, fish;
  };
  // Probabilities 1000, 400, 100, 20: roll 950 makes fish 1, 2, 3 candidates.
  const Case cases[] = {{0, 0, 1}, {950, 2, 3}, {999, 3, 4}, {600, 1, 2}};
  // A roll keeps the rows whose probability is at least 1000 minus the roll, and the second draw
  // picks among them. Roll 600 asks for 400, so fish 2 with exactly 400 is in; roll 999 asks for
  // 1, so all four are; roll 0 leaves only fish 1.
  for (const Case& c : cases) {
    Script()->PushInts({c.roll, c.pick});
    EXPECT_EQ(manager->Furniture().AddNewFish(-1, false), c.fish) << c.roll;
  }
  EXPECT_EQ(Ints(manager->Data().fishes), (std::vector<int>{1, 3, 4, 2}));

  // Without a row of probability 1000 a low roll has no candidate: nothing is caught.
  Entity_Fish rare = AssetManager::Instance().Get<Entity_Fish>();
  rare.list.erase(rare.list.begin());
  AssetManager::Instance().Set(std::move(rare));
  auto random = Script();
  // Roll 100 asks for at least 900, and the best row left has 400. The second number is queued
  // only to be found unused.
  random->PushInts({100, 0});
  engine::LogCapture capture;
  EXPECT_EQ(manager->Furniture().AddNewFish(-1, true), -1);
  EXPECT_EQ(random->IntsLeft(), 1u) << "no candidate, no second draw";
  EXPECT_EQ(manager->Data().fishes.size(), 4u);
  EXPECT_TRUE(capture.Contains("no fish caught"));
}

TEST_F(FurnitureRulesTest, AFullInventoryMailsTheFishOrRefusesIt) {
  // The destructor runs on every way out of the test, a failed ASSERT included, so the loaded
  // texts do not carry over into other tests.
  struct ForgetTexts {
    ~ForgetTexts() { engine::Localization::ResetInstance(); }
  } forgetTexts;
  ASSERT_TRUE(engine::Localization::Instance().LoadFolder(std::string(CATTOWN_ASSETS) + "/lang"));
  FillFish(40);
  // FillFish wrote nothing to the file. Saving here puts the 40 fish there, so the last check can
  // show that the mailed one was not added.
  manager->Store().Save(SavedValue::Fishes);

  EXPECT_EQ(manager->Furniture().AddNewFish(3, false), -1);
  EXPECT_TRUE(manager->Data().mails.empty());

  // The fish's index comes back although the fish went to the mailbox, so the return value alone
  // does not tell a caller where it ended up.
  EXPECT_EQ(manager->Furniture().AddNewFish(3, true), 3);
  EXPECT_EQ(manager->Data().fishes.size(), 40u);
  ASSERT_EQ(manager->Data().mails.size(), 1u);
  const MailData& mail = *manager->Data().mails[0];
  EXPECT_EQ(mail.kind, 6);
  EXPECT_EQ(mail.rewardType, 7);
  EXPECT_EQ(mail.rewardValue, 3);
  EXPECT_EQ(mail.text, "Your fish inventory was full. This fish waited here for you.");
  EXPECT_EQ(OpenFile().LoadJson("mails")->size(), 1u);
  EXPECT_EQ(manager->Furniture().GetCollection().count(2), 0u)
      << "a mailed fish is not in the book yet";
  EXPECT_EQ(SavedInts("fishes").size(), 40u);
}

TEST_F(FurnitureRulesTest, SellingAFishPaysTenMinutesOfIncomePerHeart) {
  // 100 gold per 10 s cycle in the first kitchen: 10 gold a second.
  manager->Derived().averageFoodPrice[0] = BigNumber(100, 0);
  manager->Derived().cookCycleSeconds[0] = 10;
  ASSERT_EQ(manager->Furniture().AddNewFish(1, false), 1);
  ASSERT_EQ(manager->Furniture().AddNewFish(2, false), 2);
  const BigNumber& held = manager->Data().gold;
  // held refers to the live amount, so its value is copied out before the sale changes it.
  const double gold = held.Mantissa() * std::pow(10.0, held.Exponent());

  const BigNumber price = manager->Furniture().GetFishSellPrice(*Fish(2));
  EXPECT_EQ(price, BigNumber(6, 4));  // 10 x 10 hearts x 600

  // The refusals cover a missing row, a position on either side of the two fish held, and a row
  // that differs from the fish at that position. The last keeps an outdated position from selling
  // the wrong fish.
  EXPECT_FALSE(manager->Furniture().SellFish(0, nullptr));
  EXPECT_FALSE(manager->Furniture().SellFish(2, Fish(2)));
  EXPECT_FALSE(manager->Furniture().SellFish(-1, Fish(2)));
  EXPECT_FALSE(manager->Furniture().SellFish(0, Fish(2))) << "position 0 holds fish 1";
  EXPECT_EQ(manager->Data().fishes.size(), 2u);

  EXPECT_TRUE(manager->Furniture().SellFish(1, Fish(2)));
  EXPECT_EQ(Ints(manager->Data().fishes), std::vector<int>{1});
  // The fish and its gold are written together, at once.
  EXPECT_EQ(SavedInts("fishes"), std::vector<int>{1});
  const BigNumber saved = OpenFile().LoadJson("gold")->get<BigNumber>();
  EXPECT_NEAR(saved.Mantissa() * std::pow(10.0, saved.Exponent()), gold + 60000, 1e-2);
}

TEST_F(FurnitureRulesTest, RemovingAFishOrABallTakesOnlyPositionsInTheList) {
  ASSERT_EQ(manager->Furniture().AddNewFish(1, false), 1);
  ASSERT_EQ(manager->Furniture().AddNewFish(3, false), 3);
  for (int outside : {-1, 2}) EXPECT_FALSE(manager->Furniture().RemoveFishAt(outside)) << outside;
  EXPECT_TRUE(manager->Furniture().RemoveFishAt(0));
  EXPECT_EQ(SavedInts("fishes"), std::vector<int>{3});

  auto random = Script();
  // One number per ball, fifteen in all. A ball is stored as a row position from 0 to 3, in the
  // order drawn.
  random->PushInts({0, 1, 2, 3, 3, 2, 1, 0, 0, 1, 2, 3, 3, 2, 9});  // 9 is clamped to row 3
  manager->Furniture().RefillCraneBalls();
  EXPECT_EQ(Ints(manager->Data().craneBalls),
            (std::vector<int>{0, 1, 2, 3, 3, 2, 1, 0, 0, 1, 2, 3, 3, 2, 3}));
  EXPECT_EQ(SavedInts("craneBalls").size(), 15u);

  for (int outside : {-1, 15}) EXPECT_FALSE(manager->Furniture().RemoveBallAt(outside)) << outside;
  EXPECT_TRUE(manager->Furniture().RemoveBallAt(14));
  EXPECT_EQ(manager->Data().craneBalls.size(), 14u);
  EXPECT_EQ(SavedInts("craneBalls").size(), 15u) << "the claw machine saves the list itself";

  // A machine refilled twice holds 15 again, never more.
  services::Random::SetCurrent(std::make_shared<services::SeededRandom>(3));
  // Fourteen balls are still in the machine, so a refill that only appended fifteen would leave
  // 29.
  manager->Furniture().RefillCraneBalls();
  EXPECT_EQ(manager->Data().craneBalls.size(), 15u);
  for (int ball : Ints(manager->Data().craneBalls)) EXPECT_TRUE(ball >= 0 && ball < 4) << ball;
}

TEST_F(FurnitureRulesTest, AnItemIsRecordedInEverySetItBelongsToOnce) {
  Book({{1, "5,6"}, {1, "7,5,8"}, {2, "5"}});
  // Fish 5 is first in set 1 and second in set 2, so each gets its flag at that position. Set 3
  // lists a 5 too, but a furniture one.
  EXPECT_TRUE(manager->Furniture().CheckCollection(CollectionKind::Fish, 5));
  EXPECT_EQ(Flags(manager->Furniture().GetCollection().at(1)), (std::vector<bool>{true, false}));
  EXPECT_EQ(Flags(manager->Furniture().GetCollection().at(2)),
            (std::vector<bool>{false, true, false}));
  EXPECT_EQ(manager->Furniture().GetCollection().count(3), 0u) << "another kind of item";
  EXPECT_TRUE(manager->Furniture().IsCollectionNew(1, 0));
  EXPECT_TRUE(manager->Furniture().IsCollectionNew(2, 1));
  EXPECT_FALSE(manager->Furniture().IsCollectionNew(2, 0));
  // Two sets changed, but the mark is set once for the whole call.
  EXPECT_EQ(hud->marks, std::vector<bool>{true});
  EXPECT_EQ(OpenFile().LoadJson("collection"),
            nlohmann::json::parse("[[1,[true,false]],[2,[false,true,false]]]"));

  // The result is true only when something new was recorded. An item already in the book, or in no
  // set, also leaves the mark alone.
  EXPECT_FALSE(manager->Furniture().CheckCollection(CollectionKind::Fish, 5)) << "recorded before";
  EXPECT_FALSE(manager->Furniture().CheckCollection(CollectionKind::Fish, 9)) << "in no set";
  EXPECT_EQ(hud->marks.size(), 1u);

  // A set that gained a member since the save keeps its flags and grows.
  Book({{1, "5,6,10"}});
  EXPECT_TRUE(manager->Furniture().CheckCollection(CollectionKind::Fish, 10));
  // The two old flags stay where they were and a third is added. Flags go by position, so a new
  // member belongs at the end of a set's text; put in front, it would shift the meaning of the
  // saved flags.
  EXPECT_EQ(Flags(manager->Furniture().GetCollection().at(1)),
            (std::vector<bool>{true, false, true}));
}

TEST_F(FurnitureRulesTest, AbilitiesAreRecomputedWhenASetStartsOrIsComplete) {
  Book({{2, "2,3,4"}});
  struct Step {
    int furniture;
    bool recomputed;
  };
  // The set has three members: the first one found starts it and the third completes it, while the
  // second leaves the abilities alone. The steps build on one book, so their order matters.
  const Step steps[] = {{2, true}, {3, false}, {4, true}};
  for (const Step& step : steps) {
    manager->Derived().abilityValues = {{999, 1.0f}};  // a recomputation replaces this
    ASSERT_TRUE(manager->Furniture().CheckCollection(CollectionKind::Furniture, step.furniture));
    EXPECT_EQ(manager->Derived().abilityValues.count(999) == 0, step.recomputed) << step.furniture;
  }
}

TEST_F(FurnitureRulesTest, NewMarksLastUntilTheBookIsClosed) {
  Book({{3, "1,2"}});
  // A row with nothing recorded does not count as all new, and after the next call one member of
  // two is not enough either.
  EXPECT_FALSE(manager->Furniture().IsCollectionRowAllNew(1));
  manager->Furniture().CheckCollection(CollectionKind::Equipment, 2);
  EXPECT_FALSE(manager->Furniture().IsCollectionRowAllNew(1));
  manager->Furniture().CheckCollection(CollectionKind::Equipment, 1);
  EXPECT_TRUE(manager->Furniture().IsCollectionRowAllNew(1));
  // Position 2 is past the set's two members and the book has no row 7; both read as not new
  // instead of failing.
  EXPECT_FALSE(manager->Furniture().IsCollectionNew(1, 2));
  EXPECT_FALSE(manager->Furniture().IsCollectionNew(7, 0));

  manager->Furniture().ClearCollectionNew();
  // Only the new marks are dropped; the record of what was found stays.
  EXPECT_FALSE(manager->Furniture().IsCollectionNew(1, 0));
  EXPECT_FALSE(manager->Furniture().IsCollectionRowAllNew(1));
  EXPECT_EQ(Flags(manager->Furniture().GetCollection().at(1)), (std::vector<bool>{true, true}));
}

TEST_F(FurnitureRulesTest, TheBookIsSavedOnlyOnceTheRecordIsLoaded) {
  auto unloaded = NewManager();
  // The fish is recorded in memory, but a manager that has not loaded writes nothing. Its book may
  // lack entries the file already holds, and saving it would replace them.
  EXPECT_TRUE(unloaded->Furniture().CheckCollection(CollectionKind::Fish, 3));
  EXPECT_EQ(unloaded->Furniture().GetCollection().count(2), 1u);
  EXPECT_FALSE(OpenFile().HasKey("collection"));
  // This manager was loaded in SetUp and has a book of its own, so the same fish is new to it as
  // well.
  EXPECT_TRUE(manager->Furniture().CheckCollection(CollectionKind::Fish, 3));
  EXPECT_EQ(OpenFile().LoadJson("collection"),
            nlohmann::json::parse("[[2,[false,false,true,false]]]"));
}

}  // namespace
}  // namespace game::testing
