/*
 * Sells the shop's articles, hands over what was bought and keeps the list of purchases. Purchase
 * branches on the cost type: an in-game price is settled here after a question, a store product is
 * passed to the online port by its product id, and a watched ad ends in PurchaseSuccess, which
 * books the article and mails its goods. CheckDurationPurchase later walks the same purchase list,
 * mails the current day's part of running packages and drops the ended ones. Changes that belong
 * together are written together, either inside WriteTogether or by queueing saves before a final
 * Save.
 */
#include "game/data/rules/ShopRules.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"
#include "engine/ui/Localization.h"
#include "game/data/AssetManager.h"
#include "game/data/GameCodes.h"
#include "game/data/rules/CurrencyRules.h"
#include "game/data/rules/DailyRules.h"
#include "game/data/rules/FurnitureRules.h"
#include "game/data/rules/MailRules.h"
#include "game/data/rules/RewardRules.h"
#include "game/data/rules/WorkRules.h"
#include "game/data/sheets/SheetValue.h"
#include "game/data/text/NumberText.h"
#include "game/data/text/TextFill.h"
#include "game/ports/Ports.h"
#include "game/shell/SharedIntConfig.h"
#include "game/shell/UIManager.h"
#include "services/clock/DeviceClock.h"

namespace game {
namespace {

constexpr int kRainWeather = 2;
constexpr int kToastEffect = 0;
constexpr int kToastHeight = 600;

constexpr std::string_view kAdPromptKey = "shop_ad_prompt";
constexpr std::string_view kSoldOutKey = "shop_sold_out";
constexpr std::string_view kBuyQuestionKey = "shop_buy_question";
constexpr std::string_view kBuyWithBoxQuestionKey = "shop_buy_with_box_question";
constexpr std::string_view kBoughtKey = "shop_bought";
constexpr std::string_view kPurchaseGrantedKey = "shop_purchase_granted";
constexpr std::string_view kPackageDayKey = "shop_package_day";
constexpr std::string_view kPackageMailKey = "shop_package_mail";  // {0} the article, {1} the day
constexpr std::string_view kWorkPackageKey = "shop_work_package";

std::string Text(std::string_view key) { return engine::Localization::Instance().Get(key); }

// The time-box slot (1, 3 or 6 hours) that an income article of that many seconds may be paid
// with, or -1.
int TimeBoxSlot(int seconds) {
  // Exact matches only: 10800 seconds gives slot 1, the 3-hour box, while an article of 7200
  // seconds gives -1 and is sold at its normal price.
  switch (seconds) {
    case 3600:
      return 0;
    case 10800:
      return 1;
    case 21600:
      return 2;
    default:
      return -1;
  }
}

int RewardValue(const Entity_Shop::Param& row) {
  // Added in 64 bits and then clamped, since the sum of two ints can overflow: 2,000,000,000 plus
  // a bonus of 500,000,000 becomes 2,147,483,647 instead of wrapping to a negative reward.
  const std::int64_t sum = std::int64_t{row.rewardIndex} + std::int64_t{row.bonus};
  return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

}  // namespace

ShopRules::ShopRules(PlayerStore& store, CurrencyRules& currency, DailyRules& daily,
                     FurnitureRules& furniture, MailRules& mail, RewardRules& reward,
                     WorkRules& work)
    : store_(store),
      data_(store.Data()),
      derived_(store.Derived()),
      currency_(currency),
      daily_(daily),
      furniture_(furniture),
      mail_(mail),
      reward_(reward),
      work_(work) {}

// ---- starting a purchase ----------------------------------------------------------------------

void ShopRules::Purchase(const Entity_Shop::Param& row, std::function<void()> onPurchased) {
  // Articles with duration 0 skip this test and can be bought again and again. The others are
  // blocked as long as their record is in the list, which for timed ones ends when
  // CheckDurationPurchase removes it.
  if (row.duration != 0 && IsAlreadyPurchase(row.index)) {
    engine::LogInfo("Shop: article ", int{row.index}, " is owned already");
    return;
  }
  switch (row.costType) {
    case CostType::Ad:
      PurchaseByAd(row, std::move(onPurchased));
      return;
    case CostType::Store:
      PurchaseInStore(row);
      return;
    default:
      PurchaseInGame(row, std::move(onPurchased));
  }
}

void ShopRules::PurchaseByAd(const Entity_Shop::Param& row, std::function<void()> onPurchased) {
  std::string productId = row.productID;
  // The grant finds its row by the product id: without one the ad would be watched for nothing.
  if (productId.empty()) {
    engine::LogError("Shop: article ", int{row.index},
                     " is paid with an ad but has no productID; no ad is shown");
    return;
  }
  // The ad finishes later, so the callback keeps its own copy of the product id and no reference
  // to the row. It does hold `this`, so these rules have to outlive the ad.
  auto reward = [this, productId = std::move(productId), done = std::move(onPurchased)] {
    PurchaseSuccess(productId);
    if (done) done();
  };
  Ports::Online().ShowRewardedAds(
      std::move(reward), {}, Text(kAdPromptKey),
      NumberText::GetStringNumber(int{row.rewardIndex}, int{row.rewardType}));
}

void ShopRules::PurchaseInStore(const Entity_Shop::Param& row) {
  // Nothing is booked or granted here. The confirm window gets a copy of the product id, and the
  // online port is asked to start the purchase once the player agrees.
  UIManager::Instance().OpenPurchaseConfirm(
      row, [productId = std::string(row.productID)] { Ports::Online().Purchase(productId); });
}

void ShopRules::PurchaseInGame(const Entity_Shop::Param& row, std::function<void()> onPurchased) {
  const int rewardType = row.rewardType;
  int costType = row.costType;
  // Prices are handed to the currency rules as negative amounts: a cost of 50 becomes -50 for both
  // CanPay and PayCost.
  int costValue = -row.cost;
  bool paidWithBox = false;
  int furnitureIndex = 0;

  if (rewardType == RewardType::Furniture) {
    if (!SharedIntConfig::furnitureEnabled) return;
    const int slot = row.slotIndex;
    if (slot < 0 || slot >= static_cast<int>(data_.dailyFurniture.size())) {
      engine::LogWarning("Shop: article ", int{row.index}, " sells offer slot ", slot,
                         ", which today's furniture offer does not have");
      return;
    }
    // The row names just a slot; the piece itself is whatever today's offer holds there. A
    // negative entry marks a slot that is sold out.
    furnitureIndex = data_.dailyFurniture[static_cast<std::size_t>(slot)];
    if (furnitureIndex < 0) {
      Ports::Popup().ShowMessage(Text(kSoldOutKey));
      return;
    }
    const Entity_Furniture::Param* piece =
        AssetManager::Instance().Find<Entity_Furniture>(furnitureIndex);
    // Checked before anything is paid: a piece that cannot be owned must not be sold.
    if (!piece || FurnitureRules::GetFurnitureListIndex(piece->type) < 0) {
      engine::LogError("Shop: furniture ", furnitureIndex,
                       " of today's offer has no Entity_Furniture row of a room type");
      return;
    }
    // The price comes from the piece and replaces the one on the shop row, while the currency is
    // still the row's costType.
    costValue = -piece->cost;
  } else if (rewardType == RewardType::GoldIncome || rewardType == RewardType::EnergyIncome) {
    // Income can be paid with a matching box the player owns, and the box is then used before any
    // currency. For 10800 seconds of gold with goldBoxes[1] above 0, the cost becomes type 1101 +
    // 1 = 1102 and amount -1, which is one 3-hour box.
    const int slot = TimeBoxSlot(row.rewardIndex);
    const bool gold = rewardType == RewardType::GoldIncome;
    if (slot >= 0 &&
        (gold ? data_.goldBoxes : data_.energyBoxes)[static_cast<std::size_t>(slot)] > 0) {
      costType = (gold ? RewardType::FirstGoldBox : RewardType::FirstEnergyBox) + slot;
      costValue = -1;
      paidWithBox = true;
    }
  }

  // A furniture article names the piece on offer today, not its row's placeholder value.
  const int titleValue =
      rewardType == RewardType::Furniture ? furnitureIndex : int{row.rewardIndex};
  const RewardTitle title = reward_.GetRewardTitle(rewardType, titleValue);
  std::string question = engine::Localization::Instance().Format(
      paidWithBox ? kBuyWithBoxQuestionKey : kBuyQuestionKey, title.title);
  if (!title.detail.empty()) question += "\n" + title.detail;

  // Runs when the player accepts, after this method has returned. The row is therefore copied, and
  // the price and piece shown in the question are kept, so the player pays what was agreed even if
  // the offer changes meanwhile.
  auto buy = [this, article = row, costType, costValue, furnitureIndex,
              done = std::move(onPurchased)] {
    const int slot = article.slotIndex;
    const bool furniture = article.rewardType == RewardType::Furniture;
    // The offer may have been sold or drawn anew while the question was showing.
    if (furniture && (slot >= static_cast<int>(data_.dailyFurniture.size()) ||
                      data_.dailyFurniture[static_cast<std::size_t>(slot)] != furnitureIndex)) {
      Ports::Popup().ShowMessage(Text(kSoldOutKey));
      return;
    }
    // Set as the very last step of the write, so each early return inside it leaves false behind
    // and the message and callback below are skipped.
    bool bought = false;
    // The goods and the price are written together: a crash never keeps one without the other.
    // The goods come first, and the price is taken only once they were granted.
    store_.WriteTogether([&] {
      // Asked before anything is granted, because the goods are handed over ahead of the payment
      // and nothing here would take them back if the price could not be met.
      if (!currency_.CanPay(costType, costValue)) return;  // the money rule showed the shortage
      if (furniture) {
        const auto* piece = AssetManager::Instance().Find<Entity_Furniture>(furnitureIndex);
        if (!furniture_.AddFurniture(piece, true, 1)) {
          engine::LogError("Shop: furniture ", furnitureIndex,
                           " could not be added; nothing is paid");
          return;
        }
        // Marking the slot sold makes the offer entry differ from furnitureIndex, so a second
        // question still open for the same piece ends in the sold-out message.
        daily_.MarkDailyFurnitureSold(slot);
        furniture_.CheckCollection(CollectionKind::Furniture, furnitureIndex);
      } else if (reward_.GetReward(article.rewardType, RewardValue(article), true) ==
                 RewardResult::Refused) {
        engine::LogWarning("Shop: article ", int{article.index},
                           " was refused by its reward rule; nothing is paid");
        return;
      }
      // Reached after a Mailed result too: toMail is true above, so a fish or energy box that did
      // not fit is in the mailbox and has to be paid for.
      currency_.PayCost(costType, costValue);
      bought = true;
    });
    if (!bought) return;
    Ports::Hud().ShowMsg(Text(kBoughtKey), kToastEffect, kToastHeight);
    if (done) done();
  };
  Ports::Popup().Ask(question, std::move(buy));
}

// ---- granting a completed purchase ------------------------------------------------------------

void ShopRules::PurchaseSuccess(const std::string& productId) {
  // The first row with the id wins, so rows sharing a product id would all be granted as the
  // earliest of them.
  const auto& rows = AssetManager::Instance().Get<Entity_Shop>().list;
  const auto found = std::find_if(rows.begin(), rows.end(), [&](const Entity_Shop::Param& row) {
    return row.productID.Get() == productId;
  });
  // An empty id would match every article sold in game.
  if (productId.empty() || found == rows.end()) {
    engine::LogError("Shop: completed purchase of product '", productId,
                     "' matches no Entity_Shop row; nothing is granted");
    return;
  }
  const Entity_Shop::Param& row = *found;
  const int index = row.index;

  // The record is booked first (perks read it), and every change below is written with it in
  // one transaction at the end, so a crash cannot keep the payment and lose the goods.
  BookPurchase(row);

  // Articles with an effect on the running scene show it at once. The umbrella appears only if it
  // is raining now; its purchase record is kept in any weather.
  if (index == ShopRow::Umbrella) {
    if (data_.weather == kRainWeather) Ports::Effects().ShowUmbrella(true);
  } else if (index == ShopRow::BirdAndDiscount) {
    Ports::Effects().SpawnBird();
  } else if (index == ShopRow::Mole) {
    Ports::Hud().CheckMoleSell();
  } else if (index >= ShopRow::FirstWorkPackage && index <= ShopRow::LastWorkPackage &&
             index != ShopRow::PriceBoosterPackage) {
    Ports::Hud().ShowBuildDotMark();
  }

  // Goods are mailed rather than paid directly, so a full inventory cannot stop a completed
  // purchase. A perk sends no mail: its purchase record is all that is granted.
  const int rewardType = row.rewardType;
  Ports::Popup().ShowNotice(Text(kPurchaseGrantedKey));
  if (rewardType == RewardType::Package) {
    MailPackageItems(row, Text(row.resName.Get()));
  } else if (rewardType == RewardType::WorkPackage) {
    const std::string workName = reward_.GetRewardTitle(RewardType::UnlockWork, index).title;
    MailPackageItems(row, engine::Localization::Instance().Format(kWorkPackageKey, workName));
    // For these rows the shop index is also the workplace index, as in the title lookup above. A
    // work package with a lower index delivers its mail but unlocks nothing.
    if (index >= ShopRow::FirstWorkPackage) {
      work_.UnlockWork(index, false);
      store_.QueueSave(SavedValue::UnlockedWorks);
    }
  } else if (rewardType != RewardType::Perk) {
    const int value = RewardValue(row);
    mail_.AddMail(MailKind::ShopGoods, rewardType, value,
                  reward_.GetRewardTitle(rewardType, value).title, false);
    store_.QueueSave(SavedValue::Mails);
  }
  // Closes the transaction: the mails, unlocked works and VIP points queued above are written with
  // the purchase list. A new grant therefore has to queue its save before this line, and the
  // screens are refreshed after it.
  store_.Save(SavedValue::Purchases);

  if (Ports::Stage().IsShopOpenOnStage()) Ports::Economy().ShopShowUI(true, 0);
  if (index == ShopRow::PremiumPass) Ports::Economy().EventPassShowUI();
}

void ShopRules::MailPackageItems(const Entity_Shop::Param& row, const std::string& articleName) {
  // An item with a period is handed out day by day: its first part is mailed here as day 1, and
  // CheckDurationPurchase sends the following ones. The remaining items come in full now. The mail
  // list is merely queued, so the caller has to finish with a Save.
  for (const Entity_Package::Param* item : UnpackPackage(row)) {
    if (item->period != 0) {
      mail_.AddMail(MailKind::PackageDay, item->rewardType, item->rewardValue,
                    PackageDayText(articleName, 1), false);
    } else {
      mail_.AddMail(MailKind::ShopGoods, item->rewardType, item->rewardValue, articleName, false);
    }
  }
  store_.QueueSave(SavedValue::Mails);
}

std::string ShopRules::PackageDayText(const std::string& articleName, int day) {
  const engine::Localization& texts = engine::Localization::Instance();
  return FillTwo(texts.Get(kPackageMailKey), articleName, texts.Format(kPackageDayKey, day));
}

// ---- purchase records -------------------------------------------------------------------------

void ShopRules::AddPurchase(const Entity_Shop::Param& row) {
  BookPurchase(row);
  store_.Save(SavedValue::Purchases);
}

void ShopRules::BookPurchase(const Entity_Shop::Param& row) {
  // Buying an article again raises the count of its record and keeps the original time, so there
  // is one record per article. This method does not save the purchase list; PurchaseSuccess and
  // AddPurchase do so afterwards.
  if (const std::shared_ptr<PurchaseData> record = IsAlreadyPurchase(row.index)) {
    record->count = record->count + 1;
  } else {
    auto added = std::make_shared<PurchaseData>();
    added->index = row.index;
    added->count = 1;
    added->productID = row.productID;
    added->time = services::DeviceClock::Current().Now();
    data_.purchases.push_back(std::move(added));
  }
  // VIP points come from store purchases alone; articles paid with ads or in-game currency earn
  // none.
  if (row.costType == CostType::Store && row.vipPoint > 0) {
    AddVipPoints(row.vipPoint, false);
    store_.QueueSave(SavedValue::VipPoints);  // written with the purchase list
  }
}

std::shared_ptr<PurchaseData> ShopRules::IsAlreadyPurchase(int shopIndex) const {
  // Hands out the stored record itself, not a copy, which is how BookPurchase can raise its count
  // in place. Null means the article is not owned.
  for (const auto& record : data_.purchases) {
    if (record->index == shopIndex) return record;
  }
  return nullptr;
}

void ShopRules::RemovePurchase(PurchaseData& purchase) {
  // Matches by address, not by article index. The erase may destroy the record the caller's
  // reference points to, so `purchase` must not be used after it.
  std::erase_if(data_.purchases, [&](const auto& record) { return record.get() == &purchase; });
  store_.Save(SavedValue::Purchases);
}

std::vector<const Entity_Package::Param*> ShopRules::UnpackPackage(
    const Entity_Shop::Param& row) const {
  // An empty list is a normal article without contents and is not logged; one that cannot be
  // parsed is logged and yields nothing. Indexes without a package row are skipped, and the rest
  // keep their order and repeats. The pointers lead into the loaded sheet and are not owned by the
  // caller.
  const std::string list = row.subIndex;
  if (list.empty()) return {};
  const std::optional<std::vector<std::int32_t>> indexes = SheetValue::ParseIntList(list);
  if (!indexes) {
    engine::LogError("Shop: article ", int{row.index}, " has a subIndex '", list,
                     "' that is not a list of package indexes");
    return {};
  }
  std::vector<const Entity_Package::Param*> items;
  for (const std::int32_t index : *indexes) {
    if (const auto* item = AssetManager::Instance().Find<Entity_Package>(index)) {
      items.push_back(item);
    }
  }
  return items;
}

void ShopRules::CheckDurationPurchase() {
  const services::DateTime now = services::DeviceClock::Current().Now();
  bool removed = false;
  bool mailed = false;
  // Walks backwards so that erasing entry i does not shift the entries still to be visited.
  for (std::size_t i = data_.purchases.size(); i-- > 0;) {
    const std::shared_ptr<PurchaseData> record = data_.purchases[i];
    const Entity_Shop::Param* row = AssetManager::Instance().Find<Entity_Shop>(record->index);
    if (!row || row->duration <= 0) continue;  // once-only and permanent articles stay
    const services::DateTime end = record->time.AddDays(row->duration);
    // The end day itself no longer counts. Bought on a Monday at 15:00 for 7 days, the article
    // ends the next Monday at 15:00 but is removed from that Monday's midnight on, leaving seven
    // calendar days, Monday to Sunday.
    if (now > end || now.Date() == end.Date()) {
      data_.purchases.erase(data_.purchases.begin() + static_cast<std::ptrdiff_t>(i));
      removed = true;
      continue;
    }
    if (row->rewardType != RewardType::Package) continue;
    // Counted in calendar days, so each day of the package is named once: day 1 came with the
    // purchase, and the new day that follows it is day 2 whatever the hour of the purchase.
    const std::int64_t day = (now.Date() - record->time.Date()).Days() + 1;
    // Also covers a clock set back before the purchase, which gives 0 or less. No record is kept
    // of a day already mailed, so this method is meant to run once per new day.
    if (day < 2) continue;
    const std::string name = engine::Localization::Instance().Get(row->resName.Get());
    for (const Entity_Package::Param* item : UnpackPackage(*row)) {
      if (item->period == 0) continue;
      mail_.AddMail(MailKind::PackageDay, item->rewardType, item->rewardValue,
                    PackageDayText(name, static_cast<int>(day)), false);
      mailed = true;
    }
  }
  if (mailed) store_.Save(SavedValue::Mails);
  if (removed) store_.Save(SavedValue::Purchases);
}

void ShopRules::AddVipPoints(int points, bool save) {
  if (points <= 0) return;
  // Summed in 64 bits and capped at the largest int, so a high total stays at the cap instead of
  // turning negative. Callers passing save as false have to queue or save the points themselves,
  // as BookPurchase does.
  const std::int64_t sum = std::int64_t{data_.vipPoints} + points;
  data_.vipPoints = static_cast<int>(std::min<std::int64_t>(sum, std::numeric_limits<int>::max()));
  if (save) store_.Save(SavedValue::VipPoints);
}

}  // namespace game
