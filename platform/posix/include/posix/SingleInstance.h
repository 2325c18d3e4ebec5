#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Types.h"

// One running instance per user and display, whichever copy of the program it is: a second
// launch hands "reopen" (with "--toggle", "toggle"; with switches to run, its arguments) to the
// first one over a Unix-domain socket in a private per-user folder, and exits.
namespace posix {

// What a later launch says, and what the running instance answers once it has done it.
inline constexpr std::string_view kReopenRequest = "reopen\n";
inline constexpr std::string_view kToggleRequest = "toggle\n";
inline constexpr std::string_view kReopenAcknowledgement = "ok\n";
// The most a request with arguments may carry: a text to type is short, a flood is not.
inline constexpr std::size_t kMaxArgumentBytes = std::size_t{1} << 20;

// The request that hands a launch's whole command line to the running instance:
// "switches <bytes>\n", then each argument followed by a NUL byte.
std::string switchesRequest(const std::vector<std::string>& arguments);

// The socket's file name for the display named `display`: "tastova-<16 hex digits>.sock". An
// X display's screen number does not count (":0" and ":0.0" are one display).
std::string instanceSocketName(const std::string& display);

// $XDG_RUNTIME_DIR when it is a real folder of this user with mode 0700, else `fallback` on
// the same terms; nothing when neither is.
std::optional<std::filesystem::path> instanceFolder(const std::filesystem::path& fallback);

// What the first instance is asked to do.
struct InstanceRequests {
  std::function<void()> reopen;
  std::function<void()> toggle;                                        // reopens without
  std::function<void(const std::vector<std::string>& arguments)> run;  // reopens without
};

// The first instance's end: while watched, each request from this user is answered.
class InstanceListener {
 public:
  // `ownFolder`, when given, was made for the socket alone and goes with it.
  InstanceListener(int fd, std::filesystem::path socket, std::filesystem::path ownFolder = {});
  // Stops listening and removes the socket file (and its own folder).
  ~InstanceListener();
  InstanceListener(const InstanceListener&) = delete;
  InstanceListener& operator=(const InstanceListener&) = delete;

  // Accepts on the default main context; does what each request asks there, then acknowledges.
  void watch(InstanceRequests requests);
  void watch(std::function<void()> onReopen, std::function<void()> onToggle = {}) {
    watch({std::move(onReopen), std::move(onToggle), {}});
  }
  // Gives the place up at once, as the destructor does: a copy this process starts takes it.
  void resign();

  struct State;

 private:
  std::unique_ptr<State> state_;
};

struct InstanceClaim {
  enum class Result {
    first,       // no other instance: `listener` listens at the socket, or beside it
    handedOver,  // the running instance (process `running`) acknowledged the request
    unanswered,  // something holds the socket but gave no acknowledgement in time
    failed,      // the socket could not be used at all; `error` says why
  };
  Result result;
  std::unique_ptr<InstanceListener> listener;
  std::string error;
  platform::Pid running = 0;
};

// Asks the instance listening at `socket` to do `request` or, when none does, listens there in
// its place (replacing a stale file, symlink or empty folder of ours). Where the path is held
// by what we may not replace (another user's file or listener, a folder with contents), it
// listens in a fresh private folder beside it. Waits at most `timeoutMs` for room to connect
// and for an acknowledgement.
InstanceClaim claimInstance(const std::filesystem::path& socket, int timeoutMs,
                            std::string_view request = kReopenRequest);

// The claim for the display `display`, its socket in the runtime folder or else in
// `temporaryDirectory`; exits the process with status 0 when a running instance took over,
// saying on standard error which program that is. Null when this process runs without the
// guarantee (reason on standard error).
std::unique_ptr<InstanceListener> becomeSingleInstance(
    const std::string& display, const std::filesystem::path& temporaryDirectory,
    std::string_view request = kReopenRequest);

}  // namespace posix
