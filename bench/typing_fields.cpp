// The benchmark's fields: the GTK target in its two kinds, and a terminal.
#include "typing_fields.h"

#include <glib.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace bench {
namespace {

bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

void waitForFocus(const std::string& ready, pid_t pid) {
  auto active = [&] { return exists(ready) && desktop::focusedOrActivated(pid); };
  if (!desktop::waitUntil(active, std::chrono::seconds(60)))
    throw std::runtime_error("the field did not get the focus");
}

std::size_t characterCount(const std::string& utf8) {
  std::size_t count = 0;
  for (unsigned char byte : utf8) count += (byte & 0xc0) != 0x80;
  return count;
}

// The target writes its contents by itself once it holds the expected count, set when it
// is emptied; a dump on request tells how far it got when it never gets there.
class GtkField : public Field {
 public:
  explicit GtkField(bool entry)
      : entry_(entry),
        out_(desktop::temporaryDirectory() + "/field"),
        child_(arguments(out_, entry)) {
    waitForFocus(out_ + ".ready", child_.pid());
  }
  const char* name() const override { return entry_ ? "GtkEntry" : "GtkTextView"; }
  pid_t pid() const override { return child_.pid(); }
  bool multiline() const override { return !entry_; }
  void clear(std::size_t expected) override {
    expected_ = expected;
    desktop::writeFile(out_ + ".expected", std::to_string(expected));
    std::remove((out_ + ".cleared").c_str());
    std::remove(out_.c_str());
    child_.signal(SIGUSR2);
    desktop::waitUntil([&] { return exists(out_ + ".cleared"); }, std::chrono::seconds(5));
  }
  std::string contents() override {
    dump();
    return desktop::readFile(out_);
  }
  bool whole() override {
    return exists(out_) && characterCount(desktop::readFile(out_)) >= expected_;
  }
  std::pair<std::int64_t, std::int64_t> changes() override {
    // Asked anew each time: the contents of an earlier dump have a stale time of the last
    // change. A target too busy to answer is still typing.
    if (!dump()) return {0, g_get_monotonic_time()};
    const std::string times = desktop::readFile(out_ + ".time");
    char* rest = nullptr;
    const long long first = std::strtoll(times.c_str(), &rest, 10);
    return {first, std::strtoll(rest, nullptr, 10)};
  }

 private:
  static std::vector<std::string> arguments(const std::string& out, bool entry) {
    const char* program = std::getenv("INPUT_TARGET");
    std::vector<std::string> argv{program ? program : "input_target", out, "0"};
    if (entry) argv.push_back("entry");
    return argv;
  }
  bool dump() {
    std::remove(out_.c_str());
    std::remove((out_ + ".time").c_str());
    child_.signal(SIGUSR1);
    return desktop::waitUntil([&] { return exists(out_); }, std::chrono::seconds(5));
  }

  bool entry_;
  std::string out_;
  desktop::Child child_;
  std::size_t expected_ = 0;
};

// cat writes on at its offset, so the file is not truncated: the field starts where the
// file ended when it was emptied.
class TerminalField : public Field {
 public:
  TerminalField()
      : out_(desktop::temporaryDirectory() + "/terminal"),
        child_({"xterm", "-u8", "-T", "bench-terminal", "-e", "sh", "-c",
                "stty raw -echo; : >" + out_ + ".ready; exec cat >" + out_}) {
    waitForFocus(out_ + ".ready", child_.pid());
  }
  const char* name() const override { return "xterm"; }
  pid_t pid() const override { return child_.pid(); }
  // Raw mode: the terminal's program reads Return as a carriage return.
  bool multiline() const override { return false; }
  void clear(std::size_t expected) override {
    start_ = size();
    expected_ = expected;
    first_ = 0;
  }
  std::string contents() override { return desktop::readFile(out_).substr(start_); }
  bool whole() override {
    if (!first_ && size() > start_) first_ = g_get_monotonic_time();
    return characterCount(contents()) >= expected_;
  }
  std::pair<std::int64_t, std::int64_t> changes() override {
    struct stat status {};
    if (stat(out_.c_str(), &status) != 0 || size() <= start_) return {0, 0};
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const std::int64_t age = (now.tv_sec - status.st_mtim.tv_sec) * 1'000'000 +
                             (now.tv_nsec - status.st_mtim.tv_nsec) / 1000;
    return {first_, g_get_monotonic_time() - age};
  }

 private:
  std::size_t size() const {
    struct stat status {};
    return stat(out_.c_str(), &status) == 0 ? static_cast<std::size_t>(status.st_size) : 0;
  }

  std::string out_;
  desktop::Child child_;
  std::size_t start_ = 0;
  std::size_t expected_ = 0;
  std::int64_t first_ = 0;
};

}  // namespace

std::unique_ptr<Field> gtkField(bool entry) { return std::make_unique<GtkField>(entry); }
std::unique_ptr<Field> terminalField() { return std::make_unique<TerminalField>(); }

}  // namespace bench
