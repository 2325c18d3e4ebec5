#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/InstallLocations.h"

namespace gtk {

// The user's own folder of applications, the places a download only passes through (the
// Downloads folder, temporary folders and removable media), and the system's data folders, where
// an installed package keeps its launcher entry.
struct Places {
  std::filesystem::path applications;
  std::filesystem::path downloads;
  std::vector<std::filesystem::path> provisional;
  std::vector<std::filesystem::path> systemData;
  std::vector<std::filesystem::path> volumes;  // where removable media are mounted
};

// The places of this session: ~/Applications, the XDG Downloads folder (~/Downloads where the
// user's folders name none), $TMPDIR, /tmp, /var/tmp, /media and /run/media; $XDG_DATA_DIRS;
// /media, /run/media and /mnt.
Places sessionPlaces();

// Whether `bundle` lies in a provisional place and neither in the applications folder nor
// where the package installs it (beside a command that leads to its program). Nothing is
// provisional while the package is installed: a moved copy, which the package manager never
// updates, would take the package's place in the desktop's menu.
bool isProvisionalIn(const std::filesystem::path& bundle, const Places& places);

// Whether `bundle` lies on a mounted volume, inside one of `places.volumes`.
bool isOnVolumeIn(const std::filesystem::path& bundle, const Places& places);

// How the relocation offer names the place of a provisional bundle: a removable medium, the
// Downloads folder, else a temporary folder.
std::string provisionalPlaceNameIn(const std::filesystem::path& bundle, const Places& places);

std::shared_ptr<platform::InstallLocations> makeInstallLocations();

}  // namespace gtk
