#include <gtest/gtest.h>

#include "engine/core/MainThreadQueue.h"
#include "game/online/IAPPurchase.h"
#include "services/store/SimulatedStore.h"
#include "tests/game/data/PlayerDataFixture.h"

namespace game::testing {
namespace {

using Decision = services::SimulatedStore::Decision;

constexpr const char* kGems = "cattown.gems100";
constexpr int kGemsRow = 10;

// A store that never hears the game's confirmation, as when the game stops right after a grant.
class DeafStore : public services::Store {
 public:
  explicit DeafStore(services::Store& inner) : inner_(inner) {}
  void Initialize(const std::vector<std::string>& ids, services::StoreListener& l) override {
    inner_.Initialize(ids, l);
  }
  void Purchase(const std::string& id) override { inner_.Purchase(id); }
  void ConfirmPending(const std::string&) override {}

 private:
  services::Store& inner_;
};

class StoreTest : public PlayerDataTest {
 protected:
  void SetUp() override {
    PlayerDataTest::SetUp();
    data_ = LoadedManager();
  }

  // A new run: the store, the player data and the component made again from their files.
  void Restart(bool deafStore = false) {
    iap_.reset();
    queue_ = std::make_unique<engine::MainThreadQueue>();  // work not yet run is lost
    deaf_.reset();
    store_ = std::make_unique<services::SimulatedStore>(dir_ / "ledger.json");
    if (deafStore) deaf_ = std::make_unique<DeafStore>(*store_);
    data_.reset();
    data_ = LoadedManager();
    iap_ = std::make_unique<IAPPurchase>(deaf_ ? static_cast<services::Store&>(*deaf_) : *store_,
                                         *queue_, *data_);
  }

  int Bought(int row) {
    const auto record = data_->Shop().IsAlreadyPurchase(row);
    return record ? static_cast<int>(record->count) : 0;
  }

  void InitStore() {
    iap_->Init();
    queue_->Drain();
  }

  std::unique_ptr<engine::MainThreadQueue> queue_ = std::make_unique<engine::MainThreadQueue>();
  std::unique_ptr<services::SimulatedStore> store_;
  std::unique_ptr<DeafStore> deaf_;
  std::unique_ptr<DataManager> data_;
  std::unique_ptr<IAPPurchase> iap_;
};

TEST_F(StoreTest, PricesComeFromTheStoreOnceReady) {
  Restart();
  store_->SetPrice(kGems, "1,99 \xE2\x82\xAC");
  EXPECT_EQ(iap_->GetPrice(kGems), "");
  store_->FailNextInitialize(services::StoreInitFailure::PurchasingUnavailable);
  InitStore();
  EXPECT_FALSE(iap_->IsInitialized());
  InitStore();  // the next shop opening tries again
  ASSERT_TRUE(iap_->IsInitialized());
  EXPECT_EQ(iap_->GetPrice(kGems), "1,99 \xE2\x82\xAC");
  EXPECT_EQ(iap_->GetPrice("cattown.bird"), "$0.99");
  EXPECT_EQ(iap_->GetPrice("cattown.ad.goldbox"), "");  // not paid with money: not a product
}

TEST_F(StoreTest, CompleteFailCancelAndPendingGrantExactlyOnce) {
  Restart();
  iap_->Purchase(kGems);  // before the store is ready: nothing
  InitStore();
  EXPECT_TRUE(store_->Waiting().empty());
  struct Step {
    Decision decision;
    int bought;
  };
  const Step steps[] = {
      {Decision::Fail, 0}, {Decision::Cancel, 0}, {Decision::Pending, 0}, {Decision::Complete, 1}};
  iap_->Purchase(kGems);
  for (const Step& step : steps) {
    ASSERT_TRUE(store_->Decide(step.decision));
    queue_->Drain();
    EXPECT_EQ(Bought(kGemsRow), step.bought);
    if (step.decision != Decision::Pending && step.decision != Decision::Complete)
      iap_->Purchase(kGems);
  }
  EXPECT_TRUE(store_->Unconfirmed().empty());
  EXPECT_TRUE(store_->Waiting().empty());
  Restart();
  InitStore();
  EXPECT_EQ(Bought(kGemsRow), 1);
}

TEST_F(StoreTest, APurchaseCompletedAsTheGameStopsIsGrantedOnceAtTheNextStart) {
  Restart();
  InitStore();
  iap_->Purchase(kGems);
  ASSERT_TRUE(store_->Decide(Decision::Complete));
  // The game stops before its next frame: the grant never ran.
  Restart();
  EXPECT_EQ(Bought(kGemsRow), 0);
  EXPECT_EQ(store_->Unconfirmed().size(), 1u);
  InitStore();
  queue_->Drain();
  EXPECT_EQ(Bought(kGemsRow), 1);
  EXPECT_TRUE(store_->Unconfirmed().empty());

  // Granted, but the store never heard: it reports the purchase again, and it is not paid again.
  Restart(/*deafStore=*/true);
  InitStore();
  iap_->Purchase(kGems);
  store_->Decide(Decision::Complete);
  queue_->Drain();
  EXPECT_EQ(Bought(kGemsRow), 2);
  Restart();
  EXPECT_EQ(store_->Unconfirmed().size(), 1u);
  InitStore();
  queue_->Drain();
  EXPECT_EQ(Bought(kGemsRow), 2);
  EXPECT_TRUE(store_->Unconfirmed().empty());
}

TEST_F(StoreTest, APurchaseOfNoShopRowIsNotGrantedNorConfirmed) {
  Restart();
  InitStore();
  EXPECT_EQ(iap_->ProcessPurchase("cattown.nothing", "T77"), services::PurchaseProcessing::Pending);
  queue_->Drain();
  EXPECT_TRUE(data_->Data().purchases.empty());
}

}  // namespace
}  // namespace game::testing
