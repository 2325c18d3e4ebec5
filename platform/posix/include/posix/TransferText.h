#pragma once

#include <curl/curl.h>

#include <string>

namespace posix {

// A failed transfer as a German sentence by class of `code`; others name curl's own reason
// and `detail` (its error buffer, may be empty).
std::string transferText(CURLcode code, const std::string& detail);

}  // namespace posix
