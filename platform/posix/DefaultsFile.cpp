#include "DefaultsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "FileBasics.h"

namespace posix {
namespace {

namespace fs = std::filesystem;

// Larger files and deeper values are not defaults this application wrote.
constexpr std::size_t kMaxDefaultsBytes = 1 << 20;
constexpr int kMaxDefaultsDepth = 64;
// The kernel's own limit on links in one path.
constexpr int kMaxLinkHops = 40;

struct Bytes {
  std::string text;
  std::optional<std::string> damage;
};

// Without O_NONBLOCK a FIFO at the path would hold start-up until someone writes to it.
std::optional<Bytes> readBounded(const fs::path& file) {
  const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    return Bytes{{}, std::string("cannot be opened: ") + std::strerror(errno)};
  }
  Bytes bytes;
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    bytes.damage = "is not a regular file";
  } else {
    // One byte more than allowed tells a file that is too large from one that just fits.
    bytes.text.resize(kMaxDefaultsBytes + 1);
    std::size_t filled = 0;
    while (filled < bytes.text.size()) {
      const ssize_t count = read(fd, bytes.text.data() + filled, bytes.text.size() - filled);
      if (count < 0 && errno == EINTR) continue;
      if (count < 0) bytes.damage = std::string("cannot be read: ") + std::strerror(errno);
      if (count <= 0) break;
      filled += static_cast<std::size_t>(count);
    }
    bytes.text.resize(filled);
    if (filled > kMaxDefaultsBytes)
      bytes.damage = "is larger than " + std::to_string(kMaxDefaultsBytes) + " bytes";
  }
  close(fd);
  return bytes;
}

}  // namespace

fs::path followLinks(fs::path file) {
  std::error_code error;
  for (int hop = 0; hop < kMaxLinkHops && fs::is_symlink(file, error); ++hop) {
    const fs::path target = fs::read_symlink(file, error);
    if (error) break;
    file = target.is_absolute() ? target : file.parent_path() / target;
  }
  return file;
}

LoadedDefaults loadDefaults(const fs::path& file) {
  LoadedDefaults loaded;
  auto bytes = readBounded(file);
  if (!bytes) return loaded;
  if (bytes->damage) {
    loaded.damage = bytes->damage;
    return loaded;
  }
  // The parser itself does not recurse; dropping what lies too deep keeps the serializer,
  // which does, safe at the next save.
  bool tooDeep = false;
  auto bounded = [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
    if (depth > kMaxDefaultsDepth) tooDeep = true;
    return !tooDeep;
  };
  auto values = nlohmann::json::parse(bytes->text, bounded, false);
  if (tooDeep)
    loaded.damage = "nests deeper than " + std::to_string(kMaxDefaultsDepth) + " levels";
  else if (values.is_discarded())
    loaded.damage = "is not valid JSON";
  else if (!values.is_object())
    loaded.damage = "is not a JSON object";
  else
    loaded.values = std::move(values);
  return loaded;
}

bool keepDamagedAside(const fs::path& file, const std::string& damage) {
  const fs::path aside = file.string() + ".damaged";
  std::error_code error;
  fs::rename(file, aside, error);
  const std::string outcome =
      error ? "it could not be kept aside (" + error.message() + "), so it is not saved over"
            : "it was kept as " + aside.string();
  writeAll(STDERR_FILENO, "Tastova: the defaults file " + file.string() + " " + damage + "; " +
                              outcome + ". Starting with empty defaults.\n");
  return !error;
}

}  // namespace posix
