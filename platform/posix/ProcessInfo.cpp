/*
 * Describes the running process: its arguments are copied once at creation, while its number and
 * the system's name are asked for at the call.
 */
#include <sys/utsname.h>
#include <unistd.h>

#include "posix/Posix.h"

namespace posix {
namespace {

class PosixProcessInfo : public platform::ProcessInfo {
 public:
  explicit PosixProcessInfo(std::vector<std::string> arguments)
      : arguments_(std::move(arguments)) {}
  std::vector<std::string> arguments() const override { return arguments_; }
  platform::Pid processIdentifier() const override { return getpid(); }
  std::string operatingSystemName() const override {
    utsname system{};
    return uname(&system) == 0 ? system.sysname : "Unix";
  }

 private:
  std::vector<std::string> arguments_;
};

}  // namespace

std::shared_ptr<platform::ProcessInfo> makeProcessInfo(int argc, char** argv) {
  // The range ends before argv's closing null pointer, from which no string can be built.
  return std::make_shared<PosixProcessInfo>(std::vector<std::string>(argv, argv + argc));
}

}  // namespace posix
