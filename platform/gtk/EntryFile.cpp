#include "EntryFile.h"

#include "posix/AtomicFile.h"
#include "posix/ErrorText.h"

namespace gtk {

// Readable by the session and the menus that read it, like any desktop entry.
std::optional<platform::Error> writeEntryFile(const std::filesystem::path& path,
                                              const std::string& text) {
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  if (error) return posix::itemError(path.parent_path().string(), "anlegen", error.value());
  if ((error = posix::replaceFileAtomically(path, text, 0644)))
    return posix::itemError(path.string(), "schreiben", error.value());
  return std::nullopt;
}

}  // namespace gtk
