// The start of the process that keeps the clipboard's contents after the palette ends, and
// the item it is handed.
#include "posix/ClipboardKeeper.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

#include "FileBasics.h"

extern char** environ;

namespace posix {
namespace {

bool readAll(int fd, std::string& bytes, std::size_t size) {
  bytes.resize(size);
  for (std::size_t got = 0; got < size;) {
    const ssize_t n = read(fd, bytes.data() + got, size - got);
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  return true;
}

// Each type and its bytes, each after its length.
std::string serialized(const platform::PasteboardItemData& item) {
  std::string out;
  for (const auto& [type, bytes] : item)
    for (const std::string* field : {&type, &bytes}) {
      const std::uint64_t size = field->size();
      out.append(reinterpret_cast<const char*>(&size), sizeof size);
      out += *field;
    }
  return out;
}

}  // namespace

// posix_spawn, not fork: the palette runs threads, and a forked copy of it may only exec.
bool startClipboardKeeper(const std::string& desktop, const platform::PasteboardItemData& item) {
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], STDIN_FILENO);
  // Nothing of the palette's own stays open in it: a pipe a caller reads to its end among them.
  for (int fd : {STDOUT_FILENO, STDERR_FILENO})
    posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // Apart from the palette's session: a Control+C or a hang-up meant for it spares the keeper.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  std::string program = "/proc/self/exe", name = "tastova-clipboard";
  std::string flag = kKeepClipboardSwitch, keeper = desktop;
  char* argv[] = {name.data(), flag.data(), keeper.data(), nullptr};
  pid_t pid = 0;
  const bool started =
      posix_spawn(&pid, program.c_str(), &actions, &attributes, argv, environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  close(pipeEnds[0]);
  if (started) writeAll(pipeEnds[1], serialized(item));
  close(pipeEnds[1]);
  return started;
}

platform::PasteboardItemData keptItem(int fd) {
  platform::PasteboardItemData item;
  std::string size, type, bytes;
  auto field = [&](std::string& into) {
    std::uint64_t length = 0;
    if (!readAll(fd, size, sizeof length)) return false;
    std::copy(size.begin(), size.end(), reinterpret_cast<char*>(&length));
    return readAll(fd, into, length);
  };
  while (field(type) && field(bytes)) item.emplace_back(type, bytes);
  return item;
}

}  // namespace posix
