// Telling bundles apart by their Info.plist, for running processes too.
#include "posix/BundleIdentity.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace posix {

// Goes by folder names alone and never touches the disk: /opt/X.app/Contents/MacOS/X gives
// /opt/X.app, while /usr/bin/X gives nothing.
std::optional<std::string> bundleOfExecutable(const std::string& executable) {
  const std::filesystem::path path(executable);
  const auto macos = path.parent_path(), contents = macos.parent_path();
  if (macos.filename() != "MacOS" || contents.filename() != "Contents") return std::nullopt;
  return contents.parent_path().string();
}

// Enough of the property-list format for the plain string entries of Info.plist.
std::optional<std::string> bundleInfo(const std::string& bundle, const std::string& key) {
  std::ifstream file(std::filesystem::path(bundle) / "Contents" / "Info.plist");
  // A missing or unreadable plist reads as empty text, so the key is not found and the result is
  // nullopt.
  const std::string plist(std::istreambuf_iterator<char>(file), {});
  const auto keyAt = plist.find("<key>" + key + "</key>");
  if (keyAt == std::string::npos) return std::nullopt;
  const auto open = plist.find("<string>", keyAt);
  // Searching from `keyAt + 1` steps past the key itself. If the value is not a string, as with
  // <true/>, the next <string> belongs to a later key and must not be returned; after the last
  // key, npos is larger than any position and the test passes.
  const auto nextKey = plist.find("<key>", keyAt + 1);
  if (open == std::string::npos || open > nextKey) return std::nullopt;
  // 8 is the length of "<string>".
  const auto start = open + 8, close = plist.find("</string>", start);
  if (close == std::string::npos) return std::nullopt;
  return plist.substr(start, close - start);
}

std::string bundleExecutable(const std::string& bundle) {
  const std::filesystem::path path(bundle);
  // Without the entry the folder's stem serves: /opt/X.app leads to /opt/X.app/Contents/MacOS/X.
  const auto name = bundleInfo(bundle, "CFBundleExecutable").value_or(path.stem().string());
  return (path / "Contents" / "MacOS" / name).string();
}

std::optional<std::string> executableOf(platform::Pid pid) {
  std::error_code error;
  auto path = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", error);
  // Reading the link fails when the process has ended or may not be inspected.
  if (error) return std::nullopt;
  return path.string();
}

}  // namespace posix
