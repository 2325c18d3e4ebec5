#include <fcntl.h>
#include <unistd.h>

#include <mutex>

#include "DefaultsFile.h"
#include "FileBasics.h"
#include "posix/Posix.h"

namespace posix {
namespace {

namespace fs = std::filesystem;

// Written to a temporary file beside the real one, synced, then renamed over it: a crash
// leaves either the old or the new file, never a torn one.
bool replaceAtomically(const fs::path& file, const std::string& bytes) {
  std::error_code code;
  fs::create_directories(file.parent_path(), code);
  std::string temporary = file.string() + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return false;
  const bool written = writeAll(fd, bytes) && fsync(fd) == 0;
  if (close(fd) != 0 || !written || rename(temporary.c_str(), file.c_str()) != 0) {
    unlink(temporary.c_str());
    return false;
  }
  // The rename itself is durable only once the folder is synced.
  if (const int folder = open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY); folder >= 0) {
    fsync(folder);
    close(folder);
  }
  return true;
}

// All entries in one JSON object; entries this process does not know are kept as they are.
// A damaged file is moved aside before anything is saved over it.
class FileUserDefaults : public platform::UserDefaults {
 public:
  explicit FileUserDefaults(const fs::path& file) : file_(followLinks(file)) {
    auto loaded = loadDefaults(file_);
    values_ = std::move(loaded.values);
    if (loaded.damage) writable_ = keepDamagedAside(file_, *loaded.damage);
  }

  std::optional<std::string> stringForKey(const std::string& key) override {
    std::lock_guard lock(mutex_);
    auto found = values_.find(key);
    if (found == values_.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
  }

  // A write that fails keeps the value for this run; the file keeps the last good state.
  void setString(const std::string& key, const std::string& value) override {
    std::lock_guard lock(mutex_);
    values_[key] = value;
    if (!writable_) return;
    replaceAtomically(file_,
                      values_.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
  }

 private:
  fs::path file_;
  bool writable_ = true;
  std::mutex mutex_;
  nlohmann::json values_;
};

}  // namespace

std::shared_ptr<platform::UserDefaults> makeUserDefaults(
    std::optional<std::filesystem::path> file) {
  return std::make_shared<FileUserDefaults>(
      file.value_or(xdgFolder("XDG_CONFIG_HOME", ".config") / "tastova/defaults.json"));
}

}  // namespace posix
