#include <algorithm>
#include <string_view>

#include "AppDelegate.h"
#include "bridge/utf16.h"

namespace {

// The most units one event carries, short of keeping a surrogate pair together.
constexpr std::size_t kChunkUnits = 16;

bool isHighSurrogate(char16_t unit) { return (unit & 0xFC00) == 0xD800; }

void postChunk(std::u16string_view chunk, platform::Pid pid) {
  auto& events = platform::KeyboardEvents::shared();
  for (const bool keyDown : {true, false}) {
    if (auto event = events.createKeyboardEvent(platform::kKeyCodeCarrier, keyDown)) {
      event->setFlags(platform::kNoFlags);
      event->setUnicodeString(chunk);
      events.postToPid(pid, *event);
    }
  }
}

}  // namespace

void AppDelegate::type(const std::string& text, platform::Pid pid) {
  const std::u16string units = bridge::utf16(text);
  const std::u16string_view all(units);
  for (std::size_t start = 0; start < all.size();) {
    std::size_t length = std::min(kChunkUnits, all.size() - start);
    if (isHighSurrogate(all[start + length - 1]) && start + length < all.size()) ++length;
    postChunk(all.substr(start, length), pid);
    start += length;
  }
}
