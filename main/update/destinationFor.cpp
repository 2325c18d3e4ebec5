#include "AppDelegate.h"
#include "update/release.h"

namespace update {

// A copy on a volume or a translocated one is never replaced in place.
std::filesystem::path destinationFor(const std::string& running) {
  auto& locations = platform::InstallLocations::shared();
  return locations.isOnVolume(running) ? locations.applicationDestination()
                                       : std::filesystem::path(running);
}

}  // namespace update
