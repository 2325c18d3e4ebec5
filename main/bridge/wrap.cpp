#include <memory>
#include <optional>
#include <string>

#include "AppDelegate.h"
#include "bridge/copyInstead.h"
#include "bridge/graphemes.h"
#include "bridge/handOver.h"
#include "bridge/pasteboardSnapshot.h"

namespace {

// Time the target gets to put its selection on the pasteboard after Command+C.
constexpr double kCopyDelay = 0.18;
// A longer selection is not retyped: it stays selected and only the opening string is typed.
constexpr std::size_t kMaxSelectionCharacters = 2000;
constexpr const char* kBracketOpenScript = "window.tasKlammerOffen && window.tasKlammerOffen()";

// What one wrap carries from its start through its two delayed steps.
struct PendingWrap {
  std::weak_ptr<AppDelegate> delegate;
  std::string open, close;
  bridge::PasteboardSnapshot snapshot;
  long changeCount;
  platform::Pid pid;
  // The desktop layer copies a terminal's selection itself, on the target's behalf.
  platform::Pid ownPid;
};

// Whether the pasteboard changed since the start and the target made the change: a copy
// another program made meanwhile is neither the selection nor to be overwritten. Where the
// platform cannot tell the owner, any change is taken for the target's.
bool copiedByTarget(platform::Pasteboard& pasteboard, const PendingWrap& wrap) {
  if (pasteboard.changeCount() == wrap.changeCount) return false;
  const auto owner = pasteboard.ownerPid();
  return !owner || *owner == wrap.pid || *owner == wrap.ownPid;
}

// The next wrap may start; what could not be typed goes to the pasteboard instead.
void endWrap(const PendingWrap& wrap, const std::optional<std::string>& untyped) {
  auto delegate = wrap.delegate.lock();
  if (!delegate) return;
  delegate->wrapping = false;
  if (untyped)
    bridge::copyInstead(*delegate, bridge::reasonTitle(bridge::noTargetTitle()), *untyped);
}

// Reads the copied selection, puts the user's pasteboard back and types the result.
void finishWrap(const PendingWrap& wrap) {
  auto& pasteboard = platform::Pasteboard::general();
  std::string selection;
  if (copiedByTarget(pasteboard, wrap)) selection = pasteboard.string().value_or("");
  if (copiedByTarget(pasteboard, wrap)) bridge::restore(pasteboard, wrap.snapshot);
  const bool wrapsSelection =
      !selection.empty() && bridge::graphemeCount(selection) <= kMaxSelectionCharacters;
  const std::string text = wrapsSelection ? wrap.open + selection + wrap.close : wrap.open;
  if (!AppDelegate::type(text, wrap.pid))
    return endWrap(wrap, wrapsSelection ? text : wrap.open + wrap.close);
  endWrap(wrap, std::nullopt);
  if (auto delegate = wrap.delegate.lock(); !wrapsSelection && delegate && delegate->web)
    delegate->web->evaluateJavaScript(kBracketOpenScript);
}

}  // namespace

void AppDelegate::wrap(const std::string& open, const std::string& close) {
  // A second wrap in the first one's window would take the first one's copy of the
  // selection for the user's pasteboard; the selection it meant is the one being wrapped.
  if (wrapping) return;
  if (!platform::Accessibility::shared().isProcessTrusted() || !bridge::isLive(target)) {
    // The caret lands between the two strings, as if the wrap had found an empty selection.
    insert(open + close, static_cast<long>(bridge::graphemeCount(close)));
    return;
  }
  wrapping = true;
  bridge::handOver(panel.get(), *target);
  auto& pasteboard = platform::Pasteboard::general();
  auto pending = std::make_shared<PendingWrap>(PendingWrap{
      weak_from_this(), open, close, bridge::takeSnapshot(pasteboard), pasteboard.changeCount(),
      target->processIdentifier(), platform::ProcessInfo::processInfo().processIdentifier()});
  platform::MainQueue::main().after(bridge::kKeystrokeDelay, [pending] {
    // Nothing reached the target, so nothing was copied: as without a target.
    if (!key(platform::kKeyCodeC, pending->pid, platform::kCommandFlag))
      return endWrap(*pending, pending->open + pending->close);
    platform::MainQueue::main().after(kCopyDelay, [pending] { finishWrap(*pending); });
  });
}
