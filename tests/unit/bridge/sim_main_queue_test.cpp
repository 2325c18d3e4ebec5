#include <gtest/gtest.h>

#include <string>

#include "sim/Sim.h"

namespace {

// The clock's promises that every timeline test relies on.
TEST(SimMainQueue, RunsDueBlocksInTimeOrderAndOnlyWhenAdvanced) {
  sim::Sim sim;
  std::string order;
  sim.mainQueue->after(0.18, [&] { order += "c"; });
  sim.mainQueue->after(0.06, [&] {
    order += "b";
    sim.mainQueue->after(0.18, [&] { order += "d"; });
  });
  sim.mainQueue->async([&] { order += "a"; });
  EXPECT_EQ(order, "");
  sim.advance(0.06);
  EXPECT_EQ(order, "ab");
  sim.advance(0.18);
  EXPECT_EQ(order, "abcd");
  EXPECT_DOUBLE_EQ(sim.mainQueue->now(), 0.24);
}

TEST(SimMainQueue, RepeatingTimerFiresEveryIntervalUntilItsHandleIsDropped) {
  sim::Sim sim;
  int fired = 0;
  auto timer = sim.mainQueue->every(10, [&] { ++fired; });
  sim.advance(9.9);
  EXPECT_EQ(fired, 0);
  sim.advance(20.1);
  EXPECT_EQ(fired, 3);
  timer.reset();
  sim.advance(100);
  EXPECT_EQ(fired, 3);
}

}  // namespace
