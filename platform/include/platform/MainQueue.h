#pragma once

#include <functional>

#include "platform/Types.h"

namespace platform {

// The main thread's run loop, seen as a queue of blocks.
class MainQueue {
 public:
  using Block = std::function<void()>;
  virtual ~MainQueue() = default;

  // Runs `block` on the main thread on a later turn of the loop. Safe from any thread.
  virtual void async(Block block) = 0;
  // Runs `block` once on the main thread `seconds` from now. Never cancelled.
  virtual void after(double seconds, Block block) = 0;
  // Runs `block` every `seconds`, the first time one interval from now, until the handle is
  // dropped. Main thread only.
  virtual RegistrationHandle every(double seconds, Block block) = 0;

  static MainQueue& main();
};

}  // namespace platform
