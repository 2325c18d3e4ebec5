#include <memory>

#include "AppDelegate.h"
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
};

// Reads the copied selection, puts the user's pasteboard back and types the result.
void finishWrap(const PendingWrap& wrap) {
  auto& pasteboard = platform::Pasteboard::general();
  std::string selection;
  if (pasteboard.changeCount() != wrap.changeCount) selection = pasteboard.string().value_or("");
  if (pasteboard.changeCount() != wrap.changeCount) bridge::restore(pasteboard, wrap.snapshot);
  if (!selection.empty() && bridge::graphemeCount(selection) <= kMaxSelectionCharacters) {
    AppDelegate::type(wrap.open + selection + wrap.close, wrap.pid);
    return;
  }
  AppDelegate::type(wrap.open, wrap.pid);
  if (auto delegate = wrap.delegate.lock(); delegate && delegate->web)
    delegate->web->evaluateJavaScript(kBracketOpenScript);
}

}  // namespace

void AppDelegate::wrap(const std::string& open, const std::string& close) {
  if (!platform::Accessibility::shared().isProcessTrusted() || !bridge::isLive(target)) {
    // The caret lands between the two strings, as if the wrap had found an empty selection.
    insert(open + close, static_cast<long>(bridge::graphemeCount(close)));
    return;
  }
  bridge::handOver(panel.get(), *target);
  auto& pasteboard = platform::Pasteboard::general();
  auto pending = std::make_shared<PendingWrap>(
      PendingWrap{weak_from_this(), open, close, bridge::takeSnapshot(pasteboard),
                  pasteboard.changeCount(), target->processIdentifier()});
  platform::MainQueue::main().after(bridge::kKeystrokeDelay, [pending] {
    key(platform::kKeyCodeC, pending->pid, platform::kCommandFlag);
    platform::MainQueue::main().after(kCopyDelay, [pending] { finishWrap(*pending); });
  });
}
