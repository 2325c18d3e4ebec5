#include "AppDelegate.h"

namespace {

constexpr std::uint32_t kModifiers = platform::kControlKeyModifier | platform::kOptionKeyModifier;

constexpr std::uint32_t fourCharCode(const char (&code)[5]) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(code[0])) << 24 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(code[1])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(code[2])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(code[3]));
}

constexpr platform::HotKeyID kHotKeyID{fourCharCode("TSTV"), 1};

}  // namespace

void AppDelegate::registerHotKey() {
  auto& hotKeys = platform::HotKeys::shared();
  // Every press toggles, on a later turn of the loop; the handler itself returns at once.
  // It does not keep the application object alive; the queued toggle does, until it runs.
  hotKeys.installHandler([weak = weak_from_this()] {
    if (auto self = weak.lock()) platform::MainQueue::main().async([self] { self->togglePanel(); });
    return 0;
  });
  // A combination already taken elsewhere is not reported: the menu and reopen still work.
  hotKeyRef = hotKeys.registerHotKey(platform::kKeyCodeI, kModifiers, kHotKeyID, 0);
}
