/*
 * Runs real tools through AppDelegate::run and checks both the returned status and the text the
 * system log mirrors into a scratch file. The fixture installs the process launcher and the log
 * into the platform before each test, so run finds them there. The table's rows share one mirror
 * descriptor, which is emptied before each run. The text is read back through a separate open of
 * the same path.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "AppDelegate.h"
#include "posix/Posix.h"
#include "support/Server.h"

namespace {

// Real child processes; the log's mirror goes to a file the test reads back.
class Runner : public ::testing::Test {
 protected:
  Runner() {
    platform::Services services;
    services.processes = posix::makeProcesses();
    services.systemLog = posix::makeSystemLog(mirror_);
    platform::install(services);
  }
  // The log writes to mirror_, so the services are taken out before the descriptor is closed;
  // scratch_ then removes the file.
  ~Runner() override {
    platform::install({});
    close(mirror_);
  }

  std::string logged() const {
    std::ifstream in(mirrorPath_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  posix_test::Scratch scratch_;
  std::filesystem::path mirrorPath_ = scratch_.path() / "log";
  // Declared last because it opens a path built from the two members above; all three are ready
  // before the constructor body hands mirror_ to the log.
  int mirror_ = open(mirrorPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
};

struct RunCase {
  const char* name;
  std::string path;
  std::vector<std::string> arguments;
  // exit status, the signal's number after a kill, or -1 when the tool did not start
  int status;
  std::string line;  // empty: nothing logged
};

// 2 MiB, the 2097152 bytes the LotsOfText script writes. Defined above kRuns, whose initialiser
// copies it.
const std::string kBig(2 * 1024 * 1024, 'y');

const RunCase kRuns[] = {
    {"Missing",
     "/nonexistent/tool",
     {"a", "b"},
     -1,
     "Tastova: /nonexistent/tool startet nicht: „tool“ ließ sich nicht starten: Datei oder "
     "Ordner nicht gefunden.\n"},
    {"NotExecutable",
     "/etc/passwd",
     {},
     -1,
     "Tastova: /etc/passwd startet nicht: „passwd“ ließ sich nicht starten: Keine "
     "Berechtigung.\n"},
    {"FailsWithText",
     "/bin/sh",
     {"-c", "printf x >&2; exit 1"},
     1,
     "Tastova: /bin/sh -c printf x >&2; exit 1 → 1 x\n"},
    {"FailsSilently", "/bin/sh", {"-c", "exit 2"}, 2, "Tastova: /bin/sh -c exit 2 → 2 \n"},
    {"SucceedsWithText", "/bin/sh", {"-c", "echo warning >&2"}, 0, ""},
    {"OutputIsNeverRead",
     "/bin/sh",
     {"-c", "echo out; echo err >&2; exit 4"},
     4,
     "Tastova: /bin/sh -c echo out; echo err >&2; exit 4 → 4 err\n\n"},
    {"NotUTF8",
     "/bin/sh",
     {"-c", "printf '\\377' >&2; exit 5"},
     5,
     "Tastova: /bin/sh -c printf '\\377' >&2; exit 5 → 5 \n"},
    // More than any pipe holds: the runner must drain it before it waits.
    {"LotsOfText",
     "/bin/sh",
     {"-c", "head -c 2097152 /dev/zero | tr '\\0' y >&2; exit 3"},
     3,
     "Tastova: /bin/sh -c head -c 2097152 /dev/zero | tr '\\0' y >&2; exit 3 → 3 " + kBig + "\n"},
    {"NoArguments", "/bin/false", {}, 1, "Tastova: /bin/false  → 1 \n"},
    {"KilledBySignal", "/bin/sh", {"-c", "kill -9 $$"}, 9, "Tastova: /bin/sh -c kill -9 $$ → 9 \n"},
};

TEST_F(Runner, ReportsStatusAndLogsFailures) {
  for (const auto& c : kRuns) {
    ASSERT_EQ(ftruncate(mirror_, 0), 0);
    // ftruncate leaves the write offset where it was; without the seek the next line would follow
    // a gap of zero bytes.
    lseek(mirror_, 0, SEEK_SET);
    EXPECT_EQ(AppDelegate::run(c.path, c.arguments), c.status) << c.name;
    const std::string line = logged();
    EXPECT_EQ(line.size(), c.line.size()) << c.name;
    // Long text is compared without printing it, so a mismatch does not dump 2 MiB into the test
    // output.
    if (line.size() < 1000)
      EXPECT_EQ(line, c.line) << c.name;
    else
      EXPECT_TRUE(line == c.line) << c.name;
  }
}

// No shell in between: each element arrives as one argument, exactly as given.
TEST_F(Runner, ArgumentsReachTheToolUnchanged) {
  const std::vector<std::string> arguments{"a b", "\"quoted\"", "'single'",  "",          "$HOME",
                                           "*",   "tab\there",  "new\nline", "ümlaut „x“"};
  const std::filesystem::path out = scratch_.path() / "args";
  // sh takes the first word after the script as $0, here the output path, and the rest as "$@". A
  // zero byte ends each argument because none can contain one, while a line break can be part of
  // one.
  std::vector<std::string> call{"-c", "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$0\"",
                                out.string()};
  call.insert(call.end(), arguments.begin(), arguments.end());
  ASSERT_EQ(AppDelegate::run("/bin/sh", call), 0);
  std::ifstream in(out, std::ios::binary);
  std::vector<std::string> received;
  for (std::string one; std::getline(in, one, '\0');) received.push_back(one);
  EXPECT_EQ(received, arguments);
  EXPECT_EQ(logged(), "");
}

}  // namespace
