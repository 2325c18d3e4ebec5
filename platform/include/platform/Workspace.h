#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Types.h"

namespace platform {

// Another (or this) running application. Held by shared_ptr; a terminated one stays terminated.
class RunningApplication {
 public:
  virtual ~RunningApplication() = default;
  virtual Pid processIdentifier() const = 0;
  virtual bool isTerminated() const = 0;
  virtual std::optional<std::string> bundleIdentifier() const = 0;
  // Makes it the active application; options 0 is the only value in use.
  virtual bool activate(unsigned options) = 0;
  // Asks it to quit; does not wait.
  virtual bool terminate() = 0;
};

// Called with the application that became active, or null when the notification carried none.
using ActivationObserver = std::function<void(std::shared_ptr<RunningApplication>)>;
using OpenApplicationCompletion =
    std::function<void(std::shared_ptr<RunningApplication>, std::optional<Error>)>;

class Workspace {
 public:
  virtual ~Workspace() = default;
  virtual std::shared_ptr<RunningApplication> frontmostApplication() = 0;
  virtual std::shared_ptr<RunningApplication> currentApplication() = 0;
  // Calls `observer` on the main thread for every activation, while the handle lives.
  virtual RegistrationHandle observeActivations(ActivationObserver observer) = 0;
  // Whether the application is a terminal emulator: typing cannot replace its selection.
  virtual bool isTerminal(const RunningApplication& app) = 0;
  virtual std::vector<std::shared_ptr<RunningApplication>> runningApplications(
      const std::string& bundleIdentifier) = 0;
  // Opens a link with the desktop's handler; false when nothing handles it.
  virtual bool openURL(const std::string& url) = 0;
  // Opens a file (a disk image, a document) with the desktop's handler.
  virtual bool openFile(const std::string& path) = 0;
  // Launches the application bundle at `path`; `completion` may run on any thread.
  virtual void openApplication(const std::string& path, OpenApplicationCompletion completion) = 0;

  static Workspace& shared();
};

}  // namespace platform
