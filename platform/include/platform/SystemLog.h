#pragma once

#include <string>

namespace platform {

class SystemLog {
 public:
  virtual ~SystemLog() = default;
  // One line to the system log. Safe from any thread.
  virtual void log(const std::string& line) = 0;

  static SystemLog& shared();
};

}  // namespace platform
