#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/Types.h"

namespace platform {

// What a bounded read of a file brought: its bytes, or why they were not read.
struct FileContents {
  enum class Refusal { none, notRegularFile, tooLarge, unreadable };
  std::string bytes;
  Refusal refusal = Refusal::none;
  // For an unreadable file: why, in the words the user is shown.
  std::string reason;
};

// File operations; each failure comes back as an error, never as an exception.
class FileManager {
 public:
  using Path = std::filesystem::path;
  virtual ~FileManager() = default;
  virtual bool fileExists(const Path& path) = 0;
  // True when the current user may write into the folder at `path`.
  virtual bool isWritableFile(const Path& path) = 0;
  virtual std::optional<Error> trashItem(const Path& path) = 0;
  virtual std::optional<Error> copyItem(const Path& from, const Path& to) = 0;
  virtual std::optional<Error> moveItem(const Path& from, const Path& to) = 0;
  virtual std::optional<Error> removeItem(const Path& path) = 0;
  // A new folder for this user alone. Without intermediates its parent must exist and it must
  // not; with them, an existing folder is fine.
  virtual std::optional<Error> createDirectory(const Path& path, bool withIntermediates) = 0;
  // The per-user temporary folder, writable by this user alone.
  virtual Path temporaryDirectory() = 0;
  // The user's configuration folder of the application (it may not exist yet).
  virtual Path applicationSupportDirectory() = 0;
  // The bytes of the file at `path`; nothing when there is none. The read never blocks, and
  // what is no regular file, cannot be read or holds more than `maxBytes` is refused.
  virtual std::optional<FileContents> contentsAtPath(const Path& path, std::size_t maxBytes) = 0;

  static FileManager& defaultManager();
};

}  // namespace platform
