#include <syslog.h>

#include <mutex>

#include "FileBasics.h"
#include "posix/Posix.h"

namespace posix {
namespace {

// syslog, mirrored to a descriptor so that a terminal or a test sees the lines too.
class PosixSystemLog : public platform::SystemLog {
 public:
  explicit PosixSystemLog(int mirrorFd) : mirrorFd_(mirrorFd) {}

  void log(const std::string& line) override {
    syslog(LOG_USER | LOG_NOTICE, "%s", line.c_str());
    const std::string mirrored = line + "\n";
    std::lock_guard lock(mutex_);
    writeAll(mirrorFd_, mirrored);
  }

 private:
  int mirrorFd_;
  std::mutex mutex_;
};

}  // namespace

std::shared_ptr<platform::SystemLog> makeSystemLog(int mirrorFd) {
  return std::make_shared<PosixSystemLog>(mirrorFd);
}

}  // namespace posix
