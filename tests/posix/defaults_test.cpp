/*
 * Checks the JSON-backed user defaults against real files: values survive into a new object,
 * foreign entries are kept, and writes replace the file as a whole. The fixture supplies a path
 * inside a scratch folder, and a test usually saves through one object and reads through a second,
 * so that the answer comes from disk and not from memory. Unreadable files are planted from a
 * table of cases, and must end up beside the original path under the suffix .damaged, or stay
 * unchanged if that move fails.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "common/CaseName.h"
#include "posix/Posix.h"
#include "support/Server.h"

namespace {

namespace fs = std::filesystem;

class Defaults : public ::testing::Test {
 protected:
  posix_test::Scratch scratch;
  // Initialised from scratch, so it must stay declared after it. The folders config/tastova do not
  // exist yet; tests that save without creating them rely on the save to do so.
  fs::path file = scratch.path() / "config/tastova/defaults.json";
};

TEST_F(Defaults, SurviveARestart) {
  posix::makeUserDefaults(file)->setString("skipVersion", "2.0");
  auto restarted = posix::makeUserDefaults(file);
  EXPECT_EQ(restarted->stringForKey("skipVersion"), "2.0");
  EXPECT_EQ(restarted->stringForKey("other"), std::nullopt);
  // Counts the directory's entries; a temporary file left behind by the save would make it 2.
  const auto entries = std::distance(fs::directory_iterator(file.parent_path()), {});
  EXPECT_EQ(entries, 1) << "nothing but the file is left";
}

TEST_F(Defaults, LiveUnderTheConfigFolder) {
  // With this value the default location is the same path as the fixture's file, which is why the
  // read below can name the file explicitly.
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
  // The key exists but holds the number 7, so it reads as absent instead of being converted; the
  // save below then replaces it with a string.
  EXPECT_EQ(defaults->stringForKey("skipVersion"), std::nullopt);
  defaults->setString("skipVersion", "2.0");
  const auto saved = nlohmann::json::parse(std::ifstream(file));
  EXPECT_EQ(saved["frame"], nlohmann::json({1, 2, 3, 4}));
  EXPECT_EQ(saved["skipVersion"], "2.0");
}

// Nesting that a hand-edited or foreign file may well hold is kept through a save.
TEST_F(Defaults, KeepNestingWithinTheBound) {
  fs::create_directories(file.parent_path());
  // Gives 32 arrays inside one another, 33 levels with the enclosing object. The absence of a
  // .damaged file shows that this was read as an ordinary file.
  std::ofstream(file) << R"({"deep": )" << std::string(32, '[') << std::string(32, ']') << "}";
  posix::makeUserDefaults(file)->setString("skipVersion", "2.0");
  EXPECT_EQ(posix::makeUserDefaults(file)->stringForKey("skipVersion"), "2.0");
  EXPECT_FALSE(fs::exists(file.string() + ".damaged"));
}

// What lies at the path when it is no defaults file of ours.
struct Damage {
  std::string name;
  // Puts the damage at the given path; the folder around it must already exist.
  std::function<void(const fs::path&)> plant;
};

void plantText(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// Reads the bytes unchanged; a file that cannot be opened gives an empty string. It must not be
// called on a FIFO, where opening for reading waits for a writer.
std::string textOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

class DamagedDefaults : public Defaults, public testing::WithParamInterface<Damage> {};

// A damaged file is kept aside untouched, reported, and the defaults start empty; saving
// then writes a fresh file and leaves the damaged one alone.
TEST_P(DamagedDefaults, AreKeptAsideAndStartEmpty) {
  fs::create_directories(file.parent_path());
  GetParam().plant(file);
  const fs::path aside = file.string() + ".damaged";
  // The type is taken without opening the item or following a link, and only regular files are
  // read for comparison: a directory has no text and a FIFO would block.
  const auto plantedType = fs::symlink_status(file).type();
  const std::string planted = plantedType == fs::file_type::regular ? textOf(file) : "";

  // Capture starts before the defaults are made, because the report is expected while the file is
  // being loaded, not at the first save.
  testing::internal::CaptureStderr();
  auto defaults = posix::makeUserDefaults(file);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find(aside.string()), std::string::npos) << said;
  EXPECT_EQ(defaults->stringForKey("skipVersion"), std::nullopt);
  ASSERT_EQ(fs::symlink_status(aside).type(), plantedType);
  EXPECT_EQ(plantedType == fs::file_type::regular ? textOf(aside) : "", planted);

  defaults->setString("skipVersion", "2.0");
  // Matters most for the directory and the FIFO: after the save a regular file has to stand where
  // they were.
  EXPECT_TRUE(fs::is_regular_file(file));
  EXPECT_EQ(posix::makeUserDefaults(file)->stringForKey("skipVersion"), "2.0");
  EXPECT_EQ(fs::symlink_status(aside).type(), plantedType);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedDefaults,
    testing::Values(Damage{"Truncated", [](auto& f) { plantText(f, R"({"skipVersion": "1.)"); }},
                    Damage{"NotJson", [](auto& f) { plantText(f, "skipVersion = 1.0\n"); }},
                    Damage{"NotAnObject",
                           [](auto& f) { plantText(f, R"(["skipVersion", "1.0"])"); }},
                    Damage{"NestedTooDeep",
                           [](auto& f) {
                             // The text is well-formed JSON, so only its depth of 100000 arrays
                             // makes it damaged, against the 32 that are kept in the test above.
                             plantText(f, R"({"skipVersion": "1.0", "deep": )" +
                                              std::string(100000, '[') + std::string(100000, ']') +
                                              "}");
                           }},
                    Damage{"TooLarge",
                           [](auto& f) {
                             // 2 << 20 is 2097152 bytes of text in otherwise valid JSON, so size
                             // alone is the reason for refusal.
                             plantText(f, R"({"skipVersion": "1.0", "notes": ")" +
                                              std::string(2 << 20, 'a') + "\"}");
                           }},
                    Damage{"ADirectory",
                           [](auto& f) {
                             fs::create_directory(f);
                             // Makes the directory non-empty, so moving it aside cannot rest on an
                             // empty folder being removed and made anew.
                             plantText(f / "inside", "kept");
                           }},
                    Damage{"AFifo", [](auto& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }}),
    test_common::CaseName());

// Saving over a damaged file that could not be moved aside would destroy it.
TEST_F(Defaults, NeverSaveOverADamagedFileThatStayedInPlace) {
  // A non-empty folder occupies the name the damaged file would be moved to; a file cannot be
  // renamed onto a directory, so the move fails.
  fs::create_directories(file.string() + ".damaged/occupied");
  plantText(file, R"({"skipVersion": "1.)");
  testing::internal::CaptureStderr();
  auto defaults = posix::makeUserDefaults(file);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("not saved over"), std::string::npos);
  defaults->setString("skipVersion", "2.0");
  EXPECT_EQ(defaults->stringForKey("skipVersion"), "2.0") << "kept for this run";
  EXPECT_EQ(textOf(file), R"({"skipVersion": "1.)");
}

// A link at the path, dangling or not, stays a link; the file it names is read and written.
TEST_F(Defaults, SaveThroughASymbolicLink) {
  const fs::path real = scratch.path() / "dotfiles/tastova.json";
  fs::create_directories(file.parent_path());
  fs::create_directories(real.parent_path());
  // The target is relative to the link's own folder: config/tastova/../../dotfiles leads to
  // dotfiles in the scratch folder. In the first round the link dangles, in the second the file
  // exists.
  fs::create_symlink("../../dotfiles/tastova.json", file);
  for (const char* version : {"1.0", "2.0"}) {
    posix::makeUserDefaults(file)->setString("skipVersion", version);
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(posix::makeUserDefaults(real)->stringForKey("skipVersion"), version);
  }
}

// Whoever reads while a write goes on sees the old file or the new one, never a torn one.
TEST_F(Defaults, AReaderNeverSeesAHalfWrittenFile) {
  auto defaults = posix::makeUserDefaults(file);
  // A complete file must exist before the reader starts, since a missing or empty one is not valid
  // JSON and would count as torn.
  defaults->setString("notes", std::string(100000, 'a'));
  std::atomic<bool> writing = true;
  std::thread writer([&] {
    // The length grows by one byte per round, from 100000 to 100199, so the file is large enough
    // for a partial write to be caught and differs each time.
    for (int i = 0; i < 200; ++i) defaults->setString("notes", std::string(100000 + i, 'b'));
    writing = false;
  });
  int reads = 0, torn = 0;
  while (writing) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    ++reads;
    // accept only tests the syntax and does not throw, so a truncated text is counted and the loop
    // goes on.
    if (!nlohmann::json::accept(text.str())) ++torn;
  }
  writer.join();
  // Without at least one read during the writes, zero torn reads would prove nothing.
  EXPECT_GT(reads, 0);
  EXPECT_EQ(torn, 0);
}

}  // namespace
