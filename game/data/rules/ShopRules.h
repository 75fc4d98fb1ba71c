#pragma once
// Buying shop articles: paying in game (after a question), through a rewarded ad or through
// the store; granting a completed purchase through the mailbox; the purchase records that make
// perks work; packages and the daily delivery of time-limited purchases.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/data/PlayerStore.h"
#include "game/data/sheets/Entity_Package.h"
#include "game/data/sheets/Entity_Shop.h"

namespace game {

class CurrencyRules;
class DailyRules;
class FurnitureRules;
class MailRules;
class RewardRules;
class WorkRules;

class ShopRules {
 public:
  // Works on the store's record; the areas given are the ones it calls.
  ShopRules(PlayerStore& store, CurrencyRules& currency, DailyRules& daily,
            FurnitureRules& furniture, MailRules& mail, RewardRules& reward, WorkRules& work);
  ShopRules(const ShopRules&) = delete;
  ShopRules& operator=(const ShopRules&) = delete;

  // Starts buying the article by its cost type; onPurchased runs after a successful in-game or
  // ad purchase (a store purchase is granted later through PurchaseSuccess).
  void Purchase(const Entity_Shop::Param& row, std::function<void()> onPurchased);
  // Grants a completed store or ad purchase of that product: books it, starts its perk and
  // mails its goods, all written in one transaction. An unknown product is logged and ignored.
  void PurchaseSuccess(const std::string& productId);
  // Books the purchase record (and a store purchase's VIP points) and saves the list.
  void AddPurchase(const Entity_Shop::Param& row);
  // The record of that article, or none: owning it is what makes a perk work.
  std::shared_ptr<PurchaseData> IsAlreadyPurchase(int shopIndex) const;
  // Removes the record and saves the list.
  void RemovePurchase(PurchaseData& purchase);
  // The package rows of the article, in its order (empty when it is no package).
  std::vector<const Entity_Package::Param*> UnpackPackage(const Entity_Shop::Param& row) const;
  // The day change of time-limited purchases: ends the expired ones, mails today's items of
  // running packages.
  void CheckDurationPurchase();
  // Adds points above 0 to the VIP points; saves when asked.
  void AddVipPoints(int points, bool save);

 private:
  PlayerStore& store_;
  GameData& data_;
  DerivedValues& derived_;
  CurrencyRules& currency_;
  DailyRules& daily_;
  FurnitureRules& furniture_;
  MailRules& mail_;
  RewardRules& reward_;
  WorkRules& work_;

  void PurchaseByAd(const Entity_Shop::Param& row, std::function<void()> onPurchased);
  void PurchaseInStore(const Entity_Shop::Param& row);
  void PurchaseInGame(const Entity_Shop::Param& row, std::function<void()> onPurchased);
  // Books the record and queues the VIP points; the caller saves the list.
  void BookPurchase(const Entity_Shop::Param& row);
  // Mails the package's items (day-1 texts for the daily ones), unsaved.
  void MailPackageItems(const Entity_Shop::Param& row, const std::string& articleName);
  // The text of a daily package mail: the article and the day of the package.
  static std::string PackageDayText(const std::string& articleName, int day);
};

}  // namespace game
