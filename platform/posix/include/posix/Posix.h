#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/Platform.h"
#include "posix/TemporaryDirectory.h"

// Real layers any Unix offers: child processes, HTTP(S), files, user defaults, system log,
// bundle and process information. Each factory makes an independent object.
namespace posix {

// posix_spawn; standard error pipes are drained before the wait.
std::shared_ptr<platform::Processes> makeProcesses();
// The most a transfer may bring, counted after decoding. A data task's body is kept in memory
// and only ever a release record; a download is an application's disk image.
struct TransferLimits {
  std::uint64_t dataBytes = std::uint64_t{2} << 20;
  std::uint64_t downloadBytes = std::uint64_t{512} << 20;
};

// libcurl over HTTPS only, redirects included, with certificate verification on; completions
// run on a worker thread. `caBundle` replaces the system's certificate store (tests pass their
// own authority). Downloads lie in `temporary`.
std::shared_ptr<platform::URLSession> makeURLSession(
    std::optional<std::filesystem::path> caBundle = std::nullopt, TransferLimits limits = {},
    std::shared_ptr<TemporaryDirectory> temporary = std::make_shared<TemporaryDirectory>());
// syslog, each line mirrored to `mirrorFd` (standard error by default).
std::shared_ptr<platform::SystemLog> makeSystemLog(int mirrorFd = 2);
// A JSON file written atomically; by default $XDG_CONFIG_HOME/tastova/defaults.json
// (else ~/.config/tastova/defaults.json). A damaged file is renamed to FILE.damaged.
std::shared_ptr<platform::UserDefaults> makeUserDefaults(
    std::optional<std::filesystem::path> file = std::nullopt);
// std::filesystem and POSIX calls; its temporary directory is `temporary`'s.
std::shared_ptr<platform::FileManager> makeFileManager(
    std::shared_ptr<TemporaryDirectory> temporary = std::make_shared<TemporaryDirectory>());
// The bundle around `executable`, by default this process's own (/proc/self/exe):
// …/X.app/Contents/MacOS/X belongs to X.app, with X.app/Contents/Info.plist read once.
std::shared_ptr<platform::Bundle> makeBundle(
    std::optional<std::filesystem::path> executable = std::nullopt);
std::shared_ptr<platform::ProcessInfo> makeProcessInfo(int argc, char** argv);
// Updates as a signed tar archive of the bundle for this architecture
// (Tastova-VERSION-linux-ARCH.tar.xz beside its minisign signature ….minisig), verified with
// `publicKey` (the base64 line of a minisign public key) before it is unpacked. Without a key
// no update is installable. Only bundles this user can write into are updated.
std::shared_ptr<platform::UpdateInstaller> makeUpdateInstaller(std::string publicKey);

}  // namespace posix
