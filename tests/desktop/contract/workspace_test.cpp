// The X11 workspace keeps the promises of every workspace, under a real window manager.
#include "Loop.h"
#include "contract/WorkspaceContract.h"
#include "gtk/WorkspaceOpen.h"

// Xlib's macros (None, Bool, …) come after the test framework's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include "x11/Workspace.h"

namespace {

// Two windows of two processes (this one and its parent) that take turns at being named
// active, the way the window manager names them.
struct X11WorkspaceHarness {
  X11WorkspaceHarness() {
    for (const pid_t pid : {getpid(), getppid()}) {
      const Window window =
          XCreateSimpleWindow(display, XDefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
      const unsigned long value = static_cast<unsigned long>(pid);
      XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                      PropModeReplace, reinterpret_cast<const unsigned char*>(&value), 1);
      windows.push_back(window);
    }
    XSync(display, False);
  }
  ~X11WorkspaceHarness() {
    made.reset();
    XCloseDisplay(display);
  }
  X11WorkspaceHarness(const X11WorkspaceHarness&) = delete;
  X11WorkspaceHarness& operator=(const X11WorkspaceHarness&) = delete;

  platform::Workspace& workspace() { return *made; }
  void activateAnother() {
    Window active = windows[next++ % windows.size()];
    XChangeProperty(display, XDefaultRootWindow(display),
                    XInternAtom(display, "_NET_ACTIVE_WINDOW", False), XA_WINDOW, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&active), 1);
    XSync(display, False);
  }
  bool runUntil(const std::function<bool()>& done) { return contract::runLoopUntil(done); }

  Display* display = XOpenDisplay(nullptr);
  std::vector<Window> windows;
  std::size_t next = 0;
  std::shared_ptr<platform::Workspace> made =
      x11::makeWorkspace({gtk::openLink, gtk::openLocalFile, gtk::launchBundle});
};

}  // namespace

namespace contract {
INSTANTIATE_TYPED_TEST_SUITE_P(X11, WorkspaceContract, X11WorkspaceHarness);
}  // namespace contract
