#include <algorithm>
#include <string_view>

#include "AppDelegate.h"
#include "bridge/press.h"
#include "bridge/utf16.h"

namespace {

// The most units one event carries, short of keeping a surrogate pair together.
constexpr std::size_t kChunkUnits = 16;

bool isHighSurrogate(char16_t unit) { return (unit & 0xFC00) == 0xD800; }

}  // namespace

bool AppDelegate::type(const std::string& text, platform::Pid pid) {
  const std::u16string units = bridge::utf16(text);
  return typeUnits(units, pid) == units.size();
}

std::size_t AppDelegate::typeUnits(std::u16string_view all, platform::Pid pid) {
  for (std::size_t start = 0; start < all.size();) {
    std::size_t length = std::min(kChunkUnits, all.size() - start);
    if (isHighSurrogate(all[start + length - 1]) && start + length < all.size()) ++length;
    // The rest would not reach the target either, and each try may wait for its focus.
    if (!bridge::press(platform::kKeyCodeCarrier, pid, platform::kNoFlags,
                       all.substr(start, length)))
      return start;
    start += length;
  }
  return all.size();
}
