#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "posix/Posix.h"
#include "support/Server.h"

namespace {

// Gone for good: no zombie left that a wait could still collect. WNOWAIT leaves one in place.
bool reaped(pid_t pid) {
  siginfo_t info{};
  return waitid(P_PID, pid, &info, WEXITED | WNOHANG | WNOWAIT) < 0 && errno == ECHILD;
}

bool eventually(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

struct LetGoCase {
  const char* name;
  const char* script;  // runs after the child wrote its process id
  bool endsByItself;   // else it runs until the test ends it
};

const LetGoCase kLetGo[] = {
    {"EndedBeforeLetGo", "exit 3", true},
    {"RunningWhenLetGo", "exec sleep 1000", false},
};

// A child launched and never waited for (the settings program, say) is reaped once it ends,
// not kept as a zombie for as long as this process runs.
TEST(Processes, ChildrenLetGoUnwaitedAreReaped) {
  auto processes = posix::makeProcesses();
  for (const auto& c : kLetGo) {
    posix_test::Scratch scratch;
    const auto pidFile = scratch.path() / "pid";
    auto task = processes->makeTask(
        {.executable = "/bin/sh",
         .arguments = {"-c",
                       "echo $$ > \"$0.part\" && mv \"$0.part\" \"$0\"; " + std::string(c.script),
                       pidFile.string()}});
    ASSERT_FALSE(task->launch()) << c.name;
    ASSERT_TRUE(eventually([&] { return std::filesystem::exists(pidFile); })) << c.name;
    pid_t pid = 0;
    std::ifstream(pidFile) >> pid;
    ASSERT_GT(pid, 0) << c.name;
    if (c.endsByItself) {
      siginfo_t info{};
      ASSERT_EQ(waitid(P_PID, pid, &info, WEXITED | WNOWAIT), 0) << c.name;
    }
    task.reset();
    if (!c.endsByItself) kill(pid, SIGTERM);
    EXPECT_TRUE(eventually([&] { return reaped(pid); })) << c.name;
  }
}

}  // namespace
