#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <thread>

#include "posix/ErrorText.h"
#include "posix/Posix.h"

extern char** environ;

namespace posix {
namespace {

using platform::Stdio;

// A child nobody waits for would stay a zombie until this process ends: a thread of its own
// waits for it, this child only, so that other waiters (GLib's) keep theirs.
void reapInBackground(pid_t pid) {
  try {
    std::thread([pid] {
      while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (const std::system_error&) {
    // Without a thread the child stays a zombie, as it would have anyway.
  }
}

class PosixChildProcess : public platform::ChildProcess {
 public:
  explicit PosixChildProcess(platform::TaskDescription description)
      : description_(std::move(description)) {}
  ~PosixChildProcess() override {
    if (errorPipe_ >= 0) close(errorPipe_);
    if (pid_ >= 0 && !status_) reapInBackground(pid_);
  }

  std::optional<platform::Error> launch() override;
  std::string readStandardErrorToEnd() override;
  int waitUntilExit() override;

 private:
  platform::TaskDescription description_;
  pid_t pid_ = -1;
  int errorPipe_ = -1;
  std::optional<int> status_;
};

platform::Error errorFor(const std::filesystem::path& executable, int code) {
  return itemError(executable.filename().string(), "starten", code);
}

// Spawn's file actions and attributes, released on every path.
struct SpawnSetup {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  SpawnSetup() {
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
  }
  ~SpawnSetup() {
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  // Standard output has no reader: a pipe there is the null device too.
  void redirect(Stdio stdio, int target, int pipeEnd) {
    if (stdio == Stdio::pipe && pipeEnd >= 0)
      posix_spawn_file_actions_adddup2(&actions, pipeEnd, target);
    else if (stdio != Stdio::inherit)
      posix_spawn_file_actions_addopen(&actions, target, "/dev/null", O_WRONLY, 0);
  }
};

}  // namespace

std::optional<platform::Error> PosixChildProcess::launch() {
  int writeEnd = -1;
  if (description_.standardError == Stdio::pipe) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return errorFor(description_.executable, errno);
    errorPipe_ = ends[0];
    writeEnd = ends[1];
  }
  SpawnSetup setup;
  setup.redirect(description_.standardOutput, 1, -1);
  setup.redirect(description_.standardError, 2, writeEnd);
  // Its own session and default signals: the child must survive this process ending, and
  // must not inherit signals this process blocks or ignores.
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&setup.attributes, &none);
  posix_spawnattr_setsigdefault(&setup.attributes, &all);
  posix_spawnattr_setflags(&setup.attributes,
                           POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::string program = description_.executable.string();
  std::vector<char*> argv{program.data()};
  for (auto& argument : description_.arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const int result =
      posix_spawn(&pid_, program.c_str(), &setup.actions, &setup.attributes, argv.data(), environ);
  // Only the child writes into the pipe: end of file comes when it closes its end.
  if (writeEnd >= 0) close(writeEnd);
  if (result == 0) return std::nullopt;
  pid_ = -1;
  return errorFor(description_.executable, result);
}

std::string PosixChildProcess::readStandardErrorToEnd() {
  std::string bytes;
  if (errorPipe_ < 0) return bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t count = read(errorPipe_, buffer, sizeof buffer);
    if (count > 0)
      bytes.append(buffer, static_cast<std::size_t>(count));
    else if (count == 0 || errno != EINTR)
      break;
  }
  close(errorPipe_);
  errorPipe_ = -1;
  return bytes;
}

// A child ended by a signal reports the signal's number, as a non-zero status.
int PosixChildProcess::waitUntilExit() {
  if (status_ || pid_ < 0) return status_.value_or(-1);
  int raw = 0;
  while (waitpid(pid_, &raw, 0) < 0 && errno == EINTR) {
  }
  status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : WIFSIGNALED(raw) ? WTERMSIG(raw) : raw;
  return *status_;
}

namespace {

class PosixProcesses : public platform::Processes {
 public:
  std::unique_ptr<platform::ChildProcess> makeTask(
      const platform::TaskDescription& description) override {
    return std::make_unique<PosixChildProcess>(description);
  }
};

}  // namespace

std::shared_ptr<platform::Processes> makeProcesses() { return std::make_shared<PosixProcesses>(); }

}  // namespace posix
