// Activating another application's toplevel on wlroots asks the compositor and returns: the
// main loop turns while the compositor answers, and the answer arrives there as an activation.
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "Fields.h"
#include "desktop/contract/Loop.h"
#include "gtest/gtest.h"
#include "posix/Posix.h"
#include "wayland/Session.h"

namespace {

class Activation : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gtk_init_check(nullptr, nullptr));
    ASSERT_TRUE(wayland::isSession());
    layers_ = wayland::makeLayers({}, {}, nullptr, posix::makeSystemLog());
    ASSERT_TRUE(layers_.workspace) << "the compositor offers no foreign toplevels";
    registration_ = layers_.workspace->observeActivations(
        [this](std::shared_ptr<platform::RunningApplication> app) { activated_.push_back(app); });
  }

  // A field of its own application, once the compositor has activated its window.
  std::shared_ptr<platform::RunningApplication> startField(const std::string& appId) {
    if (!fields_.start(appId)) return nullptr;
    const std::size_t before = activated_.size();
    if (!contract::runLoopUntil([&] { return activated_.size() > before; })) return nullptr;
    return activated_.back();
  }

  wayland::Layers layers_;
  platform::RegistrationHandle registration_;
  std::vector<std::shared_ptr<platform::RunningApplication>> activated_;
  wayland_test::Fields fields_;
};

TEST_F(Activation, IsAnsweredOnTheMainLoop) {
  auto first = startField("tastova-first");
  ASSERT_TRUE(first);
  auto second = startField("tastova-second");
  ASSERT_TRUE(second);
  ASSERT_NE(first->processIdentifier(), second->processIdentifier());
  EXPECT_EQ(layers_.workspace->frontmostApplication(), second);

  // No loop turns between this call and the next check, so the second field must still be in
  // front; the change may show only in the wait that follows.
  ASSERT_TRUE(first->activate(0));
  EXPECT_EQ(layers_.workspace->frontmostApplication(), second) << "activate waited for it";
  EXPECT_TRUE(
      contract::runLoopUntil([&] { return layers_.workspace->frontmostApplication() == first; }));
  // Compares pointers: the observer has to be handed the same object for an application as at its
  // first activation.
  EXPECT_EQ(activated_.back(), first);
}

}  // namespace
