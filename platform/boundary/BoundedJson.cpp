#include "platform/BoundedJson.h"

namespace platform {

BoundedJson parseBounded(const std::string& text, int maxDepth) {
  BoundedJson parsed;
  auto bounded = [&parsed, maxDepth](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
    if (depth <= maxDepth) return true;
    parsed.pruned = true;
    return false;
  };
  try {
    parsed.value = nlohmann::json::parse(text, bounded);
  } catch (const nlohmann::json::parse_error& error) {
    parsed.value = nlohmann::json(nlohmann::json::value_t::discarded);
    parsed.errorByte = error.byte;
  }
  return parsed;
}

}  // namespace platform
