// Any bytes as the message of a notice: the script must stay well formed and hand them over.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <unicode/unistr.h>

#include "AppDelegate.h"
#include "sim/Sim.h"

namespace {

constexpr std::string_view kPrefix = "window.tasNativeToast && window.tasNativeToast(...";
const std::string kTitle = "Kein Zielprogramm, kopiert: ";

bool isWellFormedUtf8(const std::string& text) {
  std::string roundTrip;
  icu::UnicodeString::fromUTF8(text).toUTF8String(roundTrip);
  return roundTrip == text;
}

// Line terminators and other control characters must not appear raw in a script literal.
bool hasRawTerminator(std::string_view script) {
  for (const unsigned char byte : script)
    if (byte < 0x20) return true;
  return script.find("\xE2\x80\xA8") != std::string_view::npos ||
         script.find("\xE2\x80\xA9") != std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string message(reinterpret_cast<const char*>(data), size);
  sim::Sim sim;
  auto delegate = AppDelegate::create();
  delegate->web = platform::Windowing::shared().createWebView({}, {});
  delegate->toast(kTitle, message);

  const auto& scripts = sim.webView()->scripts;
  if (scripts.size() != 1) std::abort();
  const std::string_view script = scripts[0];
  if (!script.starts_with(kPrefix) || !script.ends_with(")") || hasRawTerminator(script))
    std::abort();
  const auto array = nlohmann::json::parse(
      script.substr(kPrefix.size(), script.size() - kPrefix.size() - 1), nullptr, false);
  if (!array.is_array() || array.size() != 2 || array[0] != kTitle || !array[1].is_string())
    std::abort();
  if (isWellFormedUtf8(message) && array[1] != message) std::abort();
  return 0;
}
