#pragma once
// An in-app purchase store as the game's store component sees it: products registered once,
// a set-up that answers later with the localised prices, purchases that the store reports as
// completed or failed. Reports may come from any thread.
#include <functional>
#include <string>
#include <vector>

namespace services {

struct StoreProduct {
  std::string id;
  std::string localizedPrice;
};

enum class StoreFailure {
  UserCancelled,
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown,
};

const char* ToString(StoreFailure failure);

enum class StoreInitFailure { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

// What a completed purchase's handler tells the store: done with it, or still to be confirmed
// (the store reports it again at the next set-up).
enum class PurchaseProcessing { Complete, Pending };

class StoreListener {
 public:
  virtual ~StoreListener() = default;
  virtual void OnInitialized(const std::vector<StoreProduct>& products) = 0;
  virtual void OnInitializeFailed(StoreInitFailure reason) = 0;
  virtual PurchaseProcessing ProcessPurchase(const std::string& productId,
                                             const std::string& transactionId) = 0;
  virtual void OnPurchaseFailed(const std::string& productId, StoreFailure reason) = 0;
};

class Store {
 public:
  virtual ~Store() = default;
  // Consumable products under their ids; the listener gets every report from here on.
  virtual void Initialize(const std::vector<std::string>& productIds, StoreListener& listener) = 0;
  virtual void Purchase(const std::string& productId) = 0;
  // The purchase is granted: the store forgets it.
  virtual void ConfirmPending(const std::string& transactionId) = 0;
};

}  // namespace services
