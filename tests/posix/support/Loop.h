#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>

#include "platform/Platform.h"

namespace posix_test {

// A real-time main loop on the thread that runs it: the main queue and the application.
class Loop : public platform::MainQueue, public platform::Application {
 public:
  using Clock = std::chrono::steady_clock;

  void async(Block block) override { schedule(Clock::now(), std::move(block)); }
  void after(double seconds, Block block) override;
  platform::RegistrationHandle every(double seconds, Block block) override;

  void setDelegate(std::shared_ptr<platform::ApplicationDelegate> value) override {
    delegate_ = value;
  }
  void setActivationPolicy(platform::ActivationPolicy) override {}
  // Calls the delegate's launch, then runs blocks until terminate.
  void run() override;
  void activateIgnoringOtherApps(bool) override {}
  void terminate() override;
  void setMainMenu(std::shared_ptr<platform::Menu>) override {}

  // Runs blocks until `done` holds; false when `timeout` passed first.
  bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);
  bool terminated() const;

 private:
  void schedule(Clock::time_point due, Block block);
  // Runs the first block due by `deadline`; false when none came (or, if asked, on terminate).
  bool runOne(Clock::time_point deadline, bool untilTerminated);

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::multimap<Clock::time_point, Block> pending_;
  bool terminated_ = false;
  std::shared_ptr<platform::ApplicationDelegate> delegate_;
};

}  // namespace posix_test
