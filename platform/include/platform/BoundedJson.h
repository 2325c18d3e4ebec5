#pragma once

#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// JSON read from a file the user may have edited. Nothing in the value lies deeper than the
// bound: the parser does not recurse, but the serializer does, so deeper values are dropped
// while parsing, and the rest of the file is kept.
struct BoundedJson {
  nlohmann::json value;       // discarded when the text is no JSON
  std::size_t errorByte = 0;  // then the byte (from 1) at which the parser stopped
  bool pruned = false;        // something lay deeper than the bound and was dropped
};

BoundedJson parseBounded(const std::string& text, int maxDepth);

}  // namespace platform
