#include <fstream>
#include <sstream>

#include "InfoPlist.h"
#include "posix/Posix.h"

namespace posix {
namespace {

namespace fs = std::filesystem;

// …/X.app/Contents/MacOS/X belongs to X.app; any other executable is its own folder's.
class PosixBundle : public platform::Bundle {
 public:
  explicit PosixBundle(const fs::path& executable) {
    const fs::path macOS = executable.parent_path();
    const fs::path contents = macOS.parent_path();
    inBundle_ = macOS.filename() == "MacOS" && contents.filename() == "Contents";
    path_ = inBundle_ ? contents.parent_path() : macOS;
    std::ifstream in(path_ / "Contents/Info.plist", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    info_ = parseInfoPlist(text.str());
  }

  std::string bundlePath() const override { return path_.string(); }
  std::optional<std::string> bundleIdentifier() const override {
    auto found = info_.find("CFBundleIdentifier");
    if (found == info_.end()) return std::nullopt;
    return found->get<std::string>();
  }
  std::string resourcePath() const override {
    return (inBundle_ ? path_ / "Contents/Resources" : path_).string();
  }
  nlohmann::json infoDictionary() const override { return info_; }

 private:
  fs::path path_;
  bool inBundle_ = false;
  nlohmann::json info_;
};

}  // namespace

std::shared_ptr<platform::Bundle> makeBundle(std::optional<std::filesystem::path> executable) {
  std::error_code code;
  const fs::path own = executable ? *executable : fs::read_symlink("/proc/self/exe", code);
  return std::make_shared<PosixBundle>(own);
}

}  // namespace posix
