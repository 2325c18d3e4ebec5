#pragma once

// Field windows of applications of their own (the INPUT_TARGET program), each under the app id
// it is started with; they end with their holder.
#include <glib.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

namespace wayland_test {

class Fields {
 public:
  Fields() = default;
  ~Fields() {
    for (GPid pid : started_) kill(pid, SIGTERM);
  }
  Fields(const Fields&) = delete;
  Fields& operator=(const Fields&) = delete;

  // False when it could not be started.
  bool start(const std::string& appId) {
    const char* target = std::getenv("INPUT_TARGET");
    if (!target) return false;
    const std::string name = "--name=" + appId;
    std::vector<char*> argv{const_cast<char*>(target), const_cast<char*>(name.c_str()), nullptr};
    GPid pid = 0;
    if (!g_spawn_async(nullptr, argv.data(), nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, &pid,
                       nullptr))
      return false;
    started_.push_back(pid);
    return true;
  }

 private:
  std::vector<GPid> started_;
};

}  // namespace wayland_test
