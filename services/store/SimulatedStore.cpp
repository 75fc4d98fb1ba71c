/*
 * Plays a purchase from request to confirmation: Purchase queues a product, Decide settles the
 * oldest one, and a completed purchase stays unconfirmed until the listener or ConfirmPending
 * finishes it. Initialize has to come first, since it supplies the listener and the registered
 * products. Unconfirmed purchases and the transaction counter go to the ledger file, while the
 * queue of undecided ones lives in memory only.
 */
#include "services/store/SimulatedStore.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

namespace services {

const char* ToString(StoreFailure failure) {
  switch (failure) {
    case StoreFailure::UserCancelled:
      return "user cancelled";
    case StoreFailure::PurchasingUnavailable:
      return "purchasing unavailable";
    case StoreFailure::ExistingPurchasePending:
      return "a purchase is already pending";
    case StoreFailure::ProductUnavailable:
      return "product unavailable";
    case StoreFailure::PaymentDeclined:
      return "payment declined";
    case StoreFailure::DuplicateTransaction:
      return "duplicate transaction";
    case StoreFailure::Unknown:
      return "unknown";
  }
  // Reached only by a value outside the enum.
  return "?";
}

SimulatedStore::SimulatedStore(std::filesystem::path ledger) : ledgerPath_(std::move(ledger)) {
  LoadLedger();
}

void SimulatedStore::SetPrice(const std::string& productId, std::string localizedPrice) {
  prices_[productId] = std::move(localizedPrice);
}

void SimulatedStore::Initialize(const std::vector<std::string>& productIds,
                                StoreListener& listener) {
  // Kept even when set-up fails, so the listener must outlive its use here. With nothing
  // registered yet, a Purchase is then answered with ProductUnavailable.
  listener_ = &listener;
  if (failInit_) {
    // Copied and cleared before the report, so a listener that retries from inside the callback
    // does not meet the same failure again.
    const StoreInitFailure reason = *failInit_;
    failInit_.reset();
    listener.OnInitializeFailed(reason);
    return;
  }
  if (productIds.empty()) {
    listener.OnInitializeFailed(StoreInitFailure::NoProductsAvailable);
    return;
  }
  registered_ = productIds;
  std::vector<StoreProduct> products;
  for (const std::string& id : productIds) {
    const auto price = prices_.find(id);
    products.push_back({id, price != prices_.end() ? price->second : defaultPrice_});
  }
  listener.OnInitialized(products);
  // Purchases completed before and never confirmed come again, as a real store does.
  const auto unconfirmed = unconfirmed_;
  // Loops over a copy because Deliver may confirm a purchase and erase it from unconfirmed_ during
  // the loop.
  for (const auto& [transaction, product] : unconfirmed) Deliver(product, transaction);
}

void SimulatedStore::Purchase(const std::string& productId) {
  if (listener_ == nullptr) return;
  if (std::find(registered_.begin(), registered_.end(), productId) == registered_.end()) {
    listener_->OnPurchaseFailed(productId, StoreFailure::ProductUnavailable);
    return;
  }
  waiting_.push_back(productId);
}

bool SimulatedStore::Decide(Decision decision, StoreFailure failure) {
  if (waiting_.empty() || listener_ == nullptr) return false;
  // Copied and taken off the queue before any callback, so a listener may call Purchase from its
  // handler without disturbing this decision.
  const std::string product = waiting_.front();
  waiting_.erase(waiting_.begin());
  switch (decision) {
    case Decision::Complete: {
      const std::string transaction = "T" + std::to_string(nextTransaction_++);
      // Recorded and saved before the listener hears of it, so a purchase whose handling is cut
      // short is delivered again at the next Initialize.
      unconfirmed_[transaction] = product;
      SaveLedger();
      Deliver(product, transaction);
      break;
    }
    case Decision::Fail:
      listener_->OnPurchaseFailed(product, failure);
      break;
    case Decision::Cancel:
      listener_->OnPurchaseFailed(product, StoreFailure::UserCancelled);
      break;
    case Decision::Pending:
      // Goes to the back: with A and B waiting, leaving A pending makes B the next to be decided.
      waiting_.push_back(product);
      break;
  }
  return true;
}

void SimulatedStore::Deliver(const std::string& productId, const std::string& transactionId) {
  if (listener_->ProcessPurchase(productId, transactionId) == PurchaseProcessing::Complete)
    ConfirmPending(transactionId);
}

void SimulatedStore::ConfirmPending(const std::string& transactionId) {
  // An unknown or already confirmed id changes nothing and writes no file.
  if (unconfirmed_.erase(transactionId) > 0) SaveLedger();
}

std::vector<std::string> SimulatedStore::Waiting() const { return waiting_; }

std::vector<std::string> SimulatedStore::Unconfirmed() const {
  std::vector<std::string> out;
  // One item per transaction, so a product bought twice appears twice. Order follows the ids as
  // text: T10 comes before T2.
  for (const auto& [transaction, product] : unconfirmed_) out.push_back(product);
  return out;
}

void SimulatedStore::SaveLedger() const {
  if (ledgerPath_.empty()) return;
  // The counter is saved too; restarting at T1 could overwrite an unconfirmed purchase of that id.
  nlohmann::json ledger = {{"next", nextTransaction_}, {"unconfirmed", unconfirmed_}};
  const auto temp = ledgerPath_.string() + ".tmp";
  {
    // Written beside the ledger and closed at the end of this block, before the rename puts it in
    // the ledger's place.
    std::ofstream out(temp, std::ios::trunc);
    out << ledger.dump();
  }
  std::error_code ec;
  std::filesystem::rename(temp, ledgerPath_, ec);
}

void SimulatedStore::LoadLedger() {
  if (ledgerPath_.empty()) return;
  std::ifstream in(ledgerPath_);
  if (!in) return;
  // Parses without exceptions: damaged text gives a value that is no object, and the store starts
  // empty at T1.
  const auto ledger = nlohmann::json::parse(in, nullptr, false);
  if (!ledger.is_object()) return;
  nextTransaction_ = ledger.value("next", 1);
  if (ledger.contains("unconfirmed") && ledger["unconfirmed"].is_object())
    for (const auto& [transaction, product] : ledger["unconfirmed"].items())
      if (product.is_string()) unconfirmed_[transaction] = product.get<std::string>();
}

}  // namespace services
