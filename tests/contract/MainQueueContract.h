/*
 * Checks that a queue defers its blocks, keeps their order, runs them on the loop's thread and
 * honours delays and dropped timers. Each test posts blocks that write to its own local variables,
 * then lets the harness turn the loop until those variables show the awaited state. The suite is a
 * type-parameterised template, so it runs once a test program instantiates it with a harness type.
 */
#pragma once

// What every MainQueue promises, for the sim and for each desktop's real queue. A harness
// gives `queue()`, `now()` (seconds on the queue's clock) and `runUntil(done)`, which turns the
// loop until `done` holds and is false when it never does.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace contract {

template <class Harness>
class MainQueueContract : public testing::Test {
 protected:
  // Googletest builds a new fixture for each test, so no test meets blocks left in another's
  // harness.
  Harness harness;
};

TYPED_TEST_SUITE_P(MainQueueContract);

TYPED_TEST_P(MainQueueContract, AsyncBlocksRunLaterAndInOrder) {
  auto& queue = this->harness.queue();
  std::vector<int> order;
  for (int i = 0; i < 5; ++i) queue.async([&order, i] { order.push_back(i); });
  // Nothing has turned the loop yet, so a queue that ran blocks inside async() would fail here.
  EXPECT_TRUE(order.empty());
  ASSERT_TRUE(this->harness.runUntil([&] { return order.size() == 5; }));
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

TYPED_TEST_P(MainQueueContract, BlocksFromOtherThreadsRunOnTheThreadOfTheLoop) {
  auto& queue = this->harness.queue();
  const auto loopThread = std::this_thread::get_id();
  // Atomic because it would be raised on a foreign thread; `ran` is plain since its blocks are
  // expected on the loop's thread.
  std::atomic<int> wrongThread = 0;
  int ran = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 100; ++i)
        queue.async([&] {
          if (std::this_thread::get_id() != loopThread) ++wrongThread;
          ++ran;
        });
    });
  // Joining first means all 4 x 100 = 400 blocks are posted before the loop turns.
  for (auto& thread : threads) thread.join();
  ASSERT_TRUE(this->harness.runUntil([&] { return ran == 400; }));
  EXPECT_EQ(wrongThread, 0);
}

TYPED_TEST_P(MainQueueContract, DelayedBlockRunsOnceAndNotBeforeItsDelay) {
  auto& queue = this->harness.queue();
  int runs = 0;
  const double start = this->harness.now();
  double ranAt = 0;
  queue.after(0.05, [&] {
    ++runs;
    // Taken inside the block, since a time read after runUntil returns could hide a run that came
    // too early.
    ranAt = this->harness.now();
  });
  ASSERT_TRUE(this->harness.runUntil([&] { return runs == 1; }));
  EXPECT_GE(ranAt - start, 0.05);
  bool later = false;
  // Keeps the loop turning for twice the first delay, so a second run of the first block would
  // show.
  queue.after(0.1, [&] { later = true; });
  ASSERT_TRUE(this->harness.runUntil([&] { return later; }));
  EXPECT_EQ(runs, 1);
}

TYPED_TEST_P(MainQueueContract, RepeatingTimerStopsWhenItsHandleIsDropped) {
  auto& queue = this->harness.queue();
  int ticks = 0;
  auto handle = queue.every(0.01, [&] { ++ticks; });
  EXPECT_EQ(ticks, 0);
  // At least three, because more ticks may pass before the condition is looked at again.
  ASSERT_TRUE(this->harness.runUntil([&] { return ticks >= 3; }));
  handle.reset();
  const int stoppedAt = ticks;
  bool later = false;
  // Time for about ten more ticks of 0.01 s, had the timer survived the reset.
  queue.after(0.1, [&] { later = true; });
  ASSERT_TRUE(this->harness.runUntil([&] { return later; }));
  EXPECT_EQ(ticks, stoppedAt);
}

REGISTER_TYPED_TEST_SUITE_P(MainQueueContract, AsyncBlocksRunLaterAndInOrder,
                            BlocksFromOtherThreadsRunOnTheThreadOfTheLoop,
                            DelayedBlockRunsOnceAndNotBeforeItsDelay,
                            RepeatingTimerStopsWhenItsHandleIsDropped);

}  // namespace contract
