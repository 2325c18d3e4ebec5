// Keys for a process that lives on without its window reach nothing: the keyboard layer says
// so instead of typing into the void.
#include <glib.h>
#include <gtest/gtest.h>

#include "AppDelegate.h"
#include "Desktop.h"
#include "gtk/Input.h"

namespace {

using desktop::shell;
using desktop::waitUntil;

void endSession() {
  waitUntil([] { return !g_main_context_pending(nullptr); });
}

TEST(Delivery, KeysForAProcessWhoseWindowIsUnmappedAreReportedUndelivered) {
  platform::Services services;
  services.keyboardEvents = gtk::makeKeyboardEvents();
  platform::install(std::move(services));
  desktop::TargetField field;
  const std::string pid = std::to_string(field.pid());

  EXPECT_TRUE(AppDelegate::type("a", field.pid()));
  endSession();
  ASSERT_EQ(field.waitFor("a"), "a");

  shell("for w in $(xdotool search --onlyvisible --pid " + pid +
        "); do xdotool windowunmap $w; done");
  ASSERT_TRUE(
      waitUntil([&] { return shell("xdotool search --onlyvisible --pid " + pid).empty(); }));
  EXPECT_FALSE(AppDelegate::type("bc", field.pid()));
  EXPECT_FALSE(AppDelegate::key(platform::kKeyCodeLeftArrow, field.pid()));
  endSession();
  EXPECT_EQ(field.contents(), "a");
  platform::install({});
}

}  // namespace
