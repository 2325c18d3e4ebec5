#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// One running instance per bundle path: a second launch hands "reopen" to the first one over a
// Unix-domain socket in a private per-user folder, and exits.
namespace posix {

// What a later launch says, and what the running instance answers once it has reopened.
inline constexpr std::string_view kReopenRequest = "reopen\n";
inline constexpr std::string_view kReopenAcknowledgement = "ok\n";

// The socket's file name for the bundle at `bundlePath`: "tastova-<16 hex digits>.sock".
std::string instanceSocketName(const std::string& bundlePath);

// $XDG_RUNTIME_DIR when it is a real folder of this user with mode 0700, else `fallback` on
// the same terms; nothing when neither is.
std::optional<std::filesystem::path> instanceFolder(const std::filesystem::path& fallback);

// The first instance's end: while watched, each "reopen" from this user is answered.
class InstanceListener {
 public:
  // `ownFolder`, when given, was made for the socket alone and goes with it.
  InstanceListener(int fd, std::filesystem::path socket, std::filesystem::path ownFolder = {});
  // Stops listening and removes the socket file (and its own folder).
  ~InstanceListener();
  InstanceListener(const InstanceListener&) = delete;
  InstanceListener& operator=(const InstanceListener&) = delete;

  // Accepts on the default main context; calls `onReopen` there, then acknowledges.
  void watch(std::function<void()> onReopen);

  struct State;

 private:
  std::unique_ptr<State> state_;
};

struct InstanceClaim {
  enum class Result {
    first,       // no other instance: `listener` listens at the socket, or beside it
    handedOver,  // the running instance acknowledged "reopen"
    unanswered,  // something holds the socket but gave no acknowledgement in time
    failed,      // the socket could not be used at all; `error` says why
  };
  Result result;
  std::unique_ptr<InstanceListener> listener;
  std::string error;
};

// Asks the instance listening at `socket` to reopen or, when none does, listens there in its
// place (replacing a stale file, symlink or empty folder of ours). Where the path is held by
// what we may not replace (another user's file or listener, a folder with contents), it
// listens in a fresh private folder beside it. Waits at most `timeoutMs` for room to connect
// and for an acknowledgement.
InstanceClaim claimInstance(const std::filesystem::path& socket, int timeoutMs);

// The claim of the bundle at `bundlePath` (empty: this executable alone), its socket in the
// runtime folder or else in `temporaryDirectory`; exits the process with status 0 when a running
// instance took over. Null when this process runs without the guarantee (reason on standard
// error).
std::unique_ptr<InstanceListener> becomeSingleInstance(
    const std::string& bundlePath, const std::filesystem::path& temporaryDirectory);

}  // namespace posix
