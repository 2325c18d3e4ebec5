// The sim's workspace keeps the promises of every workspace.
#include "contract/WorkspaceContract.h"
#include "sim/Sim.h"

namespace {

struct SimWorkspaceHarness {
  sim::Sim sim;
  // Both applications come from sim's workspace, so sim has to stay declared above them.
  std::shared_ptr<sim::SimRunningApplication> apps[2] = {sim.workspace->launch("org.example.a"),
                                                         sim.workspace->launch("org.example.b")};
  int next = 0;

  platform::Workspace& workspace() { return *sim.workspace; }
  // The post-increment walks the indexes 0, 1, 0, 1, so two calls in a row activate different
  // applications.
  void activateAnother() { sim.workspace->activate(apps[next++ % 2]); }
  bool runUntil(const std::function<bool()>& done) {
    // A single drain replaces waiting: done is asked once afterwards, and a false answer is
    // returned at once.
    sim.drain();
    return done();
  }
};

}  // namespace

namespace contract {
INSTANTIATE_TYPED_TEST_SUITE_P(Sim, WorkspaceContract, SimWorkspaceHarness);
}  // namespace contract
