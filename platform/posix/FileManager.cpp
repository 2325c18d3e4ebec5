/*
 * Implements the platform's file manager on std::filesystem and POSIX calls, handing file errors
 * back as values. Copying, moving and removing first look at the path's own entry, then act, and
 * fileError turns a failing code into the German message shown. Moves across file systems and the
 * trash are left to FileMoves, bounded reads to readBounded. The only state is the temporary
 * directory shared with whoever called the factory.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "BoundedRead.h"
#include "FileBasics.h"
#include "FileMoves.h"
#include "posix/ErrorText.h"
#include "posix/Posix.h"

namespace posix {
namespace {

namespace fs = std::filesystem;

const std::error_code kExists = std::make_error_code(std::errc::file_exists);
const std::error_code kMissing = std::make_error_code(std::errc::no_such_file_or_directory);

bool isPresent(const fs::path& path) {
  std::error_code code;
  // symlink_status looks at the link itself, so a dangling link counts as present here, while
  // fileExists follows it and says false.
  return fs::exists(fs::symlink_status(path, code));
}

// std::filesystem with every failure turned into an error; nothing overwrites what exists.
class PosixFileManager : public platform::FileManager {
 public:
  explicit PosixFileManager(std::shared_ptr<TemporaryDirectory> temporary)
      : temporary_(std::move(temporary)) {}

  bool fileExists(const Path& path) override {
    std::error_code code;
    return fs::exists(path, code);
  }
  bool isWritableFile(const Path& path) override { return access(path.c_str(), W_OK) == 0; }
  std::optional<platform::Error> trashItem(const Path& path) override { return moveToTrash(path); }

  std::optional<platform::Error> copyItem(const Path& from, const Path& to) override {
    if (isPresent(to)) return fileError(to, "schreiben", kExists);
    std::error_code code;
    // Links are recreated as links, not followed, so one pointing back to a parent folder cannot
    // make the recursion endless.
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, code);
    if (code) return fileError(from, "kopieren", code);
    return std::nullopt;
  }

  std::optional<platform::Error> moveItem(const Path& from, const Path& to) override {
    if (isPresent(to)) return fileError(to, "schreiben", kExists);
    return moveAcross(from, to);
  }

  std::optional<platform::Error> removeItem(const Path& path) override {
    // remove_all reports no error for a missing path: without this check, removing nothing would
    // pass as success.
    if (!isPresent(path)) return fileError(path, "entfernen", kMissing);
    std::error_code code;
    fs::remove_all(path, code);
    if (code) return fileError(path, "entfernen", code);
    return std::nullopt;
  }

  // The folder itself is made for this user alone; missing parents get the usual mode.
  std::optional<platform::Error> createDirectory(const Path& path,
                                                 bool withIntermediates) override {
    std::error_code code;
    if (withIntermediates) {
      // A folder already there is a success only with intermediates, and keeps its mode; without
      // them mkdir fails with EEXIST.
      if (fs::is_directory(path, code)) return std::nullopt;
      fs::create_directories(path.parent_path(), code);
      if (code) return fileError(path, "anlegen", code);
    }
    if (mkdir(path.c_str(), 0700) != 0)
      return fileError(path, "anlegen", std::error_code(errno, std::generic_category()));
    return std::nullopt;
  }

  Path temporaryDirectory() override { return temporary_->path(); }
  Path applicationSupportDirectory() override {
    return xdgFolder("XDG_CONFIG_HOME", ".config") / "tastova";
  }

  std::optional<platform::FileContents> contentsAtPath(const Path& path,
                                                       std::size_t maxBytes) override {
    auto read = readBounded(path, maxBytes);
    if (!read) return std::nullopt;
    // A read that failed still returns its contents, with the reason filled in; nullopt comes only
    // when readBounded gives nothing.
    if (read->error != 0) read->contents.reason = errnoText(read->error);
    return std::move(read->contents);
  }

 private:
  std::shared_ptr<TemporaryDirectory> temporary_;
};

}  // namespace

std::shared_ptr<platform::FileManager> makeFileManager(
    std::shared_ptr<TemporaryDirectory> temporary) {
  return std::make_shared<PosixFileManager>(std::move(temporary));
}

}  // namespace posix
