#include <fstream>
#include <sstream>

#include "InfoPlist.h"
#include "posix/Posix.h"

namespace posix {
namespace {

namespace fs = std::filesystem;

// …/X.app/Contents/MacOS/X belongs to X.app. Any other executable is in no bundle: its path
// is empty, so that nothing treats the executable's folder as ours to move or replace, while
// resources and information are still looked up in that folder.
class PosixBundle : public platform::Bundle {
 public:
  explicit PosixBundle(const fs::path& executable) {
    const fs::path macOS = executable.parent_path();
    const fs::path contents = macOS.parent_path();
    inBundle_ = macOS.filename() == "MacOS" && contents.filename() == "Contents";
    root_ = inBundle_ ? contents.parent_path() : macOS;
    std::ifstream in(root_ / "Contents/Info.plist", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    info_ = parseInfoPlist(text.str());
  }

  std::string bundlePath() const override { return inBundle_ ? root_.string() : std::string(); }
  std::optional<std::string> bundleIdentifier() const override {
    auto found = info_.find("CFBundleIdentifier");
    if (found == info_.end()) return std::nullopt;
    return found->get<std::string>();
  }
  std::string resourcePath() const override {
    return (inBundle_ ? root_ / "Contents/Resources" : root_).string();
  }
  nlohmann::json infoDictionary() const override { return info_; }

 private:
  fs::path root_;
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
