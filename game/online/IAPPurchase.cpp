/*
 * Takes store purchases from request to saved grant. Init registers the real-money rows, Purchase
 * asks the store for one product, and the store answers through the listener methods. Reports that
 * change state are posted to the main-thread queue and applied from there. ProcessPurchase answers
 * Pending, and Grant confirms the transaction later, after recording it.
 */
#include "game/online/IAPPurchase.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"

namespace game {

namespace {

const Entity_Shop::Param* RowOf(const std::string& productId) {
  // Both tests count: a row with the same productID but another cost type is no match.
  for (const auto& row : AssetManager::Instance().Get<Entity_Shop>().list)
    if (row.costType.Get() == IAPPurchase::kRealMoneyCostType && row.productID.Get() == productId)
      return &row;
  return nullptr;
}

}  // namespace

IAPPurchase::IAPPurchase(services::Store& store, engine::MainThreadQueue& queue, DataManager& data)
    : store_(store), queue_(queue), data_(data) {}

// Releasing alive_ expires the weak pointers held by jobs still in the queue, which then return
// without touching this object.
IAPPurchase::~IAPPurchase() = default;

void IAPPurchase::Init() {
  // A failed set-up leaves the flag false, so a later Init hands the products over again.
  if (initialized_) return;
  std::vector<std::string> products;
  for (const auto& row : AssetManager::Instance().Get<Entity_Shop>().list)
    if (row.costType.Get() == kRealMoneyCostType) products.push_back(row.productID);
  store_.Initialize(products, *this);
}

std::string IAPPurchase::GetPrice(const std::string& productId) const {
  const auto it = priceByProductId_.find(productId);
  // Empty for an unknown product, and for every product until a successful set-up report has been
  // applied.
  return it == priceByProductId_.end() ? std::string() : it->second;
}

void IAPPurchase::Purchase(const std::string& productId) {
  if (!initialized_) {
    engine::LogDebug("store: not ready; no purchase of ", productId);
    return;
  }
  store_.Purchase(productId);
}

void IAPPurchase::OnInitialized(const std::vector<services::StoreProduct>& products) {
  queue_.Post([this, alive = std::weak_ptr<bool>(alive_), products] {
    if (alive.expired()) return;
    initialized_ = true;
    for (const auto& product : products)
      priceByProductId_.emplace(product.id, product.localizedPrice);  // the first price stays
    engine::LogDebug("store: ready with ", products.size(), " products");
  });
}

void IAPPurchase::OnInitializeFailed(services::StoreInitFailure reason) {
  engine::LogDebug("store: set-up failed (", static_cast<int>(reason),
                   "); the next shop opening tries again");
}

services::PurchaseProcessing IAPPurchase::ProcessPurchase(const std::string& productId,
                                                          const std::string& transactionId) {
  // Granted on the game thread; the store hears of it only once the grant is saved.
  queue_.Post([this, alive = std::weak_ptr<bool>(alive_), productId, transactionId] {
    if (!alive.expired()) Grant(productId, transactionId);
  });
  // Returned without waiting for the queued grant, so the transaction stays open until
  // ConfirmPending.
  return services::PurchaseProcessing::Pending;
}

void IAPPurchase::Grant(const std::string& productId, const std::string& transactionId) {
  services::SaveFile* file = data_.File();
  std::set<std::string> granted;
  if (file != nullptr) {
    const auto saved = file->LoadJson(kGrantedTransactionsKey);
    // A missing or non-array value counts as no earlier grants, and entries that are not strings
    // are skipped.
    if (saved && saved->is_array())
      for (const auto& id : *saved)
        if (id.is_string()) granted.insert(id.get<std::string>());
  }
  if (granted.contains(transactionId)) {
    store_.ConfirmPending(transactionId);  // granted before; the store had not heard
    return;
  }
  // Tested before the id is recorded, so the transaction can still be granted if a later report
  // finds a matching row.
  if (RowOf(productId) == nullptr) {
    engine::LogWarning("store: purchase ", transactionId, " of ", productId,
                       " matches no shop row; not granted, left unconfirmed");
    return;
  }
  granted.insert(transactionId);
  // The purchase and its id are written as one group, because a grant saved without its id would
  // be paid again at the next report. Say T1 is saved but the game stops before confirming: when
  // T1 is reported again, its id is in the set and it is only confirmed. The lambda borrows locals
  // by reference, so it must run before Grant returns.
  data_.Store().WriteTogether([&] {
    data_.Shop().PurchaseSuccess(productId);
    if (file != nullptr)
      file->SaveJson(kGrantedTransactionsKey,
                     nlohmann::json(std::vector<std::string>(granted.begin(), granted.end())));
  });
  engine::LogDebug("store: granted ", productId, " (", transactionId, ")");
  store_.ConfirmPending(transactionId);
}

// Needs no queue, as it only logs and touches no member.
void IAPPurchase::OnPurchaseFailed(const std::string& productId, services::StoreFailure reason) {
  if (reason == services::StoreFailure::UserCancelled) return;
  engine::LogDebug("store: purchase of ", productId, " failed: ", services::ToString(reason));
}

}  // namespace game
