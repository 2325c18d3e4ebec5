#include <algorithm>

#include "AppDelegate.h"
#include "bridge/handOver.h"

namespace {

constexpr const char* kNotTrustedTitle = "Bedienungshilfen fehlen, kopiert: ";
constexpr const char* kNoTargetTitle = "Kein Zielprogramm, kopiert: ";

}  // namespace

void AppDelegate::insert(const std::string& text, long back) {
  // Trust comes first: with both missing, the user learns about the permission.
  if (!platform::Accessibility::shared().isProcessTrusted()) {
    copy(text);
    toast(kNotTrustedTitle, text);
    return;
  }
  if (!bridge::isLive(target)) {
    copy(text);
    toast(kNoTargetTitle, text);
    return;
  }
  // The pending keystrokes stay with this application even if `target` moves on.
  std::shared_ptr<platform::RunningApplication> app = target;
  bridge::handOver(panel.get(), *app);
  const long presses = std::clamp(back, 0L, kMaxBack);
  platform::MainQueue::main().after(bridge::kKeystrokeDelay, [app, text, presses] {
    type(text, app->processIdentifier());
    for (long press = 0; press < presses; ++press)
      key(platform::kKeyCodeLeftArrow, app->processIdentifier());
  });
}
