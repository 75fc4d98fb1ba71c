/*
 * Tests that the simulated game services answer through the posted queue and not inside the call
 * that asked. The test owns the queue and drains it by hand, so it can look at the state both
 * before and after an answer.
 */
#include "services/mobile/SimulatedGameServices.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Results wait in this queue, as they wait for the main loop in the game.
struct Queue {
  std::vector<std::function<void()>> work;
  // Swaps the work out first, so a callback that posts more does not disturb the loop. New work
  // waits for the next Drain.
  void Drain() {
    auto now = std::move(work);
    work.clear();
    for (auto& w : now) w();
  }
};

TEST(SimulatedGameServices, SignInAndReportsAnswerOnTheMainLoopNotInsideTheCall) {
  Queue queue;
  services::SimulatedGameServices platform(
      "player-7", [&](std::function<void()> w) { queue.work.push_back(std::move(w)); });
  std::vector<std::string> heard;
  const int id = platform.AddSignInListener(
      [&](bool ok, const std::string& error) { heard.push_back(ok ? "in" : "out: " + error); });

  // Signing in before Initialize still gets an answer, as a failure with its reason.
  platform.SignIn();
  queue.Drain();
  EXPECT_EQ(heard, std::vector<std::string>{"out: the game services are not initialised"});

  platform.Initialize();
  platform.SignIn();
  EXPECT_FALSE(platform.IsSignedIn());
  EXPECT_EQ(platform.LocalUserId(), "");
  queue.Drain();
  EXPECT_TRUE(platform.IsSignedIn());
  EXPECT_EQ(platform.LocalUserId(), "player-7");
  EXPECT_EQ(heard.back(), "in");

  bool accepted = false;
  platform.ReportProgress("cats_5", 100, [&](bool ok) { accepted = ok; });
  EXPECT_FALSE(accepted);
  queue.Drain();
  EXPECT_TRUE(accepted);

  platform.RemoveSignInListener(id);
  platform.SignIn();
  queue.Drain();
  EXPECT_EQ(heard.size(), 2u);
}

TEST(SimulatedGameServices, AResultForAPlatformThatIsGoneDoesNothing) {
  Queue queue;
  bool called = false;
  {
    services::SimulatedGameServices platform(
        "p", [&](std::function<void()> w) { queue.work.push_back(std::move(w)); });
    platform.Initialize();
    platform.ReportProgress("a", 100, [&](bool) { called = true; });
  }
  // The queued closure outlives the platform here, so it has to notice that its owner is gone and
  // skip the callback.
  queue.Drain();
  EXPECT_FALSE(called);
}

}  // namespace
