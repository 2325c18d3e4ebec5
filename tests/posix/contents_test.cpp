#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>

#include "common/CaseName.h"
#include "posix/Posix.h"
#include "support/Server.h"

namespace {

namespace fs = std::filesystem;
using Refusal = platform::FileContents::Refusal;

constexpr std::size_t kMaxBytes = 1 << 16;

// What a read found, as the child that did it tells it.
struct Found {
  bool present = false;
  int refusal = 0;
  std::size_t size = 0;
  std::string reason;
};

// The address space a read may grow by before the kernel refuses it more memory.
constexpr rlim_t kGrowth = rlim_t{256} << 20;

void boundMemory() {
#if !defined(__SANITIZE_ADDRESS__)
  std::ifstream statm("/proc/self/statm");
  rlim_t pages = 0;
  statm >> pages;
  const rlim_t limit = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + kGrowth;
  const rlimit bound{limit, limit};
  setrlimit(RLIMIT_AS, &bound);
#endif
}

std::string toldBy(const fs::path& file) {
  const auto read = posix::makeFileManager()->contentsAtPath(file, kMaxBytes);
  std::ostringstream told;
  if (read)
    told << 1 << ' ' << static_cast<int>(read->refusal) << ' ' << read->bytes.size() << ' '
         << read->reason;
  return told.str();
}

// The read runs in a child with an alarm and bounded memory: a read that blocks or takes
// without bound fails this test rather than hanging it or taking the machine's memory.
Found readInChild(const fs::path& file) {
  int channel[2];
  if (pipe(channel) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    alarm(20);
    boundMemory();
    // Nothing but its answer leaves the child: no exception into the test runner.
    try {
      const std::string text = toldBy(file);
      _exit(write(channel[1], text.data(), text.size()) == static_cast<ssize_t>(text.size()) ? 0
                                                                                             : 1);
    } catch (...) {
      _exit(2);
    }
  }
  close(channel[1]);
  std::string told;
  char buffer[256];
  for (ssize_t count; (count = read(channel[0], buffer, sizeof buffer)) > 0;)
    told.append(buffer, static_cast<std::size_t>(count));
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the read did not come back: "
      << (WIFSIGNALED(status) ? strsignal(WTERMSIG(status)) : "it threw");
  Found found;
  std::istringstream parse(told);
  if (parse >> found.present >> found.refusal >> found.size) {
    parse >> std::ws;
    std::getline(parse, found.reason);
  }
  return found;
}

struct Planted {
  std::string name;
  std::function<void(const fs::path&)> plant;
  bool present;
  Refusal refusal;
  std::size_t size;
  std::string reason;
};

void PrintTo(const Planted& planted, std::ostream* out) { *out << planted.name; }

void plantSized(const fs::path& file, std::size_t size) {
  std::ofstream(file, std::ios::binary) << std::string(size, 'x');
}

class Contents : public testing::TestWithParam<Planted> {
 protected:
  posix_test::Scratch scratch;
  fs::path file = scratch.path() / "entries.json";
};

// Whatever lies at the path, the read comes back at once with at most its bound in memory,
// and says why it read nothing.
TEST_P(Contents, AreReadWithoutBlockingAndWithinTheBound) {
  GetParam().plant(file);
  const Found found = readInChild(file);
  EXPECT_EQ(found.present, GetParam().present);
  EXPECT_EQ(found.refusal, static_cast<int>(GetParam().refusal));
  EXPECT_EQ(found.size, GetParam().size);
  EXPECT_EQ(found.reason, GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Files, Contents,
    testing::Values(Planted{"Missing", [](auto&) {}, false, Refusal::none, 0, ""},
                    Planted{"DanglingLink", [](auto& f) { fs::create_symlink("nowhere", f); },
                            false, Refusal::none, 0, ""},
                    Planted{"JustFits", [](auto& f) { plantSized(f, kMaxBytes); }, true,
                            Refusal::none, kMaxBytes, ""},
                    Planted{"OneByteTooMany", [](auto& f) { plantSized(f, kMaxBytes + 1); }, true,
                            Refusal::tooLarge, 0, ""},
                    Planted{"AFifo", [](auto& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }, true,
                            Refusal::notRegularFile, 0, ""},
                    Planted{"ALinkToDevZero", [](auto& f) { fs::create_symlink("/dev/zero", f); },
                            true, Refusal::notRegularFile, 0, ""},
                    Planted{"AFolder", [](auto& f) { fs::create_directory(f); }, true,
                            Refusal::notRegularFile, 0, ""},
                    Planted{"ALinkLoop", [](auto& f) { fs::create_symlink(f.filename(), f); }, true,
                            Refusal::unreadable, 0, "Zu viele Ebenen symbolischer Links"}),
    test_common::CaseName());

}  // namespace
