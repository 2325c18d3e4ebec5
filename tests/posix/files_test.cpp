/*
 * Checks the posix file manager and the choice of its private temporary folder on the real file
 * system. The folder tests plant obstacles under the expected name and then look at the path,
 * owner and mode of what was chosen instead. The Files tests work inside a scratch folder, with
 * the trash redirected there through XDG_DATA_HOME. Operations return an optional error, where
 * nullopt means success, so most tests check that result and then the state left on disk.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "common/CaseName.h"
#include "posix/Posix.h"
#include "posix/TemporaryDirectory.h"
#include "support/Server.h"

namespace {

namespace fs = std::filesystem;

// Uses lstat, so a symlink is reported as itself and cannot pass for the folder it points to. When
// the path is missing the result stays zeroed, which fails the checks for type and mode.
struct stat statOf(const fs::path& path) {
  struct stat info {};
  lstat(path.c_str(), &info);
  return info;
}

// A file that cannot be opened gives an empty string, not an error.
std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class PrivateFolder : public ::testing::Test {
 protected:
  posix_test::Scratch base;
  // These two use base and have to be declared after it, since members are initialised in order of
  // declaration. Neither folder exists yet when a test starts.
  fs::path expected = base.path() / ("tastova-" + std::to_string(geteuid()));
  fs::path own = base.path() / "home/.cache/tastova/tmp";

  void expectPrivate(const fs::path& folder) {
    const struct stat info = statOf(folder);
    EXPECT_TRUE(S_ISDIR(info.st_mode)) << folder;
    EXPECT_EQ(info.st_uid, geteuid());
    // The mask leaves the permission bits alone; they have to be exactly 0700, so a narrower mode
    // fails too.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
  }
};

TEST_F(PrivateFolder, IsMadeForThisUserAlone) {
  const fs::path folder = posix::privateDirectory(base.path(), own);
  EXPECT_EQ(folder, expected);
  expectPrivate(folder);
  // The second call meets the folder made by the first and has to accept it.
  EXPECT_EQ(posix::privateDirectory(base.path(), own), expected);
}

TEST_F(PrivateFolder, OwnFolderWithAWideModeIsNarrowed) {
  ASSERT_EQ(mkdir(expected.c_str(), 0777), 0);
  // The umask cuts the mode given to mkdir, for example 0777 to 0755 with a umask of 022; chmod is
  // not affected by it.
  ASSERT_EQ(chmod(expected.c_str(), 0777), 0);
  EXPECT_EQ(posix::privateDirectory(base.path(), own), expected);
  expectPrivate(expected);
}

struct PlantCase {
  const char* name;
  bool symlink;  // else a folder of another user
  // Whether a symlink also sits at the user's own place, so that both usual choices are blocked.
  bool ownPlaceTaken;
};

class Planted : public PrivateFolder, public ::testing::WithParamInterface<PlantCase> {};

// A name taken by someone else is given up for the user's own place, the same at every launch;
// a fresh private folder beside the name only when that is taken too.
TEST_P(Planted, IsNotUsed) {
  // Belongs to the current user, so a check that followed the link would find a suitable folder.
  // It has to be empty at the end, which shows that nothing was created through the link.
  const fs::path target = base.path() / "elsewhere";
  fs::create_directory(target);
  if (GetParam().symlink) {
    fs::create_directory_symlink(target, expected);
  } else {
    // The mode is already right, so the owner is the only ground for refusing this folder.
    ASSERT_EQ(mkdir(expected.c_str(), 0700), 0);
    if (chown(expected.c_str(), 65534, 65534) != 0) GTEST_SKIP() << "needs root to give away";
  }
  if (GetParam().ownPlaceTaken) {
    // Only the parents are real folders; the last component is the symlink.
    fs::create_directories(own.parent_path());
    fs::create_directory_symlink(target, own);
  }
  const fs::path folder = posix::privateDirectory(base.path(), own);
  EXPECT_NE(folder, expected);
  if (GetParam().ownPlaceTaken) {
    // The folder is freshly made beside the expected name, so its exact path cannot be predicted
    // and only the parent is compared. The user's own place is stable, which the second call below
    // checks.
    EXPECT_EQ(folder.parent_path(), base.path());
  } else {
    EXPECT_EQ(folder, own);
    EXPECT_EQ(posix::privateDirectory(base.path(), own), own);
  }
  expectPrivate(folder);
  EXPECT_TRUE(fs::is_empty(target));
}

INSTANTIATE_TEST_SUITE_P(Names, Planted,
                         ::testing::Values(PlantCase{"Symlink", true, false},
                                           PlantCase{"OtherUsersFolder", false, false},
                                           PlantCase{"OwnPlaceTakenToo", true, true}),
                         test_common::CaseName{});

// $TMPDIR may be shared, as /tmp is: a folder of ours inside it, never the folder itself, and
// the user's own place when the name there is taken; the one every holder of the same owner sees.
TEST(TemporaryDirectory, IsAPrivateFolderInTMPDIR) {
  const char* set = std::getenv("TMPDIR");
  // Copied, because the pointer from getenv may become invalid once setenv or unsetenv changes the
  // variable.
  const std::string before = set ? set : "";
  posix_test::Scratch shared, cache;
  // World-writable with the sticky bit, the mode /tmp usually has.
  ASSERT_EQ(chmod(shared.path().c_str(), 01777), 0);
  const fs::path planted = shared.path() / ("tastova-" + std::to_string(geteuid()));
  fs::create_directory(shared.path() / "elsewhere");
  // With the name in $TMPDIR taken by a link, the choice has to fall on tastova/tmp under
  // XDG_CACHE_HOME.
  fs::create_directory_symlink(shared.path() / "elsewhere", planted);
  ASSERT_EQ(setenv("TMPDIR", shared.path().c_str(), 1), 0);
  ASSERT_EQ(setenv("XDG_CACHE_HOME", cache.path().c_str(), 1), 0);
  auto temporary = std::make_shared<posix::TemporaryDirectory>();
  const auto files = posix::makeFileManager(temporary);
  const fs::path chosen = files->temporaryDirectory();
  EXPECT_EQ(chosen, cache.path() / "tastova/tmp");
  EXPECT_EQ(statOf(chosen).st_mode & 0777, 0700u);
  EXPECT_EQ(files->temporaryDirectory(), chosen);
  // A second file manager sharing the same TemporaryDirectory has to arrive at the same folder.
  EXPECT_EQ(posix::makeFileManager(temporary)->temporaryDirectory(), chosen);
  unsetenv("XDG_CACHE_HOME");
  unsetenv("TMPDIR");
  // The same file manager is asked again after the variables are gone and now answers with a
  // folder in /tmp, so the earlier choice does not outlive a change of the environment.
  const fs::path own = files->temporaryDirectory();
  EXPECT_EQ(own.parent_path(), "/tmp");
  EXPECT_EQ(statOf(own).st_mode & 0777, 0700u);
  if (set) setenv("TMPDIR", before.c_str(), 1);
}

class Files : public ::testing::Test {
 protected:
  Files() {
    // The file manager is already built at this point, as a member initialiser, so the variable
    // has to be read when an item is trashed.
    setenv("XDG_DATA_HOME", (scratch.path() / "data").c_str(), 1);
    fs::create_directory(folder);
  }
  ~Files() override { unsetenv("XDG_DATA_HOME"); }
  void write(const fs::path& file, const std::string& bytes) { std::ofstream(file) << bytes; }

  posix_test::Scratch scratch;
  fs::path folder = scratch.path() / "f";
  std::shared_ptr<platform::FileManager> files = posix::makeFileManager();
};

TEST_F(Files, TrashKeepsWhereEachItemCameFrom) {
  const fs::path item = folder / "Tastova 1.app";
  const fs::path trash = scratch.path() / "data/Trash";
  // The same path is trashed twice. The second item must not replace the first, so it is stored
  // with ".2" added, and its info file takes the same name.
  for (const char* content : {"first", "second"}) {
    fs::create_directory(item);
    write(item / "marker", content);
    ASSERT_EQ(files->trashItem(item), std::nullopt);
    EXPECT_FALSE(fs::exists(item));
  }
  EXPECT_EQ(contents(trash / "files/Tastova 1.app/marker"), "first");
  EXPECT_EQ(contents(trash / "files/Tastova 1.app.2/marker"), "second");
  const std::string info = contents(trash / "info/Tastova 1.app.2.trashinfo");
  // The info records the original path, without ".2" and percent-encoded: the space in "Tastova
  // 1.app" becomes %20.
  EXPECT_TRUE(info.starts_with("[Trash Info]\nPath=" + folder.string() +
                               "/Tastova%201.app\n"
                               "DeletionDate="))
      << info;
  EXPECT_EQ(statOf(trash).st_mode & 0777, 0700u);
  // The second pass has moved the item away, so trashing it again has to fail.
  EXPECT_TRUE(files->trashItem(item).has_value());
}

TEST_F(Files, NothingIsOverwritten) {
  write(folder / "a", "a");
  write(folder / "b", "b");
  EXPECT_TRUE(files->copyItem(folder / "a", folder / "b").has_value());
  EXPECT_TRUE(files->moveItem(folder / "a", folder / "b").has_value());
  EXPECT_EQ(contents(folder / "b"), "b");
  EXPECT_TRUE(files->removeItem(folder / "missing").has_value());
  // The flag allows missing parents to be made and an existing folder to be accepted: x/y fails
  // without it, succeeds twice with it, and fails again without it because it now exists.
  EXPECT_TRUE(files->createDirectory(folder / "x/y", false).has_value());
  EXPECT_EQ(files->createDirectory(folder / "x/y", true), std::nullopt);
  EXPECT_EQ(files->createDirectory(folder / "x/y", true), std::nullopt);
  EXPECT_TRUE(files->createDirectory(folder / "x/y", false).has_value());
}

// Made for this user alone, whatever the umask lets through.
TEST_F(Files, NewFoldersArePrivate) {
  // With a umask of 0 nothing is cut from the requested mode, so 0700 can only come from the file
  // manager. The umask belongs to the whole process and is put back before the checks.
  const mode_t before = umask(0);
  EXPECT_EQ(files->createDirectory(folder / "fresh", false), std::nullopt);
  EXPECT_EQ(files->createDirectory(folder / "a/b", true), std::nullopt);
  umask(before);
  EXPECT_EQ(statOf(folder / "fresh").st_mode & 0777, 0700u);
  EXPECT_EQ(statOf(folder / "a/b").st_mode & 0777, 0700u);
}

// What the user reads: the item's name, the failed action and the reason, in German.
TEST_F(Files, FailuresSayWhatAndWhyInGerman) {
  write(folder / "a", "a");
  write(folder / "b", "b");
  // The operations run in order while this table is built, before any text is compared. A copy
  // onto an existing file names the destination, and a missing source names the source.
  const struct {
    std::optional<platform::Error> error;
    std::string text;
  } cases[] = {
      {files->copyItem(folder / "a", folder / "b"),
       "„b“ ließ sich nicht schreiben: Datei oder Ordner existiert bereits."},
      {files->copyItem(folder / "missing", folder / "c"),
       "„missing“ ließ sich nicht kopieren: Datei oder Ordner nicht gefunden."},
      {files->moveItem(folder / "missing", folder / "c"),
       "„missing“ ließ sich nicht verschieben: Datei oder Ordner nicht gefunden."},
      {files->removeItem(folder / "missing"),
       "„missing“ ließ sich nicht entfernen: Datei oder Ordner nicht gefunden."},
      {files->createDirectory(folder / "a/y", true), "„y“ ließ sich nicht anlegen: Kein Ordner."},
      {files->trashItem(folder / "missing"),
       "„missing“ ließ sich nicht in den Papierkorb legen: Datei oder Ordner nicht gefunden."},
  };
  for (const auto& [error, text] : cases) {
    // Stops before the empty optional would be dereferenced.
    ASSERT_TRUE(error) << text;
    EXPECT_EQ(error->localizedDescription, text);
  }
}

TEST_F(Files, FoldersCopyMoveAndGoWhole) {
  fs::create_directories(folder / "App.app/Contents");
  write(folder / "App.app/Contents/Info.plist", "p");
  // The relative link has to be copied as a link with the same target, not replaced by the file it
  // points to.
  fs::create_symlink("Info.plist", folder / "App.app/Contents/link");
  ASSERT_EQ(files->copyItem(folder / "App.app", folder / "Copy.app"), std::nullopt);
  EXPECT_EQ(fs::read_symlink(folder / "Copy.app/Contents/link"), "Info.plist");
  ASSERT_EQ(files->moveItem(folder / "Copy.app", folder / "Moved.app"), std::nullopt);
  EXPECT_EQ(contents(folder / "Moved.app/Contents/Info.plist"), "p");
  EXPECT_FALSE(fs::exists(folder / "Copy.app"));
  ASSERT_EQ(files->removeItem(folder / "Moved.app"), std::nullopt);
  EXPECT_FALSE(fs::exists(folder / "Moved.app"));
  EXPECT_TRUE(files->fileExists(folder / "App.app"));
  EXPECT_TRUE(files->isWritableFile(folder));
}

// A download lands in the temporary folder, which may lie on another file system.
TEST_F(Files, MovesAcrossFileSystems) {
  // A plain rename cannot cross file systems, so the test means something only when the two
  // devices differ.
  if (statOf("/dev/shm").st_dev == statOf(folder).st_dev) GTEST_SKIP() << "one file system";
  // The process id keeps runs at the same time from using the same file.
  const fs::path source = "/dev/shm/tastova-move-" + std::to_string(getpid());
  write(source, "bytes");
  ASSERT_EQ(files->moveItem(source, folder / "moved"), std::nullopt);
  EXPECT_FALSE(fs::exists(source));
  EXPECT_EQ(contents(folder / "moved"), "bytes");
}

}  // namespace
