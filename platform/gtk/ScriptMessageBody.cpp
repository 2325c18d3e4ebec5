// Script-message bodies: the page's value as JSON, never an exception.
#include <string>
#include <string_view>

#include "WebViews.h"

namespace gtk {
namespace {

constexpr std::size_t kEscapeLength = 6;  // \uXXXX

// The code unit of the escape "\uXXXX" at `at`, or -1 when there is none.
long codeUnitAt(std::string_view json, std::size_t at) {
  if (at + kEscapeLength > json.size() || json.compare(at, 2, "\\u") != 0) return -1;
  long unit = 0;
  for (const char digit : json.substr(at + 2, 4)) {
    const int value = g_ascii_xdigit_value(digit);
    if (value < 0) return -1;
    unit = unit * 16 + value;
  }
  return unit;
}

bool isHigh(long unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLow(long unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The page's serialisation escapes a lone surrogate as "\ud800", which no UTF-8 string can
// hold: it becomes U+FFFD, as the page's own text decoders would show it.
std::string withLoneSurrogatesReplaced(std::string_view json) {
  std::string out;
  out.reserve(json.size());
  for (std::size_t i = 0; i < json.size();) {
    if (json[i] != '\\') {
      out += json[i++];
      continue;
    }
    const long unit = codeUnitAt(json, i);
    if (isHigh(unit) && isLow(codeUnitAt(json, i + kEscapeLength))) {
      out += json.substr(i, 2 * kEscapeLength);
      i += 2 * kEscapeLength;
    } else if (isHigh(unit) || isLow(unit)) {
      out += "\\ufffd";
      i += kEscapeLength;
    } else {
      // Any other escape, "\\" included, is two characters and stays as it is.
      out += json.substr(i, 2);
      i += 2;
    }
  }
  return out;
}

}  // namespace

nlohmann::json bodyOf(JSCValue* value) {
  if (!value || jsc_value_is_undefined(value)) return nullptr;
  char* text = jsc_value_to_json(value, 0);
  if (!text) return nullptr;
  nlohmann::json body = nlohmann::json::parse(withLoneSurrogatesReplaced(text), nullptr, false);
  g_free(text);
  return body.is_discarded() ? nlohmann::json() : body;
}

}  // namespace gtk
