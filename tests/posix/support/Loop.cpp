/*
 * Keeps blocks in a map sorted by due time and runs them one at a time on the thread that calls
 * run or runUntil. Other threads may add blocks or terminate; both wake the waiting loop. Blocks
 * due at the same instant run in the order they were added.
 */
#include "Loop.h"

namespace posix_test {
namespace {

Loop::Clock::duration toDuration(double seconds) {
  return std::chrono::duration_cast<Loop::Clock::duration>(std::chrono::duration<double>(seconds));
}

struct Timer : platform::Registration {
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  ~Timer() override { *alive = false; }
};

}  // namespace

void Loop::schedule(Clock::time_point due, Block block) {
  {
    std::lock_guard lock(mutex_);
    pending_.emplace(due, std::move(block));
  }
  changed_.notify_all();
}

void Loop::after(double seconds, Block block) {
  schedule(Clock::now() + toDuration(seconds), std::move(block));
}

// Re-arms after each run, so the block's own time adds up: with 1 s and a block of 0.2 s, runs
// start at 1 s and 2.2 s. The function refers to itself weakly to avoid a cycle; the queued block
// keeps it alive. Once the handle is gone, the next firing stops.
platform::RegistrationHandle Loop::every(double seconds, Block block) {
  auto timer = std::make_unique<Timer>();
  auto fire = std::make_shared<std::function<void()>>();
  *fire = [this, seconds, block = std::move(block), alive = std::weak_ptr(timer->alive),
           weakFire = std::weak_ptr(fire)] {
    auto isAlive = alive.lock();
    if (!isAlive || !*isAlive) return;
    block();
    if (auto again = weakFire.lock()) after(seconds, [again] { (*again)(); });
  };
  after(seconds, [fire] { (*fire)(); });
  return timer;
}

bool Loop::runOne(Clock::time_point deadline, bool untilTerminated) {
  Block block;
  {
    std::unique_lock lock(mutex_);
    for (;;) {
      const auto now = Clock::now();
      // Tested before termination and deadline, so a block already due still runs.
      if (!pending_.empty() && pending_.begin()->first <= now) break;
      if ((untilTerminated && terminated_) || now >= deadline) return false;
      const auto wake = pending_.empty() ? deadline : std::min(deadline, pending_.begin()->first);
      changed_.wait_until(lock, wake);
    }
    block = std::move(pending_.begin()->second);
    pending_.erase(pending_.begin());
  }
  // Runs unlocked, so that it can schedule more or terminate.
  block();
  return true;
}

void Loop::run() {
  if (delegate_) delegate_->applicationDidFinishLaunching();
  while (!terminated()) runOne(Clock::now() + std::chrono::hours(1), true);
}

void Loop::terminate() {
  {
    std::lock_guard lock(mutex_);
    terminated_ = true;
  }
  changed_.notify_all();
}

bool Loop::terminated() const {
  std::lock_guard lock(mutex_);
  return terminated_;
}

bool Loop::runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (!done()) {
    if (Clock::now() >= deadline) return false;
    // Waits at most 50 ms at a time, since `done` may change without any block arriving.
    runOne(std::min(deadline, Clock::now() + std::chrono::milliseconds(50)), false);
  }
  return true;
}

}  // namespace posix_test
