
#include <mutex>

#include "DefaultsFile.h"
#include "FileBasics.h"
#include "posix/AtomicFile.h"
#include "posix/Posix.h"

namespace posix {
namespace {

namespace fs = std::filesystem;

// Settings are this user's alone.
void save(const fs::path& file, const std::string& bytes) {
  std::error_code code;
  fs::create_directories(file.parent_path(), code);
  replaceFileAtomically(file, bytes, 0600);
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
    save(file_, values_.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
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
