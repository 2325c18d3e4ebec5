#pragma once

#include <cstdint>
#include <map>
#include <mutex>

#include "platform/MainQueue.h"

namespace sim {

// A main queue on a virtual clock: time moves only when a test advances it.
class SimMainQueue : public platform::MainQueue {
 public:
  void async(Block block) override;
  void after(double seconds, Block block) override;
  platform::RegistrationHandle every(double seconds, Block block) override;

  // Seconds since the queue was made.
  double now() const;
  // Runs every block due within `seconds` from now, in time order (first scheduled first
  // among equals), moving the clock to each block's time, then to the end.
  void advance(double seconds);
  // Runs what is due now, including blocks those blocks queue for now.
  void drain() { advance(0); }
  std::size_t pendingCount() const;

 private:
  using Micros = std::int64_t;
  struct Key {
    Micros due;
    std::uint64_t sequence;
    bool operator<(const Key& other) const {
      return due != other.due ? due < other.due : sequence < other.sequence;
    }
  };
  void schedule(Micros due, Block block);

  mutable std::mutex mutex_;
  std::map<Key, Block> pending_;
  std::uint64_t nextSequence_ = 0;
  Micros now_ = 0;
};

}  // namespace sim
