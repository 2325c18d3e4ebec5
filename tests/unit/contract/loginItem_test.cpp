// The sim's login item keeps the promises of every desktop's.
#include "contract/LoginItemContract.h"
#include "sim/Sim.h"

namespace {

struct SimLoginItemHarness {
  sim::Sim sim;
  platform::LoginItem& loginItem() { return *sim.loginItem; }
};

}  // namespace

namespace contract {
INSTANTIATE_TYPED_TEST_SUITE_P(Sim, LoginItemContract, SimLoginItemHarness);
}  // namespace contract
