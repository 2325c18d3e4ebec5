/*
 * Checks how the delegate chooses the application to type into. startTargetTracking takes the
 * frontmost application if it is a different one, and from then on activations reported by the
 * workspace replace the target. Reports are delivered through the queue, so a test calls sim.drain
 * after an activation before it looks at the target.
 */
#include "BridgeFixture.h"

namespace bridge_test {
namespace {

class TargetTracking : public Palette {
 protected:
  std::shared_ptr<sim::SimRunningApplication> editor = sim.workspace->launch("com.example.editor");
  std::shared_ptr<sim::SimRunningApplication> mail = sim.workspace->launch("com.example.mail");
};

TEST_F(TargetTracking, AnotherFrontmostApplicationIsTheTargetAtOnce) {
  sim.workspace->activate(editor);
  // Delivers the activation before tracking starts, so the target can only come from the look at
  // the frontmost application.
  sim.drain();
  delegate->startTargetTracking();
  EXPECT_EQ(delegate->target, editor);
}

TEST_F(TargetTracking, ThisApplicationFrontmostLeavesNoTargetAndInsertionsFallBack) {
  sim.workspace->activate(sim.workspace->self);
  sim.drain();
  delegate->startTargetTracking();
  EXPECT_EQ(delegate->target, nullptr);
  delegate->insert("x", 0);
  EXPECT_EQ(page().scripts.at(0), noticeScript("[\"Kein Zielprogramm, kopiert: \",\"x\"]"));
}

TEST_F(TargetTracking, FollowsEveryActivationOfAnotherApplication) {
  delegate->startTargetTracking();
  EXPECT_EQ(delegate->target, nullptr);
  // The editor comes twice, to show that an earlier target can become the target again.
  for (const auto& app : {editor, mail, editor}) {
    sim.workspace->activate(app);
    sim.drain();
    EXPECT_EQ(delegate->target, app);
  }
}

TEST_F(TargetTracking, ActivationsOfThisApplicationOrWithoutOneChangeNothing) {
  delegate->startTargetTracking();
  sim.workspace->activate(editor);
  sim.workspace->activate(sim.workspace->self);
  // A report that names no application must not clear the target.
  sim.workspace->notifyActivation(nullptr);
  sim.drain();
  EXPECT_EQ(delegate->target, editor);
}

TEST_F(TargetTracking, ATargetThatQuitsIsKeptUntilAnotherIsActivated) {
  delegate->startTargetTracking();
  sim.workspace->activate(editor);
  sim.drain();
  editor->quit();
  // The reference stays set although the application is gone, so code that uses the target has to
  // check that it is still running, as an insertion does.
  EXPECT_EQ(delegate->target, editor);
  sim.workspace->activate(mail);
  sim.drain();
  EXPECT_EQ(delegate->target, mail);
}

TEST_F(TargetTracking, TheObserverDoesNotKeepTheApplicationObjectAlive) {
  delegate->startTargetTracking();
  std::weak_ptr<AppDelegate> weak = delegate;
  // Drops the fixture's own reference. If the observer or the page's message handler held a strong
  // one, the weak pointer would not expire.
  delegate.reset();
  EXPECT_TRUE(weak.expired());
  sim.workspace->activate(editor);
  sim.drain();  // delivered to an observer whose object is gone: nothing happens
}

}  // namespace
}  // namespace bridge_test
