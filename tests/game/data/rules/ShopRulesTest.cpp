/*
 * Follows shop articles from the tap to the goods. Purchase picks a rewarded ad, the store or an
 * in-game price by the row's costType; PurchaseSuccess records a completed purchase, adds its VIP
 * points and mails its goods. Fakes behind the Ports replace the online services, the HUD and the
 * economy screens: they keep the callbacks, and a test plays the player or the store by calling
 * them. Popups, windows, texts and sheets are shared state, so the fixture prepares and clears
 * them around the tests. Checks on a reopened file show that a change was saved, not only made in
 * memory.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Localization.h"
#include "game/data/rules/ShopRules.h"
#include "game/data/text/NumberText.h"
#include "game/shell/CommonPopupManager.h"
#include "game/shell/GameManager.h"
#include "game/shell/UIManager.h"
#include "game/shell/WindowFactories.h"
#include "tests/game/data/PlayerDataFixture.h"
#include "tests/game/shell/FakeWindows.h"

namespace game::testing {
namespace {

// Holds the reward callback of the ad without running it, so a test can look at the state before
// the ad has paid and then finish it with adReward(). The cancel callback is dropped. Store
// purchases are only noted; the test itself calls PurchaseSuccess for the store's answer.
struct FakeOnline : NullOnlineServices {
  void ShowRewardedAds(std::function<void()> reward, std::function<void()> /*cancel*/,
                       const std::string& message, const std::string& amount) override {
    adReward = std::move(reward);
    adMessage = message;
    adAmount = amount;
    ++adsShown;
  }
  void Purchase(const std::string& productId) override { storePurchases.push_back(productId); }

  std::function<void()> adReward;
  std::string adMessage, adAmount;
  int adsShown = 0;
  std::vector<std::string> storePurchases;
};

// Keeps the toast texts in order but only the height of the latest one. The counters run on until
// a test sets them back.
struct FakeHud : NullStageHud {
  void ShowMsg(const std::string& text, int /*effect*/, int height) override {
    toasts.push_back(text);
    toastHeight = height;
  }
  void CheckMoleSell() override { ++moleChecks; }
  void ShowBuildDotMark() override { ++buildBadges; }

  std::vector<std::string> toasts;
  int toastHeight = 0;
  int moleChecks = 0;
  int buildBadges = 0;
};

// Keeps the index of the row and the action of the confirm window, so calling confirm() is the
// player's yes. A confirmIndex of -1 means that no confirmation was asked for.
struct FakeEconomy : NullEconomyScreens {
  void ShopShowUI(bool /*refresh*/, int /*tab*/) override { ++shopRefreshes; }
  void PurchaseConfirmSetAsset(const Entity_Shop::Param& row,
                               std::function<void()> action) override {
    confirmIndex = row.index;
    confirm = std::move(action);
  }

  int shopRefreshes = 0;
  int confirmIndex = -1;
  std::function<void()> confirm;
};

// resName follows from the index, so row 40 takes its name from the text key shop_row_40. The cost
// is not set here; a test that needs a price fills it in afterwards.
Entity_Shop::Param ShopRow(int index, int costType, int rewardType, int rewardIndex,
                           const std::string& productId, int duration,
                           const std::string& subIndex = "") {
  Entity_Shop::Param row;
  row.index = index;
  row.resName = "shop_row_" + std::to_string(index);
  row.costType = costType;
  row.rewardType = rewardType;
  row.rewardIndex = rewardIndex;
  row.productID = productId;
  row.duration = duration;
  row.subIndex = subIndex;
  return row;
}

// In the timed package below, an item with period 0 is mailed once at the purchase and one with
// period 1 on each day of the package.
Entity_Package::Param PackageItem(int index, int rewardType, int rewardValue, int period) {
  Entity_Package::Param item;
  item.index = index;
  item.rewardType = rewardType;
  item.rewardValue = rewardValue;
  item.period = period;
  return item;
}

class ShopRulesTest : public PlayerDataTest {
 protected:
  // The fakes are put behind the ports before the manager is loaded, so that calls made while
  // loading reach them too. TearDown releases the manager first, before the windows and texts are
  // cleared.
  void SetUp() override {
    PlayerDataTest::SetUp();
    engine::Localization::Instance().LoadFolder(std::string(CATTOWN_ASSETS) + "/lang");
    UIManager::ResetInstance();
    RegisterFakeWindows();
    Ports::SetOnline(online);
    Ports::SetHud(hud);
    Ports::SetEconomy(economy);
    manager = LoadedManager();
  }
  void TearDown() override {
    manager.reset();
    UIManager::ResetInstance();
    WindowFactories::Clear();
    engine::Localization::ResetInstance();
    PlayerDataTest::TearDown();
  }

  // A missing row throws, which fails the test with the row's number instead of reading through a
  // null pointer.
  const Entity_Shop::Param& Row(int index) const {
    const Entity_Shop::Param* row = AssetManager::Instance().Find<Entity_Shop>(index);
    if (!row) throw std::runtime_error("no shop row " + std::to_string(index));
    return *row;
  }
  static std::string Text(std::string_view key) {
    return engine::Localization::Instance().Get(key);
  }
  CommonPopupManager& Popups() { return CommonPopupManager::Instance(); }
  // Keeps the order of the mailbox. The tests use the kind to tell goods mailed once at the
  // purchase (2) from the daily goods of a package (5).
  std::vector<std::string> MailTexts(int kind) const {
    std::vector<std::string> texts;
    for (const auto& mail : manager->Data().mails) {
      if (mail->kind == kind) texts.push_back(mail->text);
    }
    return texts;
  }

  engine::World world;
  std::shared_ptr<FakeOnline> online = std::make_shared<FakeOnline>();
  std::shared_ptr<FakeHud> hud = std::make_shared<FakeHud>();
  std::shared_ptr<FakeEconomy> economy = std::make_shared<FakeEconomy>();
  std::unique_ptr<DataManager> manager;
};

TEST_F(ShopRulesTest, CompletedPurchasesKeepOneRecordPerArticleWithItsVipPoints) {
  const services::DateTime firstBuy = clock_->Now();
  manager->Shop().PurchaseSuccess("cattown.gems100");  // store row 10: 10 VIP points
  // Time passes between the two purchases, so the check on the time below can tell that the record
  // keeps the first one.
  clock_->Advance(3600);
  manager->Shop().PurchaseSuccess("cattown.gems100");
  manager->Shop().PurchaseSuccess("cattown.ad.goldbox");  // paid with an ad: no VIP points

  const auto gems = manager->Shop().IsAlreadyPurchase(10);
  ASSERT_NE(gems, nullptr);
  EXPECT_EQ(gems->count, 2);
  EXPECT_EQ(gems->productID, "cattown.gems100");
  EXPECT_EQ(gems->time, firstBuy);
  EXPECT_EQ(manager->Shop().IsAlreadyPurchase(12)->count, 1);
  EXPECT_EQ(manager->Shop().IsAlreadyPurchase(11), nullptr);
  // 10 + 10 for the two gem purchases and 0 for the ad article.
  EXPECT_EQ(manager->Data().vipPoints, 20);

  auto file = OpenFile();
  EXPECT_EQ(file.LoadInt("vipPoints"), 20);
  const auto saved = file.LoadJson("purchases");
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->size(), 2u);
  EXPECT_EQ((*saved)[0]["index"], 10);
  EXPECT_EQ((*saved)[0]["count"], 2);

  manager->Shop().RemovePurchase(*gems);
  EXPECT_EQ(manager->Shop().IsAlreadyPurchase(10), nullptr);
  // The removal is in the file without a separate save; the record of the gold box is the one
  // left.
  EXPECT_EQ(OpenFile().LoadJson("purchases")->size(), 1u);
}

TEST_F(ShopRulesTest, VipPointsGrowOnlyByPointsAboveZero) {
  manager->Shop().AddVipPoints(0, true);
  manager->Shop().AddVipPoints(-5, true);
  EXPECT_EQ(manager->Data().vipPoints, 0);
  manager->Shop().AddVipPoints(5, false);
  EXPECT_EQ(manager->Data().vipPoints, 5);
  EXPECT_FALSE(OpenFile().HasKey("vipPoints")) << "saved only when asked";
  // The 5 points so far are only in memory; this save writes the whole sum, 5 + 7 = 12.
  manager->Shop().AddVipPoints(7, true);
  EXPECT_EQ(OpenFile().LoadInt("vipPoints"), 12);
}

TEST_F(ShopRulesTest, CompletedPurchaseOfAnUnknownProductGrantsNothing) {
  for (const std::string productId : {"cattown.unknown", ""}) {
    engine::LogCapture capture;
    manager->Shop().PurchaseSuccess(productId);
    EXPECT_TRUE(manager->Data().purchases.empty()) << productId;
    EXPECT_FALSE(Popups().IsOpenPopup()) << productId;
    EXPECT_TRUE(capture.Contains("matches no Entity_Shop row")) << productId;
  }
}

TEST_F(ShopRulesTest, PerkPurchasesTellTheStageAtOnce) {
  struct Case {
    const char* productId;
    int moleChecks;
    int buildBadges;
  };
  // Not every unlocked workplace raises the build badge: 101, 103 and 106 do, 104 does not.
  for (const Case& c : {Case{"cattown.mole", 1, 0}, Case{"cattown.work101", 0, 1},
                        Case{"cattown.work103", 0, 1}, Case{"cattown.work104", 0, 0},
                        Case{"cattown.work106", 0, 1}, Case{"cattown.umbrella", 0, 0},
                        Case{"cattown.bird", 0, 0}, Case{"cattown.gems100", 0, 0}}) {
    // Counters and popup are cleared before each purchase; otherwise a badge or notice of the case
    // before would be taken for this one's.
    hud->moleChecks = hud->buildBadges = 0;
    Popups().ClosePopup();
    manager->Shop().PurchaseSuccess(c.productId);
    EXPECT_EQ(hud->moleChecks, c.moleChecks) << c.productId;
    EXPECT_EQ(hud->buildBadges, c.buildBadges) << c.productId;
    EXPECT_EQ(Popups().CurrentKind(), PopupType::Notice) << c.productId;
    EXPECT_EQ(Popups().Text(), Text("shop_purchase_granted")) << c.productId;
  }
}

TEST_F(ShopRulesTest, CompletedPurchaseSendsItsGoodsToTheMailbox) {
  manager->Shop().PurchaseSuccess("cattown.gems100");  // 100 gems + 10 bonus
  ASSERT_EQ(manager->Data().mails.size(), 1u);
  const MailData& gems = *manager->Data().mails[0];
  EXPECT_EQ(gems.kind, 2);
  EXPECT_EQ(gems.rewardType, 3);
  EXPECT_EQ(gems.rewardValue, 110);
  EXPECT_EQ(gems.text, manager->Reward().GetRewardTitle(3, 110).title);

  manager->Shop().PurchaseSuccess("cattown.starter");  // package 1, 2: both given once
  ASSERT_EQ(manager->Data().mails.size(), 3u);
  EXPECT_EQ(MailTexts(2), (std::vector<std::string>{gems.text, Text("shop_starter_pack"),
                                                    Text("shop_starter_pack")}));
  // The gem mail is still at position 0, so position 2 is the second item of the starter package:
  // two gold boxes.
  EXPECT_EQ(manager->Data().mails[2]->rewardType, 1101);
  EXPECT_EQ(manager->Data().mails[2]->rewardValue, 2);

  manager->Shop().PurchaseSuccess("cattown.mole");  // a perk only: no mail
  manager->Shop().PurchaseSuccess("cattown.work101");
  // Neither perk has added a mail: it is still 1 for the gems and 2 for the package.
  EXPECT_EQ(manager->Data().mails.size(), 3u);
  EXPECT_TRUE(manager->Work().IsWorkUnlocked(101));
  EXPECT_EQ(OpenFile().LoadJson("mails")->size(), 3u);
}

TEST_F(ShopRulesTest, TimedPackageMailsEachOfItsDaysOnceUntilItsLastDay) {
  Entity_Package package;
  package.list = {PackageItem(1, 3, 100, 0), PackageItem(2, 3, 20, 1), PackageItem(3, 1201, 1, 1)};
  AssetManager::Instance().Set(package);
  Entity_Shop shop;
  shop.list = {ShopRow(40, 5, 8, 0, "cattown.week", 7, "1,2,3")};
  AssetManager::Instance().Set(shop);
  const std::string name = Text("shop_row_40");
  auto dayText = [&](int day) {
    return name + " (" + engine::Localization::Instance().Format("shop_package_day", day) + ")";
  };

  // Bought at 15:00 and next checked at 00:05, so day 2 begins after about nine hours: days follow
  // the calendar date, not spans of 24 hours.
  clock_->Set(services::DateTime(2024, 3, 1, 15));
  manager->Shop().PurchaseSuccess("cattown.week");
  EXPECT_EQ(MailTexts(2), std::vector<std::string>{name});
  EXPECT_EQ(MailTexts(5), (std::vector<std::string>{dayText(1), dayText(1)}));

  // The new day is noticed just after midnight: each following day names its own day.
  for (int day = 2; day <= 7; ++day) {
    clock_->Set(services::DateTime(2024, 3, day, 0, 5));
    manager->Shop().CheckDurationPurchase();
    ASSERT_NE(manager->Shop().IsAlreadyPurchase(40), nullptr) << day;
    const std::vector<std::string> texts = MailTexts(5);
    const auto days = static_cast<std::size_t>(day);
    // Two daily items make two mails a day: after day 3 there must be 6, the last two naming day
    // 3. The ASSERT also guards the indexing below.
    ASSERT_EQ(texts.size(), 2 * days);
    EXPECT_EQ(texts[2 * days - 2], dayText(day));
    EXPECT_EQ(texts[2 * days - 1], dayText(day));
  }
  // 7 * 2 daily mails and the one item given at the purchase make 15.
  EXPECT_EQ(OpenFile().LoadJson("mails")->size(), 15u);

  clock_->Set(services::DateTime(2024, 3, 8, 0, 5));  // the last day: ends without a mail
  manager->Shop().CheckDurationPurchase();
  EXPECT_EQ(manager->Shop().IsAlreadyPurchase(40), nullptr);
  EXPECT_EQ(MailTexts(5).size(), 14u);
}

TEST_F(ShopRulesTest, DailyPassEndsOnlyTimedRecords) {
  Entity_Shop shop;
  // A duration of -1 or 0 never runs out. With 3, a record of 1 March ends as soon as 4 March
  // begins, although only about 60 hours have passed since noon on the first day.
  shop.list = {ShopRow(50, 5, 3, 10, "once", -1), ShopRow(51, 5, 3, 10, "ever", 0),
               ShopRow(52, 5, 3, 10, "three", 3)};
  AssetManager::Instance().Set(shop);
  struct Case {
    int shopIndex;
    services::DateTime now;
    bool kept;
  };
  // Bought on 1 March at noon.
  const Case cases[] = {
      {50, services::DateTime(2025, 3, 1), true},
      {51, services::DateTime(2025, 3, 1), true},
      {52, services::DateTime(2024, 3, 3, 23, 59), true},
      {52, services::DateTime(2024, 3, 4, 0, 1), false},  // its last day, before the hour
      {52, services::DateTime(2024, 3, 9), false},
      {53, services::DateTime(2025, 3, 1), true},  // the article left the sheet
  };
  for (const Case& c : cases) {
    manager->Data().purchases.clear();
    // No time is set on the record below, so the clock must stand at the purchase time before the
    // record is made.
    clock_->Set(services::DateTime(2024, 3, 1, 12));
    auto record = std::make_shared<PurchaseData>();
    record->index = c.shopIndex;
    record->count = 1;
    manager->Data().purchases.push_back(record);
    // The record is in the file before the pass runs, so an empty list afterwards shows that the
    // pass itself saved the removal.
    manager->Store().Save(SavedValue::Purchases);

    clock_->Set(c.now);
    manager->Shop().CheckDurationPurchase();
    EXPECT_EQ(manager->Shop().IsAlreadyPurchase(c.shopIndex) != nullptr, c.kept) << c.shopIndex;
    EXPECT_EQ(OpenFile().LoadJson("purchases")->size(), c.kept ? 1u : 0u) << c.shopIndex;
  }
}

TEST_F(ShopRulesTest, PurchaseGoesThroughTheAdOrTheStoreByCostType) {
  int done = 0;
  auto onDone = [&] { ++done; };

  manager->Shop().Purchase(Row(12), onDone);  // a gold box for an ad
  ASSERT_EQ(online->adsShown, 1);
  EXPECT_EQ(online->adMessage, Text("shop_ad_prompt"));
  EXPECT_EQ(online->adAmount, NumberText::GetStringNumber(1, 1101));
  EXPECT_EQ(manager->Shop().IsAlreadyPurchase(12), nullptr) << "nothing before the ad pays";
  // Plays the end of the ad; only now is the article recorded and onDone called.
  online->adReward();
  EXPECT_EQ(manager->Shop().IsAlreadyPurchase(12)->count, 1);
  EXPECT_EQ(done, 1);

  manager->Shop().Purchase(Row(10), onDone);  // store gems: confirmed first
  EXPECT_TRUE(UIManager::Instance().IsOpen(UIId::PurchaseConfirm));
  EXPECT_EQ(economy->confirmIndex, 10);
  EXPECT_TRUE(online->storePurchases.empty());
  // The yes only sends the order to the store. There is no record and no onDone yet, because the
  // grant waits for PurchaseSuccess.
  economy->confirm();
  EXPECT_EQ(online->storePurchases, std::vector<std::string>{"cattown.gems100"});
  EXPECT_EQ(manager->Shop().IsAlreadyPurchase(10), nullptr) << "the store grants it later";
  EXPECT_EQ(done, 1);

  // Owned articles: a permanent one may be bought again, a timed or once-only one not.
  manager->Shop().AddPurchase(Row(10));
  manager->Shop().AddPurchase(Row(9));   // monthly pack, 30 days
  manager->Shop().AddPurchase(Row(11));  // starter pack, once only
  // The earlier confirmation left 10 here; without this reset neither the refused articles nor the
  // repeated one could be judged.
  economy->confirmIndex = -1;
  manager->Shop().Purchase(Row(9), onDone);
  manager->Shop().Purchase(Row(11), onDone);
  EXPECT_EQ(economy->confirmIndex, -1);
  manager->Shop().Purchase(Row(10), onDone);
  EXPECT_EQ(economy->confirmIndex, 10);
}

TEST_F(ShopRulesTest, AdArticleWithoutProductIdShowsNoAd) {
  engine::LogCapture capture;
  manager->Shop().Purchase(ShopRow(60, 9, 3, 10, "", 0), {});
  EXPECT_EQ(online->adsShown, 0);
  EXPECT_TRUE(capture.Contains("has no productID"));
}

TEST_F(ShopRulesTest, InGamePriceIsAskedThenPaidWithATimeBoxWhenOneIsOwned) {
  // The three ways it can go: 80 - 50 leaves 30 gems; an owned hour box is used up instead and the
  // 80 gems stay; 10 gems are too few, so nothing changes and no toast appears.
  struct Case {
    int goldBoxes;
    int gems;
    const char* questionKey;
    int gemsAfter;
    int goldBoxesAfter;
    bool bought;
  };
  // Row 20: an hour of gold income for 50 gems.
  for (const Case& c : {Case{0, 80, "shop_buy_question", 30, 0, true},
                        Case{1, 80, "shop_buy_with_box_question", 80, 0, true},
                        Case{0, 10, "shop_buy_question", 10, 0, false}}) {
    manager->Data().goldBoxes[0] = c.goldBoxes;
    manager->Data().gem = c.gems;
    hud->toasts.clear();
    int done = 0;

    manager->Shop().Purchase(Row(20), [&] { ++done; });
    ASSERT_EQ(Popups().CurrentKind(), PopupType::Question) << c.questionKey;
    const RewardTitle title = manager->Reward().GetRewardTitle(101, 3600);
    EXPECT_EQ(Popups().Text(), engine::Localization::Instance().Format(c.questionKey, title.title) +
                                   "\n" + title.detail);
    // The yes is what pays. The question comes before the price is checked, so a player with 10
    // gems sees it as well.
    Popups().Click_YES();

    EXPECT_EQ(manager->Currency().GetGem(), c.gemsAfter) << c.questionKey;
    EXPECT_EQ(manager->Data().goldBoxes[0], c.goldBoxesAfter) << c.questionKey;
    EXPECT_EQ(done, c.bought ? 1 : 0) << c.questionKey;
    EXPECT_EQ(hud->toasts, c.bought ? std::vector<std::string>{Text("shop_bought")}
                                    : std::vector<std::string>{});
    EXPECT_TRUE(manager->Data().purchases.empty()) << "in-game purchases keep no record";
  }
  // The third case shows no toast, so this is the height of the second one's.
  EXPECT_EQ(hud->toastHeight, 600);
}

TEST_F(ShopRulesTest, FurnitureOfferIsSoldOnceADay) {
  const Entity_Shop::Param offer = ShopRow(31, 4, 6, 0, "", 0);  // slot 0 of the offer, coins
  // The reward index 0 of the row is a slot of this list, so the piece on offer is furniture 3 and
  // not furniture 0.
  manager->Data().dailyFurniture = {3, 2, 4};
  manager->Data().coin = 100;

  manager->Shop().Purchase(offer, {});
  ASSERT_EQ(Popups().CurrentKind(), PopupType::Question);
  EXPECT_EQ(Popups().Text(), engine::Localization::Instance().Format(
                                 "shop_buy_question", manager->Reward().GetRewardTitle(6, 3).title))
      << "the question names today's piece";
  Popups().Click_YES();
  EXPECT_EQ(manager->Currency().GetCoin(), 20);  // the lamp's price, not the row's
  // A sold slot keeps its piece with the sign turned, 3 to -3, which marks it as sold without
  // losing the number.
  EXPECT_EQ(manager->Data().dailyFurniture[0], -3);
  ASSERT_EQ(manager->Data().furniture.size(), 1u);
  EXPECT_EQ(manager->Data().furniture[0]->index, 3);

  // The second try ends in a plain message: no question is asked and the coins stay at 20.
  manager->Shop().Purchase(offer, {});
  EXPECT_EQ(Popups().CurrentKind(), PopupType::Message);
  EXPECT_EQ(Popups().Text(), Text("shop_sold_out"));
  EXPECT_EQ(manager->Currency().GetCoin(), 20);
}

TEST_F(ShopRulesTest, GoodsThatAreRefusedCostNothing) {
  struct Case {
    const char* what;
    int rewardType;
    int rewardIndex;
    int gemsAfter;
  };
  manager->Work().UnlockWork(105, true);
  // 98 + 5 = 103 would pass the limit of 99 and is refused, while 98 + 1 just fits and costs the
  // 10 gems. The workplace is refused because it was unlocked above.
  for (const Case& c : {Case{"a gold box into a slot of 98", 1101, 5, 80},
                        Case{"a workplace already unlocked", 12, 105, 80},
                        Case{"a perk only the store grants", 13, 0, 80},
                        Case{"a gold box that fits", 1101, 1, 70}}) {
    Entity_Shop::Param row = ShopRow(50, 3, c.rewardType, c.rewardIndex, "", 0);
    row.cost = 10;
    manager->Data().gem = 80;
    manager->Data().goldBoxes[0] = 98;
    manager->Data().goldBoxes[1] = 0;  // an hour box would pay an income article instead
    hud->toasts.clear();

    manager->Shop().Purchase(row, {});
    // Goods that cannot be granted are still offered with a question; the refusal comes only after
    // the yes.
    ASSERT_EQ(Popups().CurrentKind(), PopupType::Question) << c.what;
    Popups().Click_YES();

    EXPECT_EQ(manager->Currency().GetGem(), c.gemsAfter) << c.what;
    // A refusal need not save the gems, so a file without them counts as 80. The paid case must
    // have written 70.
    EXPECT_EQ(OpenFile().LoadInt("gem").value_or(80), c.gemsAfter) << c.what;
    EXPECT_EQ(hud->toasts.size(), c.gemsAfter == 80 ? 0u : 1u) << c.what;
  }
}

TEST_F(ShopRulesTest, UnpackPackageKeepsTheListOrderAndSkipsUnknownItems) {
  struct Case {
    const char* subIndex;
    std::vector<int> items;
  };
  // Unknown numbers are skipped and the others keep their order: 4,99,3 gives items 4 and 3. Items
  // are separated by commas only, so 1;2 gives nothing, not even item 1.
  for (const Case& c :
       {Case{"2,1", {2, 1}}, Case{"4,99,3", {4, 3}}, Case{"", {}}, Case{"1;2", {}}}) {
    std::vector<int> items;
    // The row is a temporary and may be gone while the loop runs, so the returned pointers must
    // lead to items that do not belong to it.
    for (const auto* item :
         manager->Shop().UnpackPackage(ShopRow(9, 5, 8, 0, "p", 0, c.subIndex))) {
      items.push_back(item->index);
    }
    EXPECT_EQ(items, c.items) << c.subIndex;
  }
}

TEST_F(ShopRulesTest, GrantRefreshesTheShopOnlyWhenItIsOpenOnTheStage) {
  world.scenes().Register(GameManager::kStageSceneName, 1, {});
  // The window is open but the stage scene is only registered, not loaded, so the open shop alone
  // must not cause a refresh.
  OpenFakeWindow(UIId::Shop);
  manager->Shop().PurchaseSuccess("cattown.mole");
  EXPECT_EQ(economy->shopRefreshes, 0) << "not the stage scene";

  world.scenes().LoadScene(GameManager::kStageSceneName);
  // One step after LoadScene lets the stage scene take over before the next grant looks for it.
  world.Step(0.02);
  manager->Shop().PurchaseSuccess("cattown.mole");
  EXPECT_EQ(economy->shopRefreshes, 1);

  // The stage scene stays loaded, so closing the window alone must be enough to stop the refresh.
  UIManager::Instance().CloseUI(UIId::Shop);
  manager->Shop().PurchaseSuccess("cattown.mole");
  EXPECT_EQ(economy->shopRefreshes, 1);
}

}  // namespace
}  // namespace game::testing
