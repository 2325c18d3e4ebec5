#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/Types.h"

namespace platform {

// Where this desktop keeps applications, and the places a download only passes through.
class InstallLocations {
 public:
  using Path = std::filesystem::path;
  virtual ~InstallLocations() = default;
  // Where a moved copy of the application goes, whatever the running bundle is called.
  virtual Path applicationDestination() = 0;
  // True for a bundle run from a place it does not belong (a disk image, the Downloads folder,
  // …); never for the destination itself or an installed copy.
  virtual bool isProvisional(const Path& bundle) = 0;
  // How the relocation offer names the place a provisional bundle runs from, with its
  // preposition ("aus dem Download-Ordner"), and the folder it moves to ("Programme").
  virtual std::string provisionalPlaceName(const Path& bundle) = 0;
  virtual std::string applicationsFolderName() = 0;
  // True for a bundle on a mounted volume (a disk image, a removable medium) or where the system
  // moved it to run it: an update never writes there, it goes to applicationDestination().
  virtual bool isOnVolume(const Path& bundle) = 0;
  // Makes the copy at `bundle` appear among the desktop's applications, where the desktop does
  // not find it by itself.
  virtual std::optional<Error> announce(const Path& bundle) = 0;

  static InstallLocations& shared();
};

}  // namespace platform
