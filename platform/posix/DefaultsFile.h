#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// Reading the user defaults' file defensively: whatever lies at its path, start-up neither
// blocks, nor aborts, nor reads without bound, and nothing loaded can be too deep to save.
namespace posix {

// The path a save must replace: symbolic links followed, so the link itself survives.
std::filesystem::path followLinks(std::filesystem::path file);

struct LoadedDefaults {
  nlohmann::json values = nlohmann::json::object();
  // Why the file at the path is no defaults file; empty when it was one or there was none.
  std::optional<std::string> damage;
};

LoadedDefaults loadDefaults(const std::filesystem::path& file);

// Renames a damaged file to FILE.damaged and says so on standard error; false when it could
// not be moved, so that saving would destroy it.
bool keepDamagedAside(const std::filesystem::path& file, const std::string& damage);

}  // namespace posix
