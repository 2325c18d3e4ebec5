#include <algorithm>

#include "AppDelegate.h"
#include "bridge/copyInstead.h"
#include "bridge/handOver.h"
#include "bridge/utf16.h"

void AppDelegate::insert(const std::string& text, long back) {
  // Trust comes first: with both missing, the user learns about the permission.
  if (!platform::Accessibility::shared().isProcessTrusted())
    return bridge::copyInstead(*this, bridge::reasonTitle(bridge::notTrustedTitle()), text);
  if (!bridge::isLive(target))
    return bridge::copyInstead(*this, bridge::reasonTitle(bridge::kNoTargetTitle), text);
  // The pending keystrokes stay with this application even if `target` moves on.
  std::shared_ptr<platform::RunningApplication> app = target;
  bridge::handOver(panel.get(), *app);
  const long presses = std::clamp(back, 0L, kMaxBack);
  platform::MainQueue::main().after(
      bridge::kKeystrokeDelay, [delegate = weak_from_this(), app, text, presses] {
        // Keys that cannot reach the target are not typed into the void; what it took stays
        // there, only the rest is copied.
        const std::u16string units = bridge::utf16(text);
        const std::size_t typed = typeUnits(units, app->processIdentifier());
        if (typed < units.size()) {
          if (auto self = delegate.lock()) {
            if (typed == 0)
              bridge::copyInstead(*self, bridge::reasonTitle(bridge::kNoTargetTitle), text);
            else
              self->copyUntypedRest(std::u16string_view(units).substr(typed));
          }
          return;
        }
        for (long press = 0; press < presses; ++press)
          key(platform::kKeyCodeLeftArrow, app->processIdentifier());
      });
}
