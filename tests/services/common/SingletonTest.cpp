/*
 * Races eight threads to the first access and counts constructions, then checks that a reset leads
 * to a fresh instance.
 */
#include "services/common/Singleton.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// Needs no lock as long as only one thread constructs; it is read after the joins.
int g_constructed = 0;

class Counter : public services::Singleton<Counter> {
 public:
  Counter() { ++g_constructed; }
  int value = 0;
};

TEST(Singleton, MadeOnceOnFirstAccessEvenUnderRacingThreadsAndResetToNone) {
  g_constructed = 0;
  // Drops an instance that earlier code in the process may have left.
  Counter::ResetInstance();
  EXPECT_FALSE(Counter::HasInstance());
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i) threads.emplace_back([] { Counter::Instance(); });
  for (auto& t : threads) t.join();
  EXPECT_EQ(g_constructed, 1);

  Counter::Instance().value = 5;
  Counter::ResetInstance();
  EXPECT_FALSE(Counter::HasInstance());
  EXPECT_EQ(Counter::Instance().value, 0) << "a reset gives a fresh instance";
  EXPECT_EQ(g_constructed, 2);
}

}  // namespace
