#include <memory>
#include <optional>
#include <string>

#include "AppDelegate.h"
#include "bridge/copyInstead.h"
#include "bridge/graphemes.h"
#include "bridge/handOver.h"
#include "bridge/pasteboardSnapshot.h"
#include "bridge/wrapNotices.h"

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
  // Read right before the copy keystroke.
  long changeCountAtCopy;
  platform::Pid pid;
};

enum class Copy { none, byTarget, unclear };

// What the pasteboard tells of the copy keystroke. A copy another program made meanwhile is
// not the selection, and then the target's copy, if any, is gone. Where the platform cannot
// tell the owner, the target's copy is the one change since the start, made after the
// keystroke; any other change leaves it unclear whose copy is there.
Copy copyOf(platform::Pasteboard& pasteboard, const PendingWrap& wrap) {
  const long now = pasteboard.changeCount();
  if (now == wrap.changeCount) return Copy::none;
  if (const auto owner = pasteboard.ownerPid())
    return *owner == wrap.pid ? Copy::byTarget : Copy::unclear;
  const bool onlyTheKeystrokes =
      wrap.changeCountAtCopy == wrap.changeCount && now == wrap.changeCount + 1;
  return onlyTheKeystrokes ? Copy::byTarget : Copy::unclear;
}

// Puts the user's pasteboard back, unless another program's copy holds it now: that one is
// the user's newest and stays.
void putBack(platform::Pasteboard& pasteboard, const PendingWrap& wrap) {
  if (const auto owner = pasteboard.ownerPid(); owner && *owner != wrap.pid) return;
  bridge::restore(pasteboard, wrap.snapshot);
  if (auto delegate = wrap.delegate.lock(); delegate && !wrap.snapshot.leftOut.empty())
    delegate->toast(bridge::kNotKeptTitle, bridge::listOfTypes(wrap.snapshot.leftOut));
}

// The next wrap may start; what could not be typed goes to the pasteboard instead.
void endWrap(const PendingWrap& wrap, const std::optional<std::string>& untyped) {
  auto delegate = wrap.delegate.lock();
  if (!delegate) return;
  delegate->wrapping = false;
  if (untyped)
    bridge::copyInstead(*delegate, bridge::reasonTitle(bridge::noTargetTitle()), *untyped);
}

// Typing the opening string now would replace a selection that we hold no copy of.
void typeNothing(platform::Pasteboard& pasteboard, const PendingWrap& wrap) {
  putBack(pasteboard, wrap);
  endWrap(wrap, std::nullopt);
  if (auto delegate = wrap.delegate.lock())
    delegate->toast(bridge::kSelectionUnreadTitle, wrap.open + "…" + wrap.close);
}

// Without a usable selection: the opening string alone, and the page keeps the pair open for
// the closing one.
void typeOpening(const PendingWrap& wrap) {
  if (!AppDelegate::type(wrap.open, wrap.pid)) return endWrap(wrap, wrap.open + wrap.close);
  endWrap(wrap, std::nullopt);
  if (auto delegate = wrap.delegate.lock(); delegate && delegate->web)
    delegate->web->evaluateJavaScript(kBracketOpenScript);
}

// Reads the copied selection, puts the user's pasteboard back and types the result.
void finishWrap(const PendingWrap& wrap) {
  auto& pasteboard = platform::Pasteboard::general();
  const Copy copy = copyOf(pasteboard, wrap);
  if (copy == Copy::unclear) return typeNothing(pasteboard, wrap);
  std::string selection;
  if (copy == Copy::byTarget) {
    auto text = pasteboard.string();
    // An owner too slow to hand its text over: the selection is there, unread.
    if (!text && pasteboard.offersPlainText()) return typeNothing(pasteboard, wrap);
    selection = text.value_or("");
    putBack(pasteboard, wrap);
  }
  if (selection.empty() || bridge::graphemeCount(selection) > kMaxSelectionCharacters)
    return typeOpening(wrap);
  const std::string text = wrap.open + selection + wrap.close;
  if (!AppDelegate::type(text, wrap.pid)) return endWrap(wrap, text);
  endWrap(wrap, std::nullopt);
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
  if (platform::Workspace::shared().isTerminal(*target)) {
    // Typing there adds to the command line rather than replacing the selection, and the
    // copy keystroke would interrupt the program running in it: no selection is usable.
    auto pending = std::make_shared<PendingWrap>(
        PendingWrap{weak_from_this(), open, close, {}, 0, 0, target->processIdentifier()});
    platform::MainQueue::main().after(bridge::kKeystrokeDelay,
                                      [pending] { typeOpening(*pending); });
    return;
  }
  auto& pasteboard = platform::Pasteboard::general();
  auto snapshot = bridge::takeSnapshot(pasteboard);
  const long changeCount = pasteboard.changeCount();
  auto pending = std::make_shared<PendingWrap>(
      PendingWrap{weak_from_this(), open, close, std::move(snapshot), changeCount, changeCount,
                  target->processIdentifier()});
  platform::MainQueue::main().after(bridge::kKeystrokeDelay, [pending] {
    pending->changeCountAtCopy = platform::Pasteboard::general().changeCount();
    // Nothing reached the target, so nothing was copied: as without a target.
    if (!key(platform::kKeyCodeC, pending->pid, platform::kCommandFlag))
      return endWrap(*pending, pending->open + pending->close);
    platform::MainQueue::main().after(kCopyDelay, [pending] { finishWrap(*pending); });
  });
}
