/*
 * Drives RewardedAdManager with three simulated networks, a fallback ad and a recording host. In
 * the fixture, Start sets which networks get a first ad and calls Init, Show makes a request, the
 * host's answer starts a network ad, and Frame carries reports through the queue to Update, where
 * rewards are paid. The table tests build their own networks and manager for each row, while the
 * others use the fixture's.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/MainThreadQueue.h"
#include "game/online/FallbackAd.h"
#include "game/online/RewardedAdManager.h"
#include "services/ads/SimulatedAdNetwork.h"
#include "tests/game/data/PlayerDataFixture.h"
#include "tests/game/online/RecordingOnlineHost.h"

namespace game::testing {
namespace {

using services::SimulatedAdNetwork;
using Outcome = SimulatedAdNetwork::Outcome;

// ads_ is declared after the networks, queue, host and fallback it is given, so they are
// constructed before it and destroyed after it. Keep that order when adding members.
class AdsTest : public PlayerDataTest {
 protected:
  void SetUp() override {
    PlayerDataTest::SetUp();
    // The queued fills settle the first loads. A full fill rate takes chance out of later ones,
    // such as the second load of first_, which the worker thread test expects to be ready.
    for (SimulatedAdNetwork* n : {&first_, &second_, &third_}) n->SetFillRate(1.0f);
  }

  // Sets the networks up; fills say which of them gets its first ad.
  void Start(bool firstFills, bool secondFills, bool thirdFills) {
    first_.QueueFills({firstFills});
    second_.QueueFills({secondFills});
    third_.QueueFills({thirdFills});
    ads_.Init();
    // Drained twice, so that work posted while the first drain ran is also done before the test
    // goes on.
    queue_.Drain();
    queue_.Drain();
  }

  // One frame of the game: reports carried over, then the per-frame call.
  void Frame(float dt = 0.1f) {
    // The order matters: the networks report first, the drain delivers those reports, and Update
    // then sees them in the same frame.
    for (SimulatedAdNetwork* n : {&first_, &second_, &third_}) n->Advance(dt);
    queue_.Drain();
    ads_.Update();
    fallback_.Update(dt);
  }

  void Show() {
    ads_.ShowRewardedAds([this] { ++rewards_; }, [this] { ++cancels_; }, "Watch?", "+10");
  }

  engine::MainThreadQueue queue_;
  SimulatedAdNetwork first_{"first", SimulatedAdNetwork::Style::Closing};
  SimulatedAdNetwork second_{"second", SimulatedAdNetwork::Style::Resulting};
  SimulatedAdNetwork third_{"third", SimulatedAdNetwork::Style::Playing};
  RecordingOnlineHost host_;
  // fallback_ gets a lambda that looks up built_ at each call, so a test can put another function
  // here after the fixture is built.
  std::function<bool(int)> built_ = [](int) { return false; };
  FallbackAd fallback_{host_, [this](int w) { return built_(w); }};
  int fallbackCount_ = 0;
  int fallbackLimit_ = 2;
  // The daily count is read, raised and limited through three callbacks. A test can therefore
  // change fallbackCount_ or fallbackLimit_ at any time and the manager sees the new value when it
  // next asks.
  RewardedAdManager ads_{{&first_, &second_, &third_},
                         queue_,
                         host_,
                         fallback_,
                         {[this] { return fallbackCount_; }, [this] { ++fallbackCount_; },
                          [this] { return fallbackLimit_; }}};
  int rewards_ = 0;
  int cancels_ = 0;
};

TEST_F(AdsTest, NetworksAreAskedInOrderThenTheFallbackThenNothing) {
  struct Case {
    bool first, second, third;
    int limit;
    const char* expect;  // the network shown, "fallback" or "none"
  };
  // In the second row the first network has no ad, so the second is shown although the third has
  // one too. The last two rows have no network ad at all: a limit of 2 leaves room for the
  // fallback, and a limit of 0 leaves nothing.
  const Case cases[] = {
      {true, true, true, 2, "first"},   {false, true, true, 2, "second"},
      {false, false, true, 2, "third"}, {false, false, false, 2, "fallback"},
      {false, false, false, 0, "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expect);
    // Each row gets its own networks, queue and manager, so a loaded ad or a running show from one
    // row can't reach the next.
    SimulatedAdNetwork a{"first", SimulatedAdNetwork::Style::Closing};
    SimulatedAdNetwork b{"second", SimulatedAdNetwork::Style::Resulting};
    SimulatedAdNetwork d{"third", SimulatedAdNetwork::Style::Playing};
    a.QueueFills({c.first});
    b.QueueFills({c.second});
    d.QueueFills({c.third});
    engine::MainThreadQueue queue;
    RecordingOnlineHost host;
    FallbackAd fallback(host, [](int) { return false; });
    int count = 0;
    RewardedAdManager ads({&a, &b, &d}, queue, host, fallback,
                          {[&] { return count; }, [&] { ++count; }, [&] { return c.limit; }});
    ads.Init();
    queue.Drain();
    EXPECT_EQ(ads.IsAnyAdsReady(), std::string(c.expect) != "none");
    int rewards = 0;
    ads.ShowRewardedAds([&] { ++rewards; }, {}, "m", "s");
    // Only a network ad asks the player first. The fallback starts at once, and with nothing to
    // show the message appears instead, so there is no question to answer.
    if (host.confirms == 1) host.AnswerYes();
    const std::string shown = a.ShowCount()          ? "first"
                              : b.ShowCount()        ? "second"
                              : d.ShowCount()        ? "third"
                              : fallback.IsRunning() ? "fallback"
                                                     : "none";
    EXPECT_EQ(shown, c.expect);
    EXPECT_EQ(host.confirms, shown == "fallback" || shown == "none" ? 0 : 1);
    EXPECT_EQ(host.noAdMessages, shown == "none" ? 1 : 0);
    EXPECT_EQ(count, shown == "fallback" ? 1 : 0);  // counted as it starts
    // Nothing is drained or updated after the answer, so an ad that was started still counts as
    // showing.
    EXPECT_EQ(ads.IsShowingAd(), shown != "none");
  }
}

// Reports come from a worker thread; the reward still runs on the game thread, on the second
// per-frame call after the report.
TEST_F(AdsTest, RewardRunsOnTheSecondFrameAfterTheReportOnTheGameThread) {
  for (SimulatedAdNetwork* n : {&first_, &second_, &third_}) n->SetReportFromWorker(true);
  Start(true, false, false);
  const auto gameThread = std::this_thread::get_id();
  std::thread::id ranOn;
  ads_.ShowRewardedAds([&] { ++rewards_, ranOn = std::this_thread::get_id(); }, {}, "m", "s");
  EXPECT_EQ(host_.confirmSubText, "s");
  host_.AnswerYes();
  EXPECT_TRUE(host_.inputBlocked);
  queue_.Drain();                    // the reward and close reports arrive
  EXPECT_FALSE(ads_.IsShowingAd());  // freed at the close
  ads_.Update();
  EXPECT_EQ(rewards_, 0);
  ads_.Update();
  EXPECT_EQ(rewards_, 1);
  EXPECT_EQ(ranOn, gameThread);
  // Three more frames show that the reward isn't paid a second time, and give the manager time to
  // unblock input and load the next ad.
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(rewards_, 1);
  EXPECT_FALSE(host_.inputBlocked);
  // The first network made its next ad after the close.
  EXPECT_EQ(first_.LoadCount(), 2);
  EXPECT_TRUE(ads_.IsAnyAdsReady());
}

TEST_F(AdsTest, DeclinedSkippedFailedAndBrokenAdsNeverReward) {
  struct Case {
    const char* name;
    bool first, second, third;
    Outcome outcome;
    bool answerYes;
    int cancels;
  };
  // The cancel callback depends on the network as well as the outcome. Declining the question
  // cancels, and so does a skip or a failed show on the second network. An early close or failure
  // on the first, a network error on the second and an unrewarded end on the third run neither
  // callback.
  const Case cases[] = {
      {"declined", true, false, false, Outcome::Watched, false, 1},
      {"first closed early", true, false, false, Outcome::ClosedEarly, true, 0},
      {"first failed to show", true, false, false, Outcome::FailToShow, true, 0},
      {"second skipped", false, true, false, Outcome::ClosedEarly, true, 1},
      {"second failed", false, true, false, Outcome::FailToShow, true, 1},
      {"second error", false, true, false, Outcome::NetworkError, true, 0},
      {"third ended unrewarded", false, false, true, Outcome::ClosedEarly, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimulatedAdNetwork a{"first", SimulatedAdNetwork::Style::Closing};
    SimulatedAdNetwork b{"second", SimulatedAdNetwork::Style::Resulting};
    SimulatedAdNetwork d{"third", SimulatedAdNetwork::Style::Playing};
    a.QueueFills({c.first});
    b.QueueFills({c.second});
    d.QueueFills({c.third});
    for (SimulatedAdNetwork* n : {&a, &b, &d}) n->QueueOutcome(c.outcome);
    engine::MainThreadQueue queue;
    RecordingOnlineHost host;
    FallbackAd fallback(host, [](int) { return false; });
    // The limit of 0 rules out the fallback, so it can't step in and pay where the network ad
    // didn't.
    RewardedAdManager ads({&a, &b, &d}, queue, host, fallback,
                          {[] { return 0; }, [] {}, [] { return 0; }});
    ads.Init();
    queue.Drain();
    int rewards = 0;
    int cancels = 0;
    ads.ShowRewardedAds([&] { ++rewards; }, [&] { ++cancels; }, "m", "s");
    c.answerYes ? host.AnswerYes() : host.AnswerNo();
    // A reward is paid on the second Update after its report, so four rounds are enough for a
    // wrong one to show up.
    for (int i = 0; i < 4; ++i) {
      queue.Drain();
      ads.Update();
    }
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(cancels, c.cancels);
    EXPECT_FALSE(ads.IsShowingAd());
    EXPECT_FALSE(host.inputBlocked);
  }
}

TEST_F(AdsTest, OneRequestAtATimeAndAReplacedConfirmationFreesTheBroker) {
  Start(true, false, false);
  Show();
  Show();  // while the confirmation is open
  EXPECT_EQ(host_.confirms, 1);
  host_.confirmOpen = false;  // another popup took its place, unanswered
  // Update notices that the question is gone without an answer and gives the request up, which
  // lets the next Show through.
  Frame();
  EXPECT_FALSE(ads_.IsShowingAd());
  Show();
  EXPECT_EQ(host_.confirms, 2);
  host_.AnswerYes();
  Frame();
  Frame();
  // The single reward belongs to the last request. The abandoned one runs neither its reward nor
  // its cancel callback.
  EXPECT_EQ(rewards_, 1);
  EXPECT_EQ(cancels_, 0);
}

TEST_F(AdsTest, FallbackAdRunsTenSecondsPaysAndCountsTowardTheDailyLimit) {
  Start(false, false, false);
  Show();
  EXPECT_EQ(host_.confirms, 0);
  ASSERT_TRUE(fallback_.IsRunning());
  // The ad is counted when it starts, not when it pays.
  EXPECT_EQ(fallbackCount_, 1);
  EXPECT_TRUE(host_.inputBlocked);
  // 19 frames of 0.5 s make 9.5 s, just short of the ten.
  for (int i = 0; i < 19; ++i) Frame(0.5f);
  EXPECT_EQ(rewards_, 0);
  EXPECT_LT(fallback_.Progress(), 1.0f);
  Frame(0.5f);  // 10 s reached; the next frame's test ends it
  EXPECT_EQ(fallback_.Progress(), 1.0f);
  EXPECT_EQ(rewards_, 0);
  Frame(0.5f);
  EXPECT_EQ(rewards_, 1);
  EXPECT_EQ(host_.shopOpens, 1);
  EXPECT_FALSE(host_.inputBlocked);
  EXPECT_FALSE(ads_.IsShowingAd());

  // A reward that opens a window keeps the shop shut; then the day's limit is reached.
  ads_.ShowRewardedAds([this] { host_.openWindows = 1; }, {}, "m", "s");
  // One 30 s frame goes well past the ten seconds, and the frame after it ends the ad and pays.
  Frame(30.0f);
  Frame(0.1f);
  EXPECT_EQ(host_.shopOpens, 1);
  EXPECT_EQ(fallbackCount_, 2);
  EXPECT_FALSE(ads_.IsAnyAdsReady());
  Show();
  EXPECT_EQ(host_.noAdMessages, 1);
  // No other call is needed, because readiness is worked out from the current count: 0 is below
  // the limit of 2 again.
  fallbackCount_ = 0;  // the new-day reset
  EXPECT_TRUE(ads_.IsAnyAdsReady());
}

TEST_F(AdsTest, FallbackWithNoPackageShowsTheNoAdMessage) {
  // With an empty shop table the fallback has no package to show. The request must then end at
  // once, leaving the daily count alone and input unblocked.
  AssetManager::Instance().Set(Entity_Shop{});
  Start(false, false, false);
  Show();
  EXPECT_EQ(host_.noAdMessages, 1);
  EXPECT_FALSE(ads_.IsShowingAd());
  EXPECT_EQ(fallbackCount_, 0);
  EXPECT_FALSE(host_.inputBlocked);
}

TEST_F(AdsTest, FallbackShowsOnlyPackagesWhoseWorkplaceIsBuilt) {
  Entity_Shop shop;
  auto row = [](int index, int shopType, int needWork) {
    Entity_Shop::Param p{};
    p.index = index;
    p.shopType = shopType;
    p.needWork = needWork;
    return p;
  };
  // Row 1 needs no workplace (-1) and row 4 needs 8, which is built. Row 2 needs 7, which isn't,
  // and row 3 differs from row 1 only in its index and shop type, so the type rules it out.
  shop.list = {row(1, 0, -1), row(2, 0, 7), row(3, 1, -1), row(4, 0, 8)};
  AssetManager::Instance().Set(shop);
  built_ = [](int work) { return work == 8; };
  std::vector<int> indices;
  for (const auto* p : fallback_.Candidates()) indices.push_back(p->index);
  EXPECT_EQ(indices, (std::vector<int>{1, 4}));
}

TEST_F(AdsTest, AfterTheFirstNetworkFailsToLoadTheOthersServe) {
  Start(false, true, false);
  EXPECT_TRUE(ads_.IsAnyAdsReady());
  Show();
  host_.AnswerYes();
  // The confirmed request goes to the network that has an ad, and the one that failed to load is
  // not shown.
  EXPECT_EQ(first_.ShowCount(), 0);
  EXPECT_EQ(second_.ShowCount(), 1);
  Frame();
  Frame();
  EXPECT_EQ(rewards_, 1);
}

}  // namespace
}  // namespace game::testing
