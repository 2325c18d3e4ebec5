#include "AppDelegate.h"
#include "update/release.h"

namespace update {

// A copy on a disk image or a translocated one is never replaced in place.
std::filesystem::path destinationFor(const std::string& running) {
  const bool provisional =
      running.starts_with("/Volumes/") || running.find("/AppTranslocation/") != std::string::npos;
  return provisional ? std::filesystem::path(AppDelegate::kInstallPath)
                     : std::filesystem::path(running);
}

}  // namespace update
