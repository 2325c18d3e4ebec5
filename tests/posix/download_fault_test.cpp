// A download whose file cannot be opened as a stream, after it was made: fdopen is replaced here,
// for this test binary only, by one that fails while asked to.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>

#include "posix/Posix.h"
#include "support/Server.h"

namespace {

std::atomic<bool> fdopenFails{false};

}  // namespace

extern "C" std::FILE* fdopen(int fd, const char* mode) noexcept {
  if (fdopenFails) {
    errno = ENOMEM;
    return nullptr;
  }
  using Real = std::FILE* (*)(int, const char*);
  static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "fdopen"));
  return real(fd, mode);
}

namespace {

using namespace std::chrono_literals;

TEST(DownloadFault, AFileThatOpensNoStreamIsReportedAndRemoved) {
  const posix_test::Scratch scratch;
  setenv("TMPDIR", scratch.path().c_str(), 1);
  const auto session = posix::makeURLSession();
  fdopenFails = true;
  std::promise<std::optional<platform::Error>> done;
  session->downloadTask("https://127.0.0.1:1/x", [&](auto location, auto response, auto error) {
    EXPECT_FALSE(location);
    EXPECT_FALSE(response);
    done.set_value(error);
  });
  auto error = done.get_future();
  ASSERT_EQ(error.wait_for(30s), std::future_status::ready);
  fdopenFails = false;
  unsetenv("TMPDIR");
  const auto failure = error.get();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->localizedDescription,
            "Der Download ließ sich nicht speichern: Nicht genügend Arbeitsspeicher.");
  // The private temporary folder may stay; no file of the download may.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch.path()))
    EXPECT_TRUE(entry.is_directory()) << entry.path();
}

}  // namespace
