#include "platform/BoundedJson.h"

namespace platform {
namespace {

using Json = nlohmann::json;

// The library's own tree builder, which also learns where the text stopped being JSON: for a
// number beyond a double's range, too, which parse() throws as out_of_range with no position.
class PositionedBuilder : public nlohmann::detail::json_sax_dom_callback_parser<Json> {
 public:
  using json_sax_dom_callback_parser::json_sax_dom_callback_parser;

  template <class Exception>
  bool parse_error(std::size_t byte, const std::string&, const Exception&) {
    errorByte = byte;
    return false;
  }

  std::size_t errorByte = 0;
};

}  // namespace

BoundedJson parseBounded(const std::string& text, int maxDepth) {
  BoundedJson parsed;
  auto bounded = [&parsed, maxDepth](int depth, Json::parse_event_t, Json&) {
    if (depth <= maxDepth) return true;
    parsed.pruned = true;
    return false;
  };
  PositionedBuilder builder(parsed.value, bounded, false);
  if (!Json::sax_parse(text, &builder)) {
    parsed.value = Json(Json::value_t::discarded);
    parsed.errorByte = builder.errorByte;
  }
  return parsed;
}

}  // namespace platform
