/*
 * Runs blocks on a simulated clock counted in whole microseconds. The async, after and every calls
 * all end in schedule, which files a block under its due time and a rising sequence number;
 * advance then takes blocks from the front of that map and runs them on the calling thread.
 */
#include "sim/SimMainQueue.h"

#include <cmath>

namespace sim {
namespace {

std::int64_t toMicros(double seconds) { return std::llround(seconds * 1e6); }

// A repeating timer reschedules itself while its handle lives.
struct Timer : platform::Registration {
  // Shared with the queued block, which can outlive the handle: a block left over after the handle
  // is gone finds false or an expired pointer and does nothing.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  ~Timer() override { *alive = false; }
};

}  // namespace

void SimMainQueue::schedule(Micros due, Block block) {
  std::lock_guard lock(mutex_);
  pending_.emplace(Key{due, nextSequence_++}, std::move(block));
}

void SimMainQueue::async(Block block) {
  Micros due;
  {
    std::lock_guard lock(mutex_);
    due = now_;
  }
  schedule(due, std::move(block));
}

void SimMainQueue::after(double seconds, Block block) {
  schedule(now_ + toMicros(seconds), std::move(block));
}

platform::RegistrationHandle SimMainQueue::every(double seconds, Block block) {
  auto timer = std::make_unique<Timer>();
  const Micros interval = toMicros(seconds);
  auto fire = std::make_shared<std::function<void()>>();
  std::weak_ptr<bool> alive = timer->alive;
  *fire = [this, interval, block = std::move(block), alive, weakFire = std::weak_ptr(fire)] {
    auto isAlive = alive.lock();
    if (!isAlive || !*isAlive) return;
    block();
    // The function holds itself only weakly, since a strong pointer would be a cycle that never
    // frees; the queued block is what owns it. An interval of 2 s started at 0 fires at 2, 4 and
    // 6.
    if (auto again = weakFire.lock()) schedule(now_ + interval, [again] { (*again)(); });
  };
  schedule(now_ + interval, [fire] { (*fire)(); });
  return timer;
}

double SimMainQueue::now() const {
  std::lock_guard lock(mutex_);
  return static_cast<double>(now_) / 1e6;
}

void SimMainQueue::advance(double seconds) {
  const Micros end = now_ + toMicros(seconds);
  for (;;) {
    Block block;
    {
      std::lock_guard lock(mutex_);
      auto first = pending_.begin();
      if (first == pending_.end() || first->first.due > end) break;
      now_ = first->first.due;
      block = std::move(first->second);
      pending_.erase(first);
    }
    // Runs unlocked, because the block may schedule more. One due at 3 s that calls after(1) adds
    // a block at 4 s, which this same loop still runs if the end is 4 s or later.
    block();
  }
  std::lock_guard lock(mutex_);
  now_ = end;
}

std::size_t SimMainQueue::pendingCount() const {
  std::lock_guard lock(mutex_);
  return pending_.size();
}

}  // namespace sim
