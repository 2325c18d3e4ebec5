#include <gtest/gtest.h>

#include <string>

#include "sim/Sim.h"

namespace {

// The virtual clock that every timeline test relies on; the promises of every main queue are
// in the contract suite.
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

}  // namespace
