/*
 * Gives each shell test its own simulated platform and an application object to run on it. A test
 * prepares the services in sim, calls launch, then reads the outcome back from sim or from the
 * delegate. Since launch starts the application, saved state, failures and paths that matter at
 * startup have to be set before it.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "common/CaseName.h"
#include "sim/Sim.h"

namespace shell_test {

using test_common::CaseName;

// A fresh platform and application object; `launch` starts it like `main` does.
template <class Base = ::testing::Test>
class ShellBase : public Base {
 protected:
  // The switches go behind the arguments already present, and the delegate is attached before run
  // so that it takes part in the start.
  void launch(const std::vector<std::string>& switches = {}) {
    sim.processInfo->args.insert(sim.processInfo->args.end(), switches.begin(), switches.end());
    sim.application->setDelegate(delegate);
    sim.application->run();
  }

  // Runs the application from `path`, a bundle that exists there.
  void runFrom(const std::string& path) {
    sim.bundle->path = path;
    sim.fileManager->paths.insert(path);
    sim.fileManager->paths.insert(path + "/Contents");
  }

  // Dereferences the status item without a check, so the application must have been launched.
  platform::Menu& statusMenu() { return *sim.statusItem()->menu; }
  platform::MenuItem& statusMenuItem(const std::string& title) {
    for (auto& item : statusMenu().items)
      if (item->title == title) return *item;
    throw std::runtime_error("no menu item " + title);
  }
  sim::SimPanel& panel() { return *sim.panel(); }
  // An expired or unset target locks to null and so never matches; the cast makes both sides
  // pointers to the same base.
  bool isMe(const std::weak_ptr<platform::MenuTarget>& target) const {
    return target.lock().get() == static_cast<platform::MenuTarget*>(delegate.get());
  }

  // Declared before delegate, so the platform exists when the application object is created and
  // outlasts this reference to it.
  sim::Sim sim;
  std::shared_ptr<AppDelegate> delegate = AppDelegate::create();
};

using Shell = ShellBase<>;

template <class Param>
using ShellTable = ShellBase<::testing::TestWithParam<Param>>;

}  // namespace shell_test
