#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Menu.h"

namespace platform {

// The application delegate's callbacks, called on the main thread.
class ApplicationDelegate {
 public:
  virtual ~ApplicationDelegate() = default;
  virtual void applicationDidFinishLaunching() = 0;
  // The user launched the application again while it runs.
  virtual bool applicationShouldHandleReopen(bool hasVisibleWindows) = 0;
  // The user launched the application again with switches to run, and this is that launch's
  // whole command line.
  virtual void applicationDidReceiveArguments(const std::vector<std::string>& arguments) = 0;
};

enum class ActivationPolicy { regular = 0, accessory = 1 };

// The shared application object and its event loop.
class Application {
 public:
  virtual ~Application() = default;
  virtual void setDelegate(std::shared_ptr<ApplicationDelegate> delegate) = 0;
  virtual void setActivationPolicy(ActivationPolicy policy) = 0;
  // Calls the delegate's applicationDidFinishLaunching, then runs the loop until terminate.
  virtual void run() = 0;
  virtual void activateIgnoringOtherApps(bool flag) = 0;
  // Ends the application the normal way: the loop stops and the process exits.
  virtual void terminate() = 0;
  virtual void setMainMenu(std::shared_ptr<Menu> menu) = 0;

  static Application& shared();
};

}  // namespace platform
