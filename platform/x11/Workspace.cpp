// The workspace: the window manager's active window and its process; links, files and
// applications go to the desktop's opener.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>

#include "GraphicalSession.h"
#include "RunningApplications.h"
#include "TerminalWindows.h"
#include "XDisplay.h"
#include "XEventSource.h"
#include "platform/Observers.h"
#include "posix/BundleIdentity.h"
#include "x11/Workspace.h"
#include "x11/XProperties.h"

namespace x11 {
namespace {

// Whether the process runs as this user: another user's instances are theirs to run.
bool runsAsThisUser(const std::string& pid) {
  struct stat status {};
  return stat(("/proc/" + pid).c_str(), &status) == 0 && status.st_uid == geteuid();
}

class Workspace : public platform::Workspace {
 public:
  explicit Workspace(DesktopOpener opener) : opener_(std::move(opener)) {
    if (auto opened = x11::openDisplay()) display_.reset(opened.release(), x11::DisplayCloser{});
    if (!display_) return;
    Display* display = display_.get();
    activeAtom_ = x11::atom(display, "_NET_ACTIVE_WINDOW");
    XSelectInput(display, XDefaultRootWindow(display), PropertyChangeMask);
    activePid_ = activePid();
    watch_.emplace(display, [this](XEvent& event) { handle(event); });
  }

  std::shared_ptr<platform::RunningApplication> frontmostApplication() override {
    auto pid = activePid();
    return pid ? application(*pid) : nullptr;
  }

  std::shared_ptr<platform::RunningApplication> currentApplication() override {
    return application(getpid());
  }

  platform::RegistrationHandle observeActivations(platform::ActivationObserver observer) override {
    return observers_.add(std::move(observer));
  }

  bool isTerminal(const platform::RunningApplication& app) override {
    return display_ && isTerminalProcess(display_.get(), app.processIdentifier());
  }

  // Every process of this user in this graphical session whose executable sits in a bundle
  // with this identifier, this one too. The user's instances on other displays (another seat,
  // a remote desktop) belong to sessions of their own.
  std::vector<std::shared_ptr<platform::RunningApplication>> runningApplications(
      const std::string& bundleIdentifier) override {
    std::vector<std::shared_ptr<platform::RunningApplication>> found;
    DIR* proc = opendir("/proc");
    if (!proc) return found;
    const auto session = graphicalSessionOf("self");
    while (dirent* entry = readdir(proc)) {
      const std::string name = entry->d_name;
      if (name.find_first_not_of("0123456789") != std::string::npos || !runsAsThisUser(name) ||
          graphicalSessionOf(name) != session)
        continue;
      const auto pid = static_cast<platform::Pid>(std::stol(name));
      auto executable = posix::executableOf(pid);
      auto bundle = executable ? posix::bundleOfExecutable(*executable) : std::nullopt;
      if (bundle && posix::bundleInfo(*bundle, "CFBundleIdentifier") == bundleIdentifier)
        found.push_back(application(pid));
    }
    closedir(proc);
    return found;
  }

  bool openURL(const std::string& url) override { return opener_.openLink(url); }
  bool openFile(const std::string& path) override { return opener_.openFile(path); }
  void openApplication(const std::string& path,
                       platform::OpenApplicationCompletion completion) override {
    opener_.launchBundle(path, [this, completion](std::optional<platform::Pid> pid,
                                                  std::optional<platform::Error> error) {
      completion(pid ? application(*pid) : nullptr, std::move(error));
    });
  }

 private:
  // Without an X server (a Wayland session without Xwayland) no window is active.
  std::optional<platform::Pid> activePid() {
    if (!display_) return std::nullopt;
    auto window = x11::activeWindow(display_.get());
    return window ? x11::windowPid(display_.get(), *window) : std::nullopt;
  }

  // One object per process while someone holds it, so that "terminated" sticks.
  std::shared_ptr<platform::RunningApplication> application(platform::Pid pid) {
    if (auto known = known_[pid].lock(); known && !known->isTerminated()) return known;
    auto created = runningApplication(display_, pid);
    known_[pid] = created;
    return created;
  }

  // An activation is a change of the active window's process; observers may drop their
  // registration while being called.
  void handle(XEvent& event) {
    if (event.type != PropertyNotify || event.xproperty.atom != activeAtom_) return;
    auto pid = activePid();
    if (!pid || pid == activePid_) return;
    activePid_ = pid;
    observers_.notify(application(*pid));
  }

  DesktopOpener opener_;
  std::shared_ptr<Display> display_;
  Atom activeAtom_ = None;
  std::optional<platform::Pid> activePid_;
  platform::Observers<std::shared_ptr<platform::RunningApplication>> observers_;
  std::map<platform::Pid, std::weak_ptr<platform::RunningApplication>> known_;
  std::optional<x11::EventWatch> watch_;
};

}  // namespace

std::shared_ptr<platform::Workspace> makeWorkspace(DesktopOpener opener) {
  return std::make_shared<Workspace>(std::move(opener));
}

}  // namespace x11
