#pragma once

// What every Workspace promises about activations, for the sim and for each desktop's real
// workspace. A harness gives `workspace()`, `activateAnother()` (makes an application active
// other than the one last made active) and `runUntil(done)`, which turns the loop until `done`
// holds and is false when it never does.
#include <gtest/gtest.h>

#include "platform/Workspace.h"

namespace contract {

template <class Harness>
class WorkspaceContract : public testing::Test {
 protected:
  Harness harness;
};

TYPED_TEST_SUITE_P(WorkspaceContract);

TYPED_TEST_P(WorkspaceContract, ObserversAreCalledWhileTheirHandleLives) {
  auto& workspace = this->harness.workspace();
  int dropped = 0, kept = 0;
  auto droppedHandle = workspace.observeActivations([&](auto) { ++dropped; });
  auto keptHandle = workspace.observeActivations([&](auto) { ++kept; });
  this->harness.activateAnother();
  ASSERT_TRUE(this->harness.runUntil([&] { return dropped == 1 && kept == 1; }));

  droppedHandle.reset();
  this->harness.activateAnother();
  ASSERT_TRUE(this->harness.runUntil([&] { return kept == 2; }));
  EXPECT_EQ(dropped, 1);
}

// An observer may drop its own registration while it is being called.
TYPED_TEST_P(WorkspaceContract, AnObserverMayDropItsHandleWhileCalled) {
  auto& workspace = this->harness.workspace();
  int once = 0, witness = 0;
  platform::RegistrationHandle onceHandle;
  onceHandle = workspace.observeActivations([&](auto) {
    ++once;
    onceHandle.reset();
  });
  auto witnessHandle = workspace.observeActivations([&](auto) { ++witness; });
  this->harness.activateAnother();
  ASSERT_TRUE(this->harness.runUntil([&] { return witness == 1; }));
  this->harness.activateAnother();
  ASSERT_TRUE(this->harness.runUntil([&] { return witness == 2; }));
  EXPECT_EQ(once, 1);
}

REGISTER_TYPED_TEST_SUITE_P(WorkspaceContract, ObserversAreCalledWhileTheirHandleLives,
                            AnObserverMayDropItsHandleWhileCalled);

}  // namespace contract
