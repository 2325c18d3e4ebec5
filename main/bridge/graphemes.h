#pragma once

#include <cstddef>
#include <string>

namespace bridge {

// The number of user-perceived characters (extended grapheme clusters) of UTF-8 `text`.
std::size_t graphemeCount(const std::string& text);

}  // namespace bridge
