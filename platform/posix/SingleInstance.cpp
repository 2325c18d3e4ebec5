// Where a bundle's instance socket lives, and what a launch does with its claim. The key is the
// bundle path: a relocated copy or an update's replacement at another path is its own instance.
#include "posix/SingleInstance.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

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

}  // namespace

std::string instanceSocketName(const std::string& bundlePath) {
  // 64-bit FNV-1a: stable across builds and runs, unlike std::hash.
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (const unsigned char byte : bundlePath) hash = (hash ^ byte) * 0x100000001b3u;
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

namespace {

// One instance per bundle; an executable outside a bundle is one per its own path.
std::string instanceKey(const std::string& bundle) {
  if (!bundle.empty()) return bundle;
  std::error_code error;
  return fs::read_symlink("/proc/self/exe", error).string();
}

}  // namespace

std::unique_ptr<InstanceListener> becomeSingleInstance(const std::string& bundlePath,
                                                       const fs::path& temporaryDirectory) {
  const auto folder = instanceFolder(temporaryDirectory);
  if (!folder) {
    tell("no private folder for the instance socket; launches are not joined");
    return nullptr;
  }
  const fs::path socket = *folder / instanceSocketName(instanceKey(bundlePath));
  InstanceClaim claim = claimInstance(socket, acknowledgementTimeoutMs);
  switch (claim.result) {
    case InstanceClaim::Result::first:
      return std::move(claim.listener);
    case InstanceClaim::Result::handedOver:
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
