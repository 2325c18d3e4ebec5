/*
 * Finds, reads and checks the JSON file of saved defaults, and moves a damaged one out of the way.
 * Loading changes nothing on disk: it returns either the values or a phrase saying what is wrong.
 * That phrase is worded to follow the file's name in the message written when the file is set
 * aside.
 */
#include "DefaultsFile.h"

#include <unistd.h>

#include <cstring>

#include "BoundedRead.h"
#include "FileBasics.h"
#include "platform/BoundedJson.h"

namespace posix {
namespace {

namespace fs = std::filesystem;

// Larger files and deeper values are not defaults this application wrote.
constexpr std::size_t kMaxDefaultsBytes = 1 << 20;
constexpr int kMaxDefaultsDepth = 64;
// The kernel's own limit on links in one path.
constexpr int kMaxLinkHops = 40;

using Refusal = platform::FileContents::Refusal;

std::string describe(const BoundedRead& read) {
  switch (read.contents.refusal) {
    case Refusal::notRegularFile:
      return "is not a regular file";
    case Refusal::tooLarge:
      // A file of exactly 1048576 bytes is still accepted.
      return "is larger than " + std::to_string(kMaxDefaultsBytes) + " bytes";
    case Refusal::unreadable:
      return std::string("cannot be read: ") + std::strerror(read.error);
    case Refusal::none:
      break;
  }
  return "";
}

}  // namespace

// Follows links in the last path component only. A missing target ends the walk and is returned as
// it stands; after 40 hops the result may still be a link.
fs::path followLinks(fs::path file) {
  std::error_code error;
  for (int hop = 0; hop < kMaxLinkHops && fs::is_symlink(file, error); ++hop) {
    const fs::path target = fs::read_symlink(file, error);
    if (error) break;
    // A relative target counts from the link's own folder: /a/x pointing to b/y gives /a/b/y.
    file = target.is_absolute() ? target : file.parent_path() / target;
  }
  return file;
}

LoadedDefaults loadDefaults(const fs::path& file) {
  LoadedDefaults loaded;
  const auto read = readBounded(file, kMaxDefaultsBytes);
  // No file is not damage, so a first start reports nothing.
  if (!read) return loaded;
  if (read->contents.refusal != Refusal::none) {
    loaded.damage = describe(*read);
    return loaded;
  }
  auto parsed = platform::parseBounded(read->contents.bytes, kMaxDefaultsDepth);
  if (parsed.pruned)
    loaded.damage = "nests deeper than " + std::to_string(kMaxDefaultsDepth) + " levels";
  else if (parsed.value.is_discarded())
    loaded.damage = "is not valid JSON";
  else if (!parsed.value.is_object())
    loaded.damage = "is not a JSON object";
  else
    loaded.values = std::move(parsed.value);
  return loaded;
}

bool keepDamagedAside(const fs::path& file, const std::string& damage) {
  const fs::path aside = file.string() + ".damaged";
  std::error_code error;
  // Replaces an earlier ".damaged" file. False tells the caller that the damaged file is still in
  // place and must not be overwritten.
  fs::rename(file, aside, error);
  const std::string outcome =
      error ? "it could not be kept aside (" + error.message() + "), so it is not saved over"
            : "it was kept as " + aside.string();
  writeAll(STDERR_FILENO, "Tastova: the defaults file " + file.string() + " " + damage + "; " +
                              outcome + ". Starting with empty defaults.\n");
  return !error;
}

}  // namespace posix
