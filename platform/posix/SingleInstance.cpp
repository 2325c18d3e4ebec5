// Where a display's instance socket lives, and what a launch does with its claim. The key is
// the display alone: the package, a build folder and a copy in ~/Applications are one palette.
#include "posix/SingleInstance.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "posix/BundleIdentity.h"

namespace posix {
namespace {

namespace fs = std::filesystem;

// Generous: the running instance may be busy starting up when asked.
constexpr int acknowledgementTimeoutMs = 5000;

// A socket in a folder others can enter or replace could be answered by someone else.
bool isPrivateFolder(const fs::path& path) {
  struct stat info {};
  return path.is_absolute() && lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
         info.st_uid == geteuid() && (info.st_mode & 077) == 0;
}

// A diagnostic for whoever started us; the system log is the update tools' alone.
void tell(const std::string& line) { std::fprintf(stderr, "Tastova: %s\n", line.c_str()); }

// An X display name without its screen: "host:display.screen" is "host:display".
std::string withoutScreen(const std::string& display) {
  const auto colon = display.rfind(':');
  if (colon == std::string::npos) return display;
  const auto dot = display.find('.', colon);
  return dot == std::string::npos ? display : display.substr(0, dot);
}

}  // namespace

std::string switchesRequest(const std::vector<std::string>& arguments) {
  std::string body;
  for (const auto& argument : arguments) body += argument + '\0';
  return "switches " + std::to_string(body.size()) + "\n" + body;
}

std::string instanceSocketName(const std::string& display) {
  // 64-bit FNV-1a: stable across builds and runs, unlike std::hash.
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (const unsigned char byte : withoutScreen(display)) hash = (hash ^ byte) * 0x100000001b3u;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016" PRIx64, hash);
  return std::string("tastova-") + hex + ".sock";
}

std::optional<fs::path> instanceFolder(const fs::path& fallback) {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && isPrivateFolder(runtime))
    return fs::path(runtime);
  if (isPrivateFolder(fallback)) return fallback;
  return std::nullopt;
}

std::unique_ptr<InstanceListener> becomeSingleInstance(const std::string& display,
                                                       const fs::path& temporaryDirectory,
                                                       std::string_view request) {
  const auto folder = instanceFolder(temporaryDirectory);
  if (!folder) {
    tell("no private folder for the instance socket; launches are not joined");
    return nullptr;
  }
  const fs::path socket = *folder / instanceSocketName(display);
  InstanceClaim claim = claimInstance(socket, acknowledgementTimeoutMs, request);
  switch (claim.result) {
    case InstanceClaim::Result::first:
      return std::move(claim.listener);
    case InstanceClaim::Result::handedOver:
      tell("handed over to the running instance, " +
           executableOf(claim.running).value_or("a program we cannot see") + " (process " +
           std::to_string(claim.running) + ")");
      std::exit(EXIT_SUCCESS);
    case InstanceClaim::Result::unanswered:
      tell("the running instance at " + socket.string() + " does not answer");
      std::exit(EXIT_FAILURE);
    case InstanceClaim::Result::failed:
      break;
  }
  tell("launches are not joined: " + claim.error);
  return nullptr;
}

}  // namespace posix
