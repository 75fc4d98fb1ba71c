#pragma once
// Connects the shop to the in-app purchase store: every shop row paid with real money (costType 5)
// is one consumable product under its productID. Store reports are applied on the game thread.
// A completed purchase is granted once per store transaction, the transaction's id kept in the
// save file with the grant, and only then confirmed to the store; one whose product names no shop
// row is logged and left unconfirmed.
#include <map>
#include <memory>
#include <string>

#include "services/store/Store.h"

namespace engine {
class MainThreadQueue;
}

namespace game {

class DataManager;

class IAPPurchase final : public services::StoreListener {
 public:
  static constexpr std::string_view kGrantedTransactionsKey = "StoreTransactions";
  static constexpr int kRealMoneyCostType = 5;

  IAPPurchase(services::Store& store, engine::MainThreadQueue& queue, DataManager& data);
  ~IAPPurchase() override;

  bool IsInitialized() const { return initialized_; }
  void Init();
  std::string GetPrice(const std::string& productId) const;
  void Purchase(const std::string& productId);

  // ---- store reports (any thread) ----
  void OnInitialized(const std::vector<services::StoreProduct>& products) override;
  void OnInitializeFailed(services::StoreInitFailure reason) override;
  services::PurchaseProcessing ProcessPurchase(const std::string& productId,
                                               const std::string& transactionId) override;
  void OnPurchaseFailed(const std::string& productId, services::StoreFailure reason) override;

 private:
  void Grant(const std::string& productId, const std::string& transactionId);

  services::Store& store_;
  engine::MainThreadQueue& queue_;
  DataManager& data_;
  bool initialized_ = false;
  std::map<std::string, std::string> priceByProductId_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
