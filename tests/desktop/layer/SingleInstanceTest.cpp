// One instance per display: the socket's name and folder, and the claim on a real socket, with
// the first instance answering on the default main context.
#include <fcntl.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "posix/Posix.h"
#include "posix/SingleInstance.h"

namespace {

namespace fs = std::filesystem;
using Result = posix::InstanceClaim::Result;

// Turns the default main context until `done` holds; false after a generous deadline.
bool runUntil(const std::function<bool()>& done) {
  const gint64 deadline = g_get_monotonic_time() + 20 * G_USEC_PER_SEC;
  while (!done()) {
    if (g_get_monotonic_time() > deadline) return false;
    g_main_context_iteration(nullptr, FALSE);
    g_usleep(1000);
  }
  return true;
}

sockaddr_un addressOf(const fs::path& socket) {
  sockaddr_un where{};
  where.sun_family = AF_UNIX;
  std::strncpy(where.sun_path, socket.c_str(), sizeof where.sun_path - 1);
  return where;
}

// A client socket connected to `socket`, without the claim's protocol.
int connectTo(const fs::path& socket) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
  const sockaddr_un where = addressOf(socket);
  if (connect(fd, reinterpret_cast<const sockaddr*>(&where), sizeof where) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// A socket bound at `socket`, listening when `listens`, else closed at once: a stale file.
int bindAt(const fs::path& socket, bool listens) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  const sockaddr_un where = addressOf(socket);
  if (bind(fd, reinterpret_cast<const sockaddr*>(&where), sizeof where) != 0) return -1;
  if (listens) {
    listen(fd, 4);
    return fd;
  }
  close(fd);
  return -1;
}

TEST(InstanceSocketName, IsAStableHashOfTheDisplay) {
  // FNV-1a's published values: the name must not change between builds or runs.
  EXPECT_EQ(posix::instanceSocketName(""), "tastova-cbf29ce484222325.sock");
  EXPECT_EQ(posix::instanceSocketName("a"), "tastova-af63dc4c8601ec8c.sock");
  const std::vector<std::string> displays = {":0",        ":1",        "localhost:10",
                                             "wayland-0", "wayland-1", "/run/user/1000/wayland-0"};
  std::vector<std::string> names;
  for (const auto& display : displays) {
    names.push_back(posix::instanceSocketName(display));
    EXPECT_TRUE(std::regex_match(names.back(), std::regex("tastova-[0-9a-f]{16}\\.sock")));
    EXPECT_EQ(posix::instanceSocketName(display), names.back());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(std::unique(names.begin(), names.end()), names.end()) << "two displays share a socket";
  // A screen of an X display is that display.
  EXPECT_EQ(posix::instanceSocketName(":0.0"), posix::instanceSocketName(":0"));
  EXPECT_EQ(posix::instanceSocketName("localhost:10.1"), posix::instanceSocketName("localhost:10"));
}

class InstanceFolder : public testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::path(g_dir_make_tmp("folder-XXXXXX", nullptr));
    if (const char* set = std::getenv("XDG_RUNTIME_DIR")) saved_ = set;
  }
  void TearDown() override {
    if (saved_)
      setenv("XDG_RUNTIME_DIR", saved_->c_str(), 1);
    else
      unsetenv("XDG_RUNTIME_DIR");
    fs::remove_all(root_);
  }
  // A folder `name` of this kind: "private" (0700), "open" (0755) or "link" (to a private one).
  fs::path make(const std::string& kind, const std::string& name) {
    const fs::path path = root_ / name;
    if (kind == "link") {
      fs::create_symlink(make("private", name + "-target"), path);
      return path;
    }
    fs::create_directories(path);
    chmod(path.c_str(), kind == "open" ? 0755 : 0700);
    return path;
  }
  fs::path root_;
  std::optional<std::string> saved_;
};

TEST_F(InstanceFolder, TakesTheRuntimeFolderOnlyWhenPrivate) {
  struct Case {
    const char* runtime;  // a kind for make(), "unset" or "relative"
    const char* fallback;
    const char* expected;  // "runtime", "fallback" or "none"
  };
  const Case cases[] = {
      {"private", "private", "runtime"}, {"private", "link", "runtime"},
      {"open", "private", "fallback"},   {"link", "private", "fallback"},
      {"unset", "private", "fallback"},  {"relative", "private", "fallback"},
      {"open", "open", "none"},          {"unset", "link", "none"},
  };
  for (const Case& each : cases) {
    const std::string runtime = each.runtime;
    const std::string where = runtime + "/" + each.fallback;
    fs::remove_all(root_);
    fs::create_directories(root_);
    if (runtime == "unset")
      unsetenv("XDG_RUNTIME_DIR");
    else if (runtime == "relative")
      setenv("XDG_RUNTIME_DIR", "runtime", 1);
    else
      setenv("XDG_RUNTIME_DIR", make(runtime, "runtime").c_str(), 1);
    const auto folder = posix::instanceFolder(make(each.fallback, "fallback"));
    if (std::string(each.expected) == "none") {
      EXPECT_FALSE(folder) << where;
      continue;
    }
    ASSERT_TRUE(folder) << where;
    EXPECT_EQ(*folder, root_ / each.expected) << where;
  }
}

// A launch that cannot join says why to whoever started it; the system log is not for that.
TEST_F(InstanceFolder, ALaunchThatCannotJoinSaysSoOnStandardErrorOnly) {
  struct Case {
    // A kind for make(), or "missing": no temporary folder can be made, neither in $TMPDIR nor
    // in the user's own place (under a file).
    const char* temporary;
    std::string folderName;
    const char* said;
  };
  const Case cases[] = {
      {"missing", "missing", "Tastova: no private folder for the instance socket"},
      {"private", std::string(100, 'l'), "Tastova: launches are not joined: socket path too long"},
  };
  unsetenv("XDG_RUNTIME_DIR");
  std::ofstream(root_ / "file") << "not a folder";
  for (const Case& each : cases) {
    int mirror[2];
    ASSERT_EQ(pipe2(mirror, O_NONBLOCK | O_CLOEXEC), 0);
    const std::string temporary = each.temporary;
    const fs::path base =
        temporary == "missing" ? root_ / each.folderName : make(temporary, each.folderName);
    setenv("TMPDIR", base.c_str(), 1);
    setenv("XDG_CACHE_HOME", (root_ / "file/cache").c_str(), 1);
    platform::Services services;
    services.systemLog = posix::makeSystemLog(mirror[1]);
    platform::install(services);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(posix::becomeSingleInstance(":99", posix::makeFileManager()->temporaryDirectory()))
        << each.said;
    const std::string said = testing::internal::GetCapturedStderr();
    platform::install({});
    unsetenv("TMPDIR");
    unsetenv("XDG_CACHE_HOME");
    EXPECT_NE(said.find(each.said), std::string::npos) << said;
    char byte = 0;
    EXPECT_EQ(read(mirror[0], &byte, 1), -1) << "the system log got: " << each.said;
    close(mirror[0]);
    close(mirror[1]);
  }
}

// A private folder with a bundle's socket path in it.
class InstanceClaim : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(g_dir_make_tmp("claim-XXXXXX", nullptr));
    socket_ = folder_ / posix::instanceSocketName(":0");
  }
  void TearDown() override { fs::remove_all(folder_); }

  // The first instance, counting its reopens.
  std::unique_ptr<posix::InstanceListener> first() {
    auto claim = posix::claimInstance(socket_, 5000);
    EXPECT_EQ(claim.result, Result::first) << claim.error;
    if (claim.listener) claim.listener->watch([this] { ++reopens_; });
    return std::move(claim.listener);
  }

  // A later launch's claim, made on another thread while this one turns the main context.
  Result secondLaunch(std::string_view request = posix::kReopenRequest) {
    auto later = std::async(std::launch::async, [this, request] {
      return posix::claimInstance(socket_, 5000, request).result;
    });
    EXPECT_TRUE(runUntil(
        [&] { return later.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    return later.get();
  }

  fs::path folder_;
  fs::path socket_;
  int reopens_ = 0;
};

TEST_F(InstanceClaim, SecondLaunchHandsOverAndTheFileGoesWithTheFirst) {
  auto listener = first();
  struct stat info {};
  ASSERT_EQ(lstat(socket_.c_str(), &info), 0);
  EXPECT_TRUE(S_ISSOCK(info.st_mode));
  for (int launch = 1; launch <= 2; ++launch) {
    EXPECT_EQ(secondLaunch(), Result::handedOver);
    EXPECT_EQ(reopens_, launch);
  }
  listener.reset();
  EXPECT_FALSE(fs::exists(fs::symlink_status(socket_)));
  // With the first one gone, the next launch is first itself.
  EXPECT_TRUE(first());
}

// A launch with "--toggle" asks for the toggle; an instance that has none reopens instead.
TEST_F(InstanceClaim, AToggleRequestTogglesAndWithoutAToggleReopens) {
  auto claim = posix::claimInstance(socket_, 5000);
  ASSERT_TRUE(claim.listener) << claim.error;
  int toggles = 0;
  claim.listener->watch([this] { ++reopens_; }, [&toggles] { ++toggles; });
  EXPECT_EQ(secondLaunch(posix::kToggleRequest), Result::handedOver);
  EXPECT_EQ(toggles, 1);
  EXPECT_EQ(secondLaunch(), Result::handedOver);
  EXPECT_EQ(std::pair(toggles, reopens_), std::pair(1, 1));
  claim.listener->watch([this] { ++reopens_; });
  EXPECT_EQ(secondLaunch(posix::kToggleRequest), Result::handedOver);
  EXPECT_EQ(std::pair(toggles, reopens_), std::pair(1, 2));
}

// A launch with switches hands its whole command line over, whatever it holds and however long.
TEST_F(InstanceClaim, ALaunchWithSwitchesHandsItsArgumentsOver) {
  auto claim = posix::claimInstance(socket_, 5000);
  ASSERT_TRUE(claim.listener) << claim.error;
  std::vector<std::vector<std::string>> received;
  claim.listener->watch({[this] { ++reopens_; },
                         {},
                         [&received](const auto& arguments) { received.push_back(arguments); }});
  const std::vector<std::vector<std::string>> commandLines = {
      {"/usr/bin/tastova", "--type", "ə „x“"},
      {"tastova", "--wrap", "", "--type", "a\tb\nc\rd"},
      {"tastova", "--type", std::string(300000, 'x')},  // more than a socket's buffer
  };
  for (const auto& arguments : commandLines) {
    auto later = std::async(std::launch::async, [this, &arguments] {
      return posix::claimInstance(socket_, 5000, posix::switchesRequest(arguments));
    });
    ASSERT_TRUE(runUntil(
        [&] { return later.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    const posix::InstanceClaim handed = later.get();
    EXPECT_EQ(handed.result, Result::handedOver);
    EXPECT_EQ(handed.running, getpid()) << "the running instance is not named";
    ASSERT_FALSE(received.empty());
    // Not printed: one of them is long.
    EXPECT_TRUE(received.back() == arguments) << arguments[1];
  }
  EXPECT_EQ(received.size(), commandLines.size());
  EXPECT_EQ(reopens_, 0);
}

// An instance that starts a copy of itself gives its place up first, or the copy would only
// hand over to it.
TEST_F(InstanceClaim, AResignedInstanceLeavesThePlaceToTheNext) {
  auto listener = first();
  listener->resign();
  EXPECT_FALSE(fs::exists(fs::symlink_status(socket_)));
  auto next = first();
  ASSERT_TRUE(next);
  EXPECT_EQ(secondLaunch(), Result::handedOver);
  EXPECT_EQ(reopens_, 1);
  listener.reset();
  EXPECT_TRUE(fs::exists(fs::symlink_status(socket_))) << "the resigned one took the next one's";
}

TEST_F(InstanceClaim, AStaleFileIsReplaced) {
  const std::function<void()> stales[] = {
      [this] { bindAt(socket_, false); },
      [this] { std::ofstream(socket_) << "left over"; },
  };
  for (const auto& makeStale : stales) {
    makeStale();
    ASSERT_TRUE(fs::exists(fs::symlink_status(socket_)));
    auto listener = first();
    ASSERT_TRUE(listener);
    EXPECT_EQ(secondLaunch(), Result::handedOver);
  }
  EXPECT_EQ(reopens_, 2);
}

TEST_F(InstanceClaim, SimultaneousLaunchesOverAStaleFileMakeOneInstance) {
  bindAt(socket_, false);
  std::mutex mutex;
  std::vector<posix::InstanceClaim> claims;
  std::vector<std::thread> launches;
  for (int i = 0; i < 4; ++i)
    launches.emplace_back([&] {
      auto claim = posix::claimInstance(socket_, 10000);
      std::lock_guard lock(mutex);
      claims.push_back(std::move(claim));
    });
  // The winner starts answering as soon as it is known.
  bool watching = false;
  ASSERT_TRUE(runUntil([&] {
    std::lock_guard lock(mutex);
    for (auto& claim : claims)
      if (claim.listener && !watching) {
        claim.listener->watch([this] { ++reopens_; });
        watching = true;
      }
    return claims.size() == 4;
  }));
  for (auto& launch : launches) launch.join();
  int firsts = 0;
  for (const auto& claim : claims) {
    firsts += claim.result == Result::first;
    EXPECT_TRUE(claim.result == Result::first || claim.result == Result::handedOver);
  }
  EXPECT_EQ(firsts, 1);
  EXPECT_EQ(reopens_, 3);
}

// Clients that do not say "reopen" are hung up on, unanswered; meanwhile launches still work.
TEST_F(InstanceClaim, OtherClientsAreHungUpOnWithoutBlocking) {
  auto listener = first();
  const std::string sayings[] = {"",
                                 "quit\n",
                                 "reopen",
                                 "reopen\nmore",
                                 "REOPEN\n",
                                 "switches \n",
                                 "switches x\n",
                                 "switches 12345678",
                                 "switches 1048577\n" + std::string(8, 'a')};
  for (const std::string& saying : sayings) {
    const int client = connectTo(socket_);
    ASSERT_GE(client, 0);
    if (!saying.empty()) send(client, saying.data(), saying.size(), MSG_NOSIGNAL);
    EXPECT_EQ(secondLaunch(), Result::handedOver) << "behind '" << saying << "'";
    std::string answer;
    ASSERT_TRUE(runUntil([&] {
      char bytes[16];
      const ssize_t count = recv(client, bytes, sizeof bytes, 0);
      if (count > 0) answer.append(bytes, static_cast<size_t>(count));
      return count == 0 || (count < 0 && errno != EAGAIN);
    })) << "'"
        << saying << "' was never hung up on";
    close(client);
    EXPECT_EQ(answer, saying == "reopen\nmore" ? "ok\n" : "") << saying;
  }
  // Only the launches, and the one that said "reopen\n" first, reopened.
  EXPECT_EQ(reopens_, static_cast<int>(std::size(sayings)) + 1);
}

TEST_F(InstanceClaim, ASocketThatNeverAnswersIsNotTakenOver) {
  const int holder = bindAt(socket_, true);
  ASSERT_GE(holder, 0);
  EXPECT_EQ(posix::claimInstance(socket_, 200).result, Result::unanswered);
  EXPECT_TRUE(fs::exists(fs::symlink_status(socket_)));
  close(holder);
}

TEST_F(InstanceClaim, AnotherUsersReopenIsIgnored) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  auto listener = first();
  chmod(folder_.c_str(), 0711);
  chmod(socket_.c_str(), 0777);
  const pid_t child = fork();
  if (child == 0) {
    // Exits 0 when hung up on without an answer.
    if (setuid(65534) != 0) _exit(2);
    const int client = connectTo(socket_);
    if (client < 0) _exit(3);
    send(client, "reopen\n", 7, MSG_NOSIGNAL);
    pollfd waiting{client, POLLIN, 0};
    char byte;
    // Closed with our request unread, the connection may end in a reset rather than EOF.
    const bool answered = poll(&waiting, 1, 20000) != 1 || recv(client, &byte, 1, 0) > 0;
    _exit(answered ? 1 : 0);
  }
  int status = -1;
  ASSERT_TRUE(runUntil([&] { return waitpid(child, &status, WNOHANG) == child; }));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(reopens_, 0);
}

// Leftovers of ours at the socket path are no instance: the launch takes the path itself.
TEST_F(InstanceClaim, OurLeftoversOfAnyKindAreReplaced) {
  const std::function<void()> leftovers[] = {
      [this] { fs::create_symlink(folder_ / "gone", socket_); },
      [this] {
        std::ofstream(folder_ / "file") << "x";
        fs::create_symlink(folder_ / "file", socket_);
      },
      [this] { fs::create_directory(socket_); },
  };
  for (const auto& leave : leftovers) {
    leave();
    auto listener = first();
    ASSERT_TRUE(listener);
    struct stat info {};
    ASSERT_EQ(lstat(socket_.c_str(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(secondLaunch(), Result::handedOver);
  }
  EXPECT_EQ(reopens_, 3);
}

// Files at `folder` other than the socket's lock, by name.
std::vector<std::string> entriesOf(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() != ".lock") names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// What we may not replace stays; the launch listens in a fresh private folder beside it.
TEST_F(InstanceClaim, APathWeCannotOwnLeavesItAndStartsElsewhere) {
  struct Case {
    const char* name;
    bool asRoot;                  // needs root to act as another user
    std::function<pid_t()> hold;  // makes the holder; a process of its own, if any
  };
  const Case cases[] = {
      {"a folder with contents", false,
       [this] {
         fs::create_directories(socket_ / "inside");
         return -1;
       }},
      {"another user's file", true,
       [this] {
         std::ofstream(socket_) << "theirs";
         return chown(socket_.c_str(), 65534, 65534) == 0 ? -1 : -2;
       }},
      {"another user's listener", true,
       [this] {
         int ready[2];
         if (pipe(ready) != 0) return -2;
         const pid_t child = fork();
         if (child == 0) {
           // Bound by us, listening as someone else: the listener's credentials count.
           const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
           const sockaddr_un where = addressOf(socket_);
           if (bind(fd, reinterpret_cast<const sockaddr*>(&where), sizeof where) != 0 ||
               setuid(65534) != 0 || listen(fd, 4) != 0)
             _exit(1);
           const char byte = 1;
           if (write(ready[1], &byte, 1) != 1) _exit(1);
           for (;;) pause();
         }
         close(ready[1]);
         char byte = 0;
         const bool listening = read(ready[0], &byte, 1) == 1;
         close(ready[0]);
         return listening ? child : -2;
       }},
  };
  for (const Case& each : cases) {
    if (each.asRoot && geteuid() != 0) continue;
    fs::remove_all(socket_);
    const pid_t holder = each.hold();
    ASSERT_NE(holder, -2) << each.name;
    const std::unique_ptr<const pid_t, void (*)(const pid_t*)> reaped(
        &holder, [](const pid_t* pid) {
          if (*pid > 0 && kill(*pid, SIGKILL) == 0) waitpid(*pid, nullptr, 0);
        });
    auto listener = first();
    ASSERT_TRUE(listener) << each.name;
    std::vector<std::string> entries = entriesOf(folder_);
    ASSERT_EQ(entries.size(), 2u) << each.name;
    std::erase(entries, socket_.filename());
    ASSERT_EQ(entries.size(), 1u) << each.name << ": the path was taken";
    const fs::path fresh = folder_ / entries[0];
    struct stat info {};
    ASSERT_EQ(lstat((fresh / socket_.filename()).c_str(), &info), 0) << each.name;
    EXPECT_TRUE(S_ISSOCK(info.st_mode)) << each.name;
    ASSERT_EQ(lstat(fresh.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u) << each.name;
    listener.reset();
    EXPECT_EQ(entriesOf(folder_), std::vector<std::string>{socket_.filename()}) << each.name;
  }
}

// Lowers this process's descriptor limit so that `room` more can be opened; restores it.
class DescriptorLimit {
 public:
  explicit DescriptorLimit(int room) {
    getrlimit(RLIMIT_NOFILE, &saved_);
    std::vector<int> open;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd"))
      open.push_back(std::stoi(entry.path().filename()));
    // New descriptors take the lowest free numbers below the limit.
    int limit = 0;
    for (int free = 0; free < room; ++limit)
      free += std::find(open.begin(), open.end(), limit) == open.end();
    rlimit lowered = saved_;
    lowered.rlim_cur = static_cast<rlim_t>(limit);
    setrlimit(RLIMIT_NOFILE, &lowered);
  }
  ~DescriptorLimit() { setrlimit(RLIMIT_NOFILE, &saved_); }
  DescriptorLimit(const DescriptorLimit&) = delete;
  DescriptorLimit& operator=(const DescriptorLimit&) = delete;

 private:
  rlimit saved_{};
};

// Another process of this user keeps connecting and holding on; a launch meanwhile hands over.
TEST_F(InstanceClaim, AFloodOfClientsKeepsNeitherDescriptorsNorTheLaunchOut) {
  auto listener = first();
  int halfway[2];
  ASSERT_EQ(pipe(halfway), 0);
  const pid_t flood = fork();
  if (flood == 0) {
    std::vector<int> held;
    for (int i = 0; i < 400; ++i) {
      const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      const sockaddr_un where = addressOf(socket_);
      if (connect(fd, reinterpret_cast<const sockaddr*>(&where), sizeof where) != 0) _exit(1);
      held.push_back(fd);
      if (i == 100 && write(halfway[1], "h", 1) != 1) _exit(1);
    }
    for (;;) pause();
  }
  close(halfway[1]);
  {
    const DescriptorLimit limit(48);
    char byte = 0;
    ASSERT_TRUE(runUntil([&] {
      pollfd waiting{halfway[0], POLLIN, 0};
      return poll(&waiting, 1, 0) == 1 && read(halfway[0], &byte, 1) == 1;
    }));
    EXPECT_EQ(secondLaunch(), Result::handedOver);
  }
  close(halfway[0]);
  kill(flood, SIGKILL);
  waitpid(flood, nullptr, 0);
  EXPECT_EQ(reopens_, 1);
}

// With no descriptor left the listener rests instead of spinning on its socket, and answers
// the launch that waited once there are descriptors again.
TEST_F(InstanceClaim, RunningOutOfDescriptorsRestsAndRecovers) {
  auto listener = first();
  const int client = connectTo(socket_);
  ASSERT_GE(client, 0);
  ASSERT_EQ(send(client, "reopen\n", 7, MSG_NOSIGNAL), 7);
  std::vector<int> filler;
  {
    const DescriptorLimit limit(8);
    for (int fd; (fd = open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) filler.push_back(fd);
    ASSERT_EQ(errno, EMFILE);
    EXPECT_TRUE(runUntil([] { return !g_main_context_pending(nullptr); }))
        << "the main loop never rests";
    EXPECT_EQ(reopens_, 0);
    for (const int fd : filler) close(fd);
  }
  std::string answer;
  EXPECT_TRUE(runUntil([&] {
    char bytes[8];
    const ssize_t count = recv(client, bytes, sizeof bytes, 0);
    if (count > 0) answer.append(bytes, static_cast<size_t>(count));
    return count == 0;
  }));
  close(client);
  EXPECT_EQ(answer, "ok\n");
  EXPECT_EQ(reopens_, 1);
}

}  // namespace
