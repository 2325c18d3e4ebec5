// The GLib main queue keeps the promises of the MainQueue interface.
#include <glib.h>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "gtk/MainQueue.h"

namespace {

// Turns the default main context until `done` holds; false after a generous deadline.
bool runUntil(const std::function<bool()>& done) {
  gint64 deadline = g_get_monotonic_time() + 10 * G_USEC_PER_SEC;
  while (!done()) {
    if (g_get_monotonic_time() > deadline) return false;
    // Passing FALSE keeps the iteration from blocking when no source is ready, so the deadline is
    // still checked; the sleep keeps the loop from spinning.
    g_main_context_iteration(nullptr, FALSE);
    g_usleep(1000);
  }
  return true;
}

TEST(MainQueue, AsyncBlocksRunLaterAndInOrder) {
  auto queue = gtk::makeMainQueue();
  std::vector<int> order;
  for (int i = 0; i < 5; ++i) queue->async([&order, i] { order.push_back(i); });
  // Nothing has turned the main context yet, so a queue that ran its blocks inside async() would
  // fail here.
  EXPECT_TRUE(order.empty());
  ASSERT_TRUE(runUntil([&] { return order.size() == 5; }));
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(MainQueue, BlocksFromOtherThreadsRunOnTheMainThread) {
  auto queue = gtk::makeMainQueue();
  const auto mainThread = std::this_thread::get_id();
  // Atomic because a faulty queue could run blocks on several workers at once; the plain `ran`
  // relies on the blocks sharing one thread.
  std::atomic<int> wrongThread = 0;
  int ran = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 100; ++i)
        queue->async([&] {
          if (std::this_thread::get_id() != mainThread) ++wrongThread;
          ++ran;
        });
    });
  // After the joins all 4 * 100 = 400 blocks are queued, and no worker still uses the locals
  // captured by reference.
  for (auto& thread : threads) thread.join();
  ASSERT_TRUE(runUntil([&] { return ran == 400; }));
  EXPECT_EQ(wrongThread, 0);
}

TEST(MainQueue, DelayedBlockRunsOnceAfterItsDelay) {
  auto queue = gtk::makeMainQueue();
  int runs = 0;
  gint64 start = g_get_monotonic_time();
  gint64 ranAt = 0;
  queue->after(0.05, [&] {
    ++runs;
    ranAt = g_get_monotonic_time();
  });
  ASSERT_TRUE(runUntil([&] { return runs == 1; }));
  // 0.05 s is 50000 microseconds, the unit of GLib's monotonic clock; `start` is read before the
  // block is queued, so the difference covers the whole delay.
  EXPECT_GE(ranAt - start, 50000);
  bool later = false;
  // Gives the first block another 0.1 s, twice its delay, in which a wrongly repeating timer would
  // raise `runs` to 2.
  queue->after(0.1, [&] { later = true; });
  ASSERT_TRUE(runUntil([&] { return later; }));
  EXPECT_EQ(runs, 1);
}

TEST(MainQueue, RepeatingTimerStopsWhenItsHandleIsDropped) {
  auto queue = gtk::makeMainQueue();
  int ticks = 0;
  auto handle = queue->every(0.01, [&] { ++ticks; });
  ASSERT_TRUE(runUntil([&] { return ticks >= 3; }));
  handle.reset();
  int stoppedAt = ticks;
  bool later = false;
  // Waits ten periods of the 0.01 s timer, long enough for a timer that outlived its handle to
  // tick again.
  queue->after(0.1, [&] { later = true; });
  ASSERT_TRUE(runUntil([&] { return later; }));
  EXPECT_EQ(ticks, stoppedAt);
}

}  // namespace
