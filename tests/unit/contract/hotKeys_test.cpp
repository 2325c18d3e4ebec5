// The sim's hot keys keep the promises of every desktop's.
#include "contract/HotKeysContract.h"
#include "sim/Sim.h"

namespace {

struct SimHotKeysHarness {
  sim::Sim sim;
  platform::HotKeys& hotKeys() { return *sim.hotKeys; }
  void press() { sim.hotKeys->press(); }
  bool runUntil(const std::function<bool()>& done) {
    sim.drain();
    return done();
  }
};

}  // namespace

namespace contract {
INSTANTIATE_TYPED_TEST_SUITE_P(Sim, HotKeysContract, SimHotKeysHarness);
}  // namespace contract
