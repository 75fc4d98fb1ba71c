/*
 * Runs the online layer against the seeded loopback server, with simulated ad networks and a
 * simulated store, and reads the results both from the layer and through Ports::Online(). The
 * other test checks which source of the server address wins.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/online/OnlineLayer.h"
#include "game/online/OnlineSetup.h"
#include "services/ads/SimulatedAdNetwork.h"
#include "services/store/SimulatedStore.h"
#include "tests/game/online/RecordingOnlineHost.h"
#include "tests/game/online/ServerFixture.h"

namespace game::testing {
namespace {

using OnlineLayerTest = ServerTest;

// The seeded development server, reached through the core's port as the game reaches it.
TEST_F(OnlineLayerTest, TheSeededNoticeAndGiftReachThePlayerThroughThePort) {
  services::SimulatedAdNetwork a{"first", services::SimulatedAdNetwork::Style::Closing};
  services::SimulatedAdNetwork b{"second", services::SimulatedAdNetwork::Style::Resulting};
  services::SimulatedAdNetwork c{"third", services::SimulatedAdNetwork::Style::Playing};
  services::SimulatedStore store;
  RecordingOnlineHost host;
  OnlineLayer::Parts parts;
  parts.http = http_.get();
  parts.serverUrl = Url();
  parts.networks = {&a, &b, &c};
  parts.store = &store;
  parts.host = &host;
  parts.chainHost = &host_;
  auto layer = std::make_shared<OnlineLayer>(std::move(parts), queue_, *data_);
  Ports::SetOnline(layer);

  bool ended = false;
  layer->Chain().SetOnChainEnd([&] { ended = true; });
  layer->CheckNotice();
  // The replies come in through queue_, so the test has to pump it until the chain's end callback
  // sets the flag. The checks below would be too early without this.
  ASSERT_TRUE(testsupport::PumpUntil(queue_, [&] { return ended; }));
  EXPECT_EQ(Ports::Online().GetNotice(), "Fish & chips = 100%+ caf\xC3\xA9 \xF0\x9F\x90\xB1");
  // The seed holds kind 3 twice, 20 and then 50, and 20 is the value that counts.
  EXPECT_EQ(layer->GetShopEvent(3), 20);
  // Three gifts are seeded, but the one with value 0 makes no mail.
  EXPECT_EQ(MailCount(), 2u);

  Ports::Online().InitStore();
  queue_.Drain();
  EXPECT_TRUE(Ports::Online().IsStoreInitialized());
  Ports::Online().InitRewardedAds();
  for (int i = 0; i < 3; ++i) layer->Update(0.1f);
  EXPECT_TRUE(Ports::Online().IsAnyAdsReady());
}

TEST(OnlineSetupTest, TheServerAddressComesFromTheCommandLineThenTheEnvironment) {
  ::unsetenv("CATTOWN_SERVER");
  EXPECT_EQ(ServerUrlSetting(""), "");
  ::setenv("CATTOWN_SERVER", "http://127.0.0.1:9/", 1);
  EXPECT_EQ(ServerUrlSetting(""), "http://127.0.0.1:9/");
  // The variable still names port 9 here, so the port 8 address passed as the argument wins over
  // it.
  EXPECT_EQ(ServerUrlSetting("http://127.0.0.1:8/"), "http://127.0.0.1:8/");
  ::unsetenv("CATTOWN_SERVER");
}

}  // namespace
}  // namespace game::testing
