#pragma once

#include <string>

#include "platform/Types.h"

// German texts for platform errors, the same whatever locales are installed.
namespace posix {

// What errno `code` means, as a German phrase ("Keine Berechtigung"); else "Systemfehler N".
std::string errnoText(int code);

// The error about a named item: „name“ ließ sich nicht `action`: what `code` means.
platform::Error itemError(const std::string& name, const std::string& action, int code);

}  // namespace posix
