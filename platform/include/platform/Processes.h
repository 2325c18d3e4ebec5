#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Types.h"

namespace platform {

enum class Stdio { inherit, nullDevice, pipe };

struct TaskDescription {
  std::filesystem::path executable;  // used as it is, never looked up on a search path
  std::vector<std::string> arguments;
  Stdio standardOutput = Stdio::inherit;
  Stdio standardError = Stdio::inherit;
};

// A child process. Not waited for unless waitUntilExit is called; it may outlive this process.
class ChildProcess {
 public:
  virtual ~ChildProcess() = default;
  virtual std::optional<Error> launch() = 0;
  // With a piped standard error: all bytes until the child closes it.
  virtual std::string readStandardErrorToEnd() = 0;
  // Blocks until the child has exited; returns its termination status.
  virtual int waitUntilExit() = 0;
};

class Processes {
 public:
  virtual ~Processes() = default;
  virtual std::unique_ptr<ChildProcess> makeTask(const TaskDescription& description) = 0;

  static Processes& shared();
};

}  // namespace platform
