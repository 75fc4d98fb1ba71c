#include "game/data/rules/ShopRules.h"

#include "game/data/rules/NotBuilt.h"

namespace game {
namespace {

void NotBuilt(std::string_view operation) { WarnNotBuilt("ShopRules", operation); }

}  // namespace

void ShopRules::Purchase(const Entity_Shop::Param& /*row*/,
                         std::function<void()> /*onPurchased*/) {
  NotBuilt("Purchase");
}

void ShopRules::PurchaseSuccess(const std::string& /*productId*/) { NotBuilt("PurchaseSuccess"); }

void ShopRules::AddPurchase(const Entity_Shop::Param& /*row*/) { NotBuilt("AddPurchase"); }

std::shared_ptr<PurchaseData> ShopRules::IsAlreadyPurchase(int /*shopIndex*/) const {
  NotBuilt("IsAlreadyPurchase");
  return nullptr;
}

void ShopRules::RemovePurchase(PurchaseData& /*purchase*/) { NotBuilt("RemovePurchase"); }

std::vector<const Entity_Package::Param*> ShopRules::UnpackPackage(
    const Entity_Shop::Param& /*row*/) const {
  NotBuilt("UnpackPackage");
  return {};
}

void ShopRules::CheckDurationPurchase() { NotBuilt("CheckDurationPurchase"); }

void ShopRules::AddVipPoints(int /*points*/, bool /*save*/) { NotBuilt("AddVipPoints"); }

}  // namespace game
