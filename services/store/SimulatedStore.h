#pragma once
// A store of our own for the desktop and tests. Products get price texts from a table; each
// purchase waits for a decision (a test's, or the desktop's confirm dialog): complete, fail,
// cancel, or leave it pending. Purchases completed but not yet confirmed by the game are kept in
// a file, as a real store keeps them, and reported again at the next set-up.
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "services/store/Store.h"

namespace services {

class SimulatedStore final : public Store {
 public:
  enum class Decision { Complete, Fail, Cancel, Pending };

  // ledger: where unconfirmed purchases survive a restart (empty: in memory only).
  explicit SimulatedStore(std::filesystem::path ledger = {});

  // ---- scripting ----
  void SetPrice(const std::string& productId, std::string localizedPrice);
  void SetDefaultPrice(std::string localizedPrice) { defaultPrice_ = std::move(localizedPrice); }
  // The next Initialize fails with the reason, once.
  void FailNextInitialize(StoreInitFailure reason) { failInit_ = reason; }
  // Decides the oldest purchase waiting for a decision; false when none waits.
  bool Decide(Decision decision, StoreFailure failure = StoreFailure::PaymentDeclined);
  // Purchases waiting for a decision (what the desktop's confirm dialog shows).
  std::vector<std::string> Waiting() const;
  // Purchases completed and not yet confirmed by the game.
  std::vector<std::string> Unconfirmed() const;

  // ---- Store ----
  void Initialize(const std::vector<std::string>& productIds, StoreListener& listener) override;
  void Purchase(const std::string& productId) override;
  void ConfirmPending(const std::string& transactionId) override;

 private:
  void Deliver(const std::string& productId, const std::string& transactionId);
  void SaveLedger() const;
  void LoadLedger();

  std::filesystem::path ledgerPath_;
  std::map<std::string, std::string> prices_;
  std::string defaultPrice_ = "$0.99";
  std::optional<StoreInitFailure> failInit_;
  StoreListener* listener_ = nullptr;
  std::vector<std::string> registered_;
  std::vector<std::string> waiting_;
  std::map<std::string, std::string> unconfirmed_;  // transaction id -> product id
  int nextTransaction_ = 1;
};

}  // namespace services
