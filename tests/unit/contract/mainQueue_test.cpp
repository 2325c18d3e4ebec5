// The sim's main queue keeps the promises of every main queue, on its virtual clock.
#include "contract/MainQueueContract.h"
#include "sim/Sim.h"

namespace {

struct SimMainQueueHarness {
  sim::Sim sim;
  platform::MainQueue& queue() { return *sim.mainQueue; }
  double now() const { return sim.mainQueue->now(); }
  // Virtual time in small steps, so that the loop is seen between blocks as the real one is.
  bool runUntil(const std::function<bool()>& done) {
    for (int step = 0; step < 60000 && !done(); ++step) sim.advance(0.001);
    return done();
  }
};

}  // namespace

namespace contract {
INSTANTIATE_TYPED_TEST_SUITE_P(Sim, MainQueueContract, SimMainQueueHarness);
}  // namespace contract
