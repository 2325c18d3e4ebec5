#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "posix/Posix.h"
#include "support/Server.h"

namespace {

namespace fs = std::filesystem;

class Defaults : public ::testing::Test {
 protected:
  posix_test::Scratch scratch;
  fs::path file = scratch.path() / "config/tastova/defaults.json";
};

TEST_F(Defaults, SurviveARestart) {
  posix::makeUserDefaults(file)->setString("skipVersion", "2.0");
  auto restarted = posix::makeUserDefaults(file);
  EXPECT_EQ(restarted->stringForKey("skipVersion"), "2.0");
  EXPECT_EQ(restarted->stringForKey("other"), std::nullopt);
  const auto entries = std::distance(fs::directory_iterator(file.parent_path()), {});
  EXPECT_EQ(entries, 1) << "nothing but the file is left";
}

TEST_F(Defaults, LiveUnderTheConfigFolder) {
  setenv("XDG_CONFIG_HOME", (scratch.path() / "config").c_str(), 1);
  posix::makeUserDefaults()->setString("k", "v");
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(posix::makeUserDefaults(file)->stringForKey("k"), "v");
}

// Entries of others (the palette frame, values that are not strings) stay as they were.
TEST_F(Defaults, KeepWhatTheyDoNotKnow) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << R"({"frame": [1, 2, 3, 4], "skipVersion": 7})";
  auto defaults = posix::makeUserDefaults(file);
  EXPECT_EQ(defaults->stringForKey("skipVersion"), std::nullopt);
  defaults->setString("skipVersion", "2.0");
  const auto saved = nlohmann::json::parse(std::ifstream(file));
  EXPECT_EQ(saved["frame"], nlohmann::json({1, 2, 3, 4}));
  EXPECT_EQ(saved["skipVersion"], "2.0");
}

TEST_F(Defaults, ABrokenFileReadsAsEmpty) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "{\"skipVersion\": \"1.";
  auto defaults = posix::makeUserDefaults(file);
  EXPECT_EQ(defaults->stringForKey("skipVersion"), std::nullopt);
  defaults->setString("skipVersion", "2.0");
  EXPECT_EQ(posix::makeUserDefaults(file)->stringForKey("skipVersion"), "2.0");
}

// Whoever reads while a write goes on sees the old file or the new one, never a torn one.
TEST_F(Defaults, AReaderNeverSeesAHalfWrittenFile) {
  auto defaults = posix::makeUserDefaults(file);
  defaults->setString("notes", std::string(100000, 'a'));
  std::atomic<bool> writing = true;
  std::thread writer([&] {
    for (int i = 0; i < 200; ++i) defaults->setString("notes", std::string(100000 + i, 'b'));
    writing = false;
  });
  int reads = 0, torn = 0;
  while (writing) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    ++reads;
    if (!nlohmann::json::accept(text.str())) ++torn;
  }
  writer.join();
  EXPECT_GT(reads, 0);
  EXPECT_EQ(torn, 0);
}

}  // namespace
