// The sim sends menu actions where every desktop's menus send them.
#include "contract/MenuContract.h"
#include "sim/Sim.h"

namespace {

struct SimMenuHarness {
  sim::Sim sim;
  bool choose(const std::shared_ptr<platform::Menu>& menu, const std::string& title) {
    return sim.chooseMenuItem(*menu, title);
  }
  int terminations() const { return sim.application->terminations; }
  std::vector<std::string> editingActions() const { return sim.editingActions; }
};

}  // namespace

namespace contract {
INSTANTIATE_TYPED_TEST_SUITE_P(Sim, MenuContract, SimMenuHarness);
}  // namespace contract
