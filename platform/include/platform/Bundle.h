#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Types.h"

namespace platform {

// The application bundle this process runs from.
class Bundle {
 public:
  virtual ~Bundle() = default;
  // Empty when the executable lies in no bundle.
  virtual std::string bundlePath() const = 0;
  virtual std::optional<std::string> bundleIdentifier() const = 0;
  virtual std::string resourcePath() const = 0;
  // The bundle's Info.plist as a JSON object.
  virtual nlohmann::json infoDictionary() const = 0;

  static Bundle& main();
};

class ProcessInfo {
 public:
  virtual ~ProcessInfo() = default;
  // The command line, the program path first.
  virtual std::vector<std::string> arguments() const = 0;
  virtual Pid processIdentifier() const = 0;
  // The system's name as the feed's User-Agent gives it ("macOS", "Linux").
  virtual std::string operatingSystemName() const = 0;

  static ProcessInfo& processInfo();
};

// Small settings that survive restarts.
class UserDefaults {
 public:
  virtual ~UserDefaults() = default;
  virtual std::optional<std::string> stringForKey(const std::string& key) = 0;
  virtual void setString(const std::string& key, const std::string& value) = 0;

  static UserDefaults& standard();
};

}  // namespace platform
