/*
 * Sets up what the bridge tests share: a simulated desktop, an AppDelegate wired to it by hand,
 * and helpers that build the expected events and scripts. Palette gives the delegate a panel and a
 * web view whose "tas" messages go to that delegate, and WithTarget then launches an application
 * and makes it the target. A test acts through the delegate or the page, moves the virtual clock
 * with sim.advance, and reads back posted events, page scripts and the pasteboard.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "common/CaseName.h"
#include "sim/Sim.h"

namespace sim {

inline bool operator==(const PostedEvent& a, const PostedEvent& b) {
  return a.code == b.code && a.keyDown == b.keyDown && a.flags == b.flags &&
         a.unicode == b.unicode && a.pid == b.pid;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PostedEvent to be used in failure messages.
inline void PrintTo(const PostedEvent& event, std::ostream* out) {
  *out << (event.keyDown ? "down" : "up") << " code " << event.code << " flags 0x" << std::hex
       << event.flags << std::dec << " pid " << event.pid << " units [";
  for (const char16_t unit : event.unicode) {
    char hex[8];
    // A unit is at most FFFF, so the space, four digits and the terminator take six of the eight
    // bytes. Surrogates print as two separate units.
    std::snprintf(hex, sizeof hex, " %04X", static_cast<unsigned>(unit));
    *out << hex;
  }
  *out << " ]";
}

}  // namespace sim

namespace bridge_test {

// The key-down and key-up events one press posts.
inline std::vector<sim::PostedEvent> press(platform::KeyCode code, platform::Pid pid,
                                           platform::EventFlags flags = 0,
                                           std::u16string units = {}) {
  return {{code, true, flags, units, pid}, {code, false, flags, units, pid}};
}

using test_common::CaseName;

inline std::string noticeScript(const std::string& array) {
  return "window.tasNativeToast && window.tasNativeToast(..." + array + ")";
}

inline const std::string kBracketOpenScript = "window.tasKlammerOffen && window.tasKlammerOffen()";

// The application with its palette and page, as startup leaves it, and no target yet.
class Palette : public ::testing::Test {
 protected:
  Palette() {
    platform::WebViewConfiguration configuration;
    configuration.addScriptMessageHandler(delegate, "tas");
    auto& windowing = platform::Windowing::shared();
    delegate->panel = windowing.createPanel({}, {0, 0, 320, 480}, platform::style::titled,
                                            platform::kBackingStoreBuffered, false);
    delegate->web = windowing.createWebView({0, 0, 320, 480}, configuration);
  }

  sim::SimPanel& panel() { return *sim.panel(); }
  sim::SimWebView& page() { return *sim.webView(); }
  const std::vector<sim::PostedEvent>& events() const { return sim.keyboard->posted; }

  // Declared before delegate, so the simulation is built before the delegate is created and
  // destroyed after the fixture lets go of it.
  sim::Sim sim;
  std::shared_ptr<AppDelegate> delegate = AppDelegate::create();
};

// …and a live target application to type into.
class WithTarget : public Palette {
 protected:
  WithTarget() { delegate->target = target; }

  platform::Pid pid() const { return target->processIdentifier(); }
  std::string typed() const { return sim.keyboard->typedText(pid()); }

  std::shared_ptr<sim::SimRunningApplication> target = sim.workspace->launch("com.example.editor");
};

}  // namespace bridge_test
