#include <string_view>

#include "AppDelegate.h"

namespace {

constexpr std::string_view kNoticePrefix = "window.tasNativeToast && window.tasNativeToast(...";

// JSON allows U+2028 and U+2029 raw inside strings, older script engines do not.
std::string escapeLineSeparators(std::string json) {
  for (const auto& [raw, escaped] :
       {std::pair{"\xE2\x80\xA8", "\\u2028"}, std::pair{"\xE2\x80\xA9", "\\u2029"}}) {
    for (auto at = json.find(raw); at != std::string::npos; at = json.find(raw, at + 6))
      json.replace(at, 3, escaped);
  }
  return json;
}

}  // namespace

void AppDelegate::toast(const std::string& title, const std::string& message) {
  // Ill-formed UTF-8 becomes U+FFFD rather than an exception or a broken script.
  const std::string array = nlohmann::json::array({title, message})
                                .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (web) web->evaluateJavaScript(std::string(kNoticePrefix) + escapeLineSeparators(array) + ")");
}
