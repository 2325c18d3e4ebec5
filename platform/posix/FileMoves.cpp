/*
 * Moves files, within a file system or across two, and puts them into the trash. Trashing makes
 * the folders, claims a free name by writing the info file, and only then moves the item, so the
 * claim holds the name meanwhile. If the move fails, the info file is taken back.
 */
#include "FileMoves.h"

#include "FileBasics.h"
#include "posix/ErrorText.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <string_view>

namespace posix {
namespace {

namespace fs = std::filesystem;

// The info file's Path is escaped like a URL path: bytes outside the unreserved set as %XX.
std::string escaped(const std::string& path) {
  constexpr std::string_view kKept = "/-._~";
  std::string text;
  // The unsigned type matters: isalnum must not get a negative value, and %02X then yields exactly
  // two digits. So "a b" becomes "a%20b", and a two-byte UTF-8 letter becomes two escapes.
  for (unsigned char c : path) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%%%02X", c);
    text += std::isalnum(c) || kKept.find(static_cast<char>(c)) != kKept.npos
                ? std::string(1, static_cast<char>(c))
                : std::string(hex);
  }
  return text;
}

std::string localTimeNow() {
  const std::time_t seconds = std::time(nullptr);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  return text;
}

// Claims the first free name ("name", "name.2", …) by creating its info file exclusively.
std::optional<std::string> claimName(const fs::path& trash, const fs::path& original) {
  const std::string name = original.filename().string();
  for (int n = 1; n < 10000; ++n) {
    const std::string candidate = n == 1 ? name : name + "." + std::to_string(n);
    std::error_code code;
    // A file in the trash without an info file still occupies its name; a rename onto it would
    // replace it.
    if (fs::exists(fs::symlink_status(trash / "files" / candidate, code))) continue;
    const fs::path info = trash / "info" / (candidate + ".trashinfo");
    // The "x" makes fopen fail when the file exists, so two processes can't claim the same name.
    // With "a.txt" taken, the next one becomes "a.txt.2".
    std::FILE* file = std::fopen(info.c_str(), "wx");
    if (!file) {
      if (errno == EEXIST) continue;
      return std::nullopt;
    }
    std::fprintf(file, "[Trash Info]\nPath=%s\nDeletionDate=%s\n",
                 escaped(original.string()).c_str(), localTimeNow().c_str());
    // Closing flushes the buffer, so a full disk may first show up here; the half-written info
    // file is then removed.
    if (std::fclose(file) == 0) return candidate;
    fs::remove(info, code);
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

// Only the number of the code is passed on, not its category, so callers give errno values.
platform::Error fileError(const fs::path& path, const char* what, const std::error_code& code) {
  return itemError(path.filename().string(), what, code.value());
}

// A rename replaces an existing file at the target, so callers make sure beforehand that the
// target is free.
std::optional<platform::Error> moveAcross(const fs::path& from, const fs::path& to) {
  std::error_code code;
  fs::rename(from, to, code);
  if (code == std::errc::cross_device_link) {
    code.clear();
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, code);
    // The source is removed only once the whole copy has succeeded.
    if (!code) fs::remove_all(from, code);
  }
  if (code) return fileError(from, "verschieben", code);
  return std::nullopt;
}

std::optional<platform::Error> moveToTrash(const fs::path& path) {
  constexpr const char* kWhat = "in den Papierkorb legen";
  std::error_code code;
  // The info file needs an absolute path to restore to. Normalizing works on the text alone, so a
  // symlink is trashed itself and not its target.
  const fs::path original = fs::absolute(path, code).lexically_normal();
  if (!fs::exists(fs::symlink_status(original, code)))
    return fileError(path, kWhat, std::make_error_code(std::errc::no_such_file_or_directory));
  const fs::path trash = xdgFolder("XDG_DATA_HOME", ".local/share") / "Trash";
  fs::create_directories(trash / "files", code);
  if (!code) fs::create_directories(trash / "info", code);
  if (!code) fs::permissions(trash, fs::perms::owner_all, code);
  if (code) return fileError(path, kWhat, code);
  const auto name = claimName(trash, original);
  if (!name) return fileError(path, kWhat, std::error_code(errno, std::generic_category()));
  if (auto failure = moveAcross(original, trash / "files" / *name)) {
    fs::remove(trash / "info" / (*name + ".trashinfo"), code);
    return failure;
  }
  return std::nullopt;
}

}  // namespace posix
