// The sim's pasteboard keeps the promises of every pasteboard.
#include "contract/PasteboardContract.h"
#include "sim/Sim.h"

namespace {

struct SimPasteboardHarness {
  sim::Sim sim;
  platform::Pasteboard& pasteboard() { return *sim.pasteboard; }
  platform::Pid ownPid() const { return sim.processInfo->pid; }
};

}  // namespace

namespace contract {
INSTANTIATE_TYPED_TEST_SUITE_P(Sim, PasteboardContract, SimPasteboardHarness);
}  // namespace contract
