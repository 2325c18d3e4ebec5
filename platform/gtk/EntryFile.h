#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/Types.h"

namespace gtk {

// What our launcher and autostart entries say of the application.
inline constexpr char kEntryComment[] =
    "Tippt Sonderzeichen und Klammerpaare in das Programm, in dem Sie gerade arbeiten";

// Replaces the entry at `path` atomically: a desktop watching the folder never reads half an
// entry. The folder is made where it is missing.
std::optional<platform::Error> writeEntryFile(const std::filesystem::path& path,
                                              const std::string& text);

}  // namespace gtk
