#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/UpdateInstaller.h"

// Reading a release record of the feed.
namespace update {

// The release notes as the offer shows them: "**" removed, white space trimmed at both ends,
// cut to 600 user-perceived characters followed by " …".
std::string releaseNotes(const std::string& body);

// True when `text` has the syntax of an absolute URL (RFC 3986: scheme ":" and only the
// characters a URL may hold, with well-formed percent escapes).
bool parsesAsURL(std::string_view text);

// The bundle an update of the bundle at `running` replaces: that one, unless it runs from a disk
// image or a translocated place. Empty when it runs from no bundle.
std::filesystem::path destinationFor(const std::string& running);

// The platform's update format; an empty one where this build installs no updates.
platform::UpdateFormat updateFormat();

// The downloaded `asset` for the failure dialog to open, where the format is installable by
// hand from it.
std::optional<std::filesystem::path> forInstallByHand(const std::filesystem::path& asset);

}  // namespace update
