#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/Types.h"

namespace platform {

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
  // The bytes of the file at `path`; nothing when it is missing or cannot be read.
  virtual std::optional<std::string> contentsAtPath(const Path& path) = 0;

  static FileManager& defaultManager();
};

}  // namespace platform
