#include <algorithm>

#include "AppDelegate.h"

// Worked out afresh on every read: the switch, else the bundle's version, else "0".
std::string AppDelegate::currentVersion() const {
  const std::vector<std::string> arguments = platform::ProcessInfo::processInfo().arguments();
  auto flag = std::find(arguments.begin(), arguments.end(), "--als-version");
  if (flag != arguments.end() && std::next(flag) != arguments.end()) return *std::next(flag);
  const nlohmann::json info = platform::Bundle::main().infoDictionary();
  if (info.is_object()) {
    auto version = info.find("CFBundleShortVersionString");
    if (version != info.end() && version->is_string()) return version->get<std::string>();
  }
  return "0";
}
