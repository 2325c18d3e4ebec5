#include "ArchiveExtraction.h"

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace posix {
namespace {

namespace fs = std::filesystem;

using Reader = std::unique_ptr<archive, decltype(&archive_read_free)>;
using Writer = std::unique_ptr<archive, decltype(&archive_write_free)>;

bool stepsOut(const fs::path& name) {
  for (const auto& part : name)
    if (part == "..") return true;
  return false;
}

// A name inside the folder, and a link whose target stays below the link's own folder: with no
// ".." anywhere, resolving it can only descend, whatever other links it passes.
bool isSafe(archive_entry* entry) {
  const char* name = archive_entry_pathname(entry);
  if (!name || !*name || name[0] == '/' || stepsOut(name)) return false;
  if (archive_entry_hardlink(entry)) return false;
  switch (archive_entry_filetype(entry)) {
    case AE_IFDIR:
    case AE_IFREG:
      return true;
    case AE_IFLNK: {
      const char* target = archive_entry_symlink(entry);
      return target && *target && target[0] != '/' && !stepsOut(target);
    }
    default:
      return false;  // devices, pipes, sockets
  }
}

bool copyData(archive* in, archive* out) {
  const void* block = nullptr;
  size_t size = 0;
  la_int64_t offset = 0;
  for (;;) {
    const int status = archive_read_data_block(in, &block, &size, &offset);
    if (status == ARCHIVE_EOF) return true;
    if (status != ARCHIVE_OK || archive_write_data_block(out, block, size, offset) != ARCHIVE_OK)
      return false;
  }
}

}  // namespace

bool extractArchive(const fs::path& archivePath, const fs::path& into) {
  // Entries are written by absolute names below the folder's real path (no links in it left to
  // follow): libarchive resolves relative names against the process's working folder.
  std::error_code code;
  const fs::path root = fs::canonical(into, code);
  if (code) return false;

  Reader in(archive_read_new(), archive_read_free);
  archive_read_support_filter_xz(in.get());
  archive_read_support_format_tar(in.get());
  Writer out(archive_write_disk_new(), archive_write_free);
  // No owners or special modes from the archive; nothing written through a link.
  archive_write_disk_set_options(out.get(), ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_SECURE_SYMLINKS |
                                                ARCHIVE_EXTRACT_SECURE_NODOTDOT);
  if (archive_read_open_filename(in.get(), archivePath.c_str(), 1 << 16) != ARCHIVE_OK)
    return false;
  for (;;) {
    archive_entry* entry = nullptr;
    const int status = archive_read_next_header(in.get(), &entry);
    if (status == ARCHIVE_EOF) break;
    if (status != ARCHIVE_OK || !isSafe(entry)) return false;
    archive_entry_set_pathname(entry, (root / archive_entry_pathname(entry)).c_str());
    if (archive_write_header(out.get(), entry) != ARCHIVE_OK) return false;
    if (archive_entry_size(entry) > 0 && !copyData(in.get(), out.get())) return false;
    if (archive_write_finish_entry(out.get()) != ARCHIVE_OK) return false;
  }
  return archive_write_close(out.get()) == ARCHIVE_OK;
}

}  // namespace posix
