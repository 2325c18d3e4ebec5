// Processes as running applications: liveness from /proc, activation through EWMH.
#include "RunningApplications.h"

#include <signal.h>

#include <fstream>
#include <sstream>

#include "XDisplay.h"
#include "posix/BundleIdentity.h"
#include "x11/XProperties.h"

namespace x11 {
namespace {

// The process's start time in clock ticks (field 22 of /proc/PID/stat), or none once gone.
std::optional<unsigned long long> startTime(platform::Pid pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  if (!std::getline(file, stat)) return std::nullopt;
  // The command name may hold blanks and parentheses: fields count from its closing one.
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string field;
  // The first field after the command name is number 3, so this skips fields 3 to 21 and leaves
  // the stream at 22. If the line is too short, reading the ticks fails and the result is none.
  for (int index = 3; index < 22 && fields >> field; ++index) {
  }
  unsigned long long ticks = 0;
  if (!(fields >> ticks)) return std::nullopt;
  return ticks;
}

class Application : public platform::RunningApplication {
 public:
  // The start time taken here identifies the process along with its number; later checks compare
  // against it.
  Application(std::shared_ptr<Display> display, platform::Pid pid)
      : display_(std::move(display)), pid_(pid), started_(startTime(pid)) {}

  platform::Pid processIdentifier() const override { return pid_; }

  bool isTerminated() const override {
    // A process already gone at construction has no start time and counts as terminated at once.
    // Otherwise a missing or different start time ends it: with 5000 recorded, a new process under
    // the same number might show 9000. The answer is kept, so /proc is not read again afterwards.
    if (!terminated_ && (!started_ || startTime(pid_) != started_)) terminated_ = true;
    return terminated_;
  }

  std::optional<std::string> bundleIdentifier() const override {
    auto executable = posix::executableOf(pid_);
    auto bundle = executable ? posix::bundleOfExecutable(*executable) : std::nullopt;
    return bundle ? posix::bundleInfo(*bundle, "CFBundleIdentifier") : std::nullopt;
  }

  // The options argument is ignored. True means a window was found and activation requested, not
  // that the window has become active.
  bool activate(unsigned) override {
    Display* display = display_.get();
    if (!display || isTerminated()) return false;
    auto window = x11::windowOfPid(display, pid_);
    if (!window) return false;
    x11::requestActivation(display, *window);
    return true;
  }

  // The check comes first because the number may by now belong to another process. True means the
  // signal was sent; the process may still be running, which isTerminated() tells.
  bool terminate() override { return !isTerminated() && kill(pid_, SIGTERM) == 0; }

 private:
  std::shared_ptr<Display> display_;
  platform::Pid pid_;
  std::optional<unsigned long long> started_;
  mutable bool terminated_ = false;
};

}  // namespace

std::shared_ptr<platform::RunningApplication> runningApplication(std::shared_ptr<Display> display,
                                                                 platform::Pid pid) {
  return std::make_shared<Application>(std::move(display), pid);
}

}  // namespace x11
