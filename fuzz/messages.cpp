// Any bytes the page could post, decoded as a message body and carried through to its end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "AppDelegate.h"
#include "sim/Sim.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto body = nlohmann::json::parse(data, data + size, nullptr, false);

  sim::Sim sim;
  auto delegate = AppDelegate::create();
  platform::WebViewConfiguration configuration;
  configuration.addScriptMessageHandler(delegate, "tas");
  delegate->panel = platform::Windowing::shared().createPanel(
      {}, {0, 0, 320, 480}, 0, platform::kBackingStoreBuffered, false);
  delegate->web = platform::Windowing::shared().createWebView({0, 0, 320, 480}, configuration);
  auto target = sim.workspace->launch("com.example.editor");
  delegate->target = target;
  // A target with a selection, so that wraps go all the way through copy and restore.
  target->onKeyEvent = [&sim, pid = target->processIdentifier()](const sim::PostedEvent& event) {
    if (event.keyDown && event.code == platform::kKeyCodeC)
      sim.pasteboard->setContents({{{sim::kPlainTextType, "Wort"}}}, pid);
  };
  const std::vector<platform::PasteboardItemData> before = {
      {{sim::kPlainTextType, "kept"}, {"public.html", std::string("<b>\0</b>", 8)}}};
  sim.pasteboard->setContents(before);

  sim.webView()->postMessage(body);
  sim.advance(0.3);

  // With trust and a live target nothing may stay pending, and the user's pasteboard survives.
  if (sim.mainQueue->pendingCount() != 0 || sim.pasteboard->contents() != before) std::abort();
  return 0;
}
