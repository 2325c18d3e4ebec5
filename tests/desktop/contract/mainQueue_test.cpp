// The GLib main queue keeps the promises of every main queue.
#include "gtk/MainQueue.h"
#include "Loop.h"
#include "contract/MainQueueContract.h"

namespace {

struct GLibMainQueueHarness {
  std::shared_ptr<platform::MainQueue> made = gtk::makeMainQueue();
  platform::MainQueue& queue() { return *made; }
  double now() const { return double(g_get_monotonic_time()) / G_USEC_PER_SEC; }
  bool runUntil(const std::function<bool()>& done) { return contract::runLoopUntil(done); }
};

}  // namespace

namespace contract {
INSTANTIATE_TYPED_TEST_SUITE_P(GLib, MainQueueContract, GLibMainQueueHarness);
}  // namespace contract
