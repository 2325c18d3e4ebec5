#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace posix {

// The <key>/<string> pairs of a plist's top-level <dict> as a JSON object; keys with values of
// other kinds are left out. Text that is no such plist gives an empty object.
nlohmann::json parseInfoPlist(std::string_view xml);

}  // namespace posix
