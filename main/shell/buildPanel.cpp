/*
 * Builds the floating palette window and the web view that fills it, and keeps both in members.
 * The web view's configuration is completed before the view is created, and the page is loaded
 * last, once the view sits in the panel. The page reaches the application through the "tas"
 * message handler, while the user's own entries go the other way as a script.
 */
#include <filesystem>

#include "AppDelegate.h"

namespace {

constexpr platform::Rect kContentRect{0, 0, 360, 620};
// The nonactivating style lets the palette take clicks while the application the user is typing in
// stays active.
constexpr unsigned kStyleMask = platform::style::titled | platform::style::closable |
                                platform::style::resizable | platform::style::utilityWindow |
                                platform::style::nonactivatingPanel;
constexpr unsigned kCollectionBehavior =
    platform::collection::canJoinAllSpaces | platform::collection::fullScreenAuxiliary;
constexpr platform::Size kMinSize{280, 320};
constexpr const char* kTitle = "Tastova";
constexpr const char* kFrameAutosaveName = "Tastova";
constexpr const char* kMessageHandlerName = "tas";

}  // namespace

void AppDelegate::buildPanel() {
  auto& windowing = platform::Windowing::shared();
  panel = windowing.createPanel(platform::PanelClass{}, kContentRect, kStyleMask,
                                platform::kBackingStoreBuffered, false);
  panel->setTitle(kTitle);
  panel->setLevel(platform::kFloatingWindowLevel);
  // The palette stays up while the application is inactive, which is its normal state.
  panel->setHidesOnDeactivate(false);
  panel->setFloatingPanel(true);
  panel->setBecomesKeyOnlyIfNeeded(true);
  panel->setCollectionBehavior(kCollectionBehavior);
  panel->setMinSize(kMinSize);
  panel->setDelegate(weak_from_this());
  // Centre first: a frame saved by an earlier run then wins.
  panel->center();
  panel->setFrameAutosaveName(kFrameAutosaveName);

  // The handler is in place before the page's first script runs.
  platform::WebViewConfiguration configuration;
  // Weak, like the panel's delegate: this object holds the web view, so a strong reference back
  // could form a cycle.
  configuration.addScriptMessageHandler(weak_from_this(), kMessageHandlerName);
  // Empty means there is no entries file. A file that fails to parse still gives a script,
  // carrying the error's position.
  if (auto ownEntries = ownEntriesScript(); !ownEntries.empty())
    configuration.addUserScript(std::move(ownEntries));
  web = windowing.createWebView(panel->contentBounds(), configuration);
  web->setAutoresizingMask(platform::kAutoresizeWidthSizable | platform::kAutoresizeHeightSizable);
  web->setDrawsBackground(false);
  panel->addSubview(web);

  const std::filesystem::path folder =
      std::filesystem::path(platform::Bundle::main().resourcePath()) / "web";
  web->loadFileURL((folder / "taskpane.html").string(), folder.string());
}
