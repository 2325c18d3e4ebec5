#include <cmath>
#include <cstdint>
#include <limits>

#include "AppDelegate.h"

namespace {

const std::string* stringAt(const nlohmann::json& body, const char* key) {
  const auto found = body.find(key);
  return found != body.end() && found->is_string() ? &found->get_ref<const std::string&>()
                                                   : nullptr;
}

// "back" as a number of presses. Script numbers have no integer kind of their own, so a
// float with an integral value (2.0) counts like 2; fractions, strings, booleans, null and
// everything else count 0. Values beyond the range of long saturate; `insert` bounds them.
long backCount(const nlohmann::json& body) {
  const auto found = body.find("back");
  if (found == body.end()) return 0;
  constexpr long kMax = std::numeric_limits<long>::max();
  if (found->is_number_unsigned()) {
    const auto value = found->get<std::uint64_t>();
    return value > static_cast<std::uint64_t>(kMax) ? kMax : static_cast<long>(value);
  }
  if (found->is_number_integer()) return static_cast<long>(found->get<std::int64_t>());
  if (!found->is_number_float()) return 0;
  const double value = found->get<double>();
  if (!(value == std::trunc(value))) return 0;  // also NaN
  constexpr double kLimit = 0x1p63;             // 2^63, the first double past long
  if (value >= kLimit) return kMax;
  if (value < -kLimit) return std::numeric_limits<long>::min();
  return static_cast<long>(value);
}

}  // namespace

void AppDelegate::userContentController(const platform::ScriptMessage& message) {
  const nlohmann::json& body = message.body;
  if (!body.is_object()) return;
  const std::string* open = stringAt(body, "open");
  const std::string* close = stringAt(body, "close");
  if (open && close) {
    wrap(*open, *close);
    return;
  }
  if (const std::string* text = stringAt(body, "text")) insert(*text, backCount(body));
}
