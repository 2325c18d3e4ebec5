#pragma once

#include <memory>
#include <string>

#include "platform/Types.h"
#include "platform/WebView.h"

namespace platform {

namespace style {
inline constexpr unsigned titled = 1;
inline constexpr unsigned closable = 2;
inline constexpr unsigned resizable = 8;
inline constexpr unsigned utilityWindow = 16;
inline constexpr unsigned nonactivatingPanel = 128;
}  // namespace style

namespace collection {
inline constexpr unsigned canJoinAllSpaces = 1;
inline constexpr unsigned fullScreenAuxiliary = 256;
}  // namespace collection

inline constexpr int kFloatingWindowLevel = 3;
inline constexpr int kBackingStoreBuffered = 2;

// Window delegate role; the application answers none of its notifications.
class WindowDelegate {
 public:
  virtual ~WindowDelegate() = default;
};

// What the window class decides about focus.
struct PanelClass {
  bool canBecomeKeyWindow = true;
  bool canBecomeMainWindow = false;
};

// A floating panel window. Closing it only takes it off the screen.
class Panel {
 public:
  virtual ~Panel() = default;
  virtual void setTitle(const std::string& title) = 0;
  virtual void setLevel(int level) = 0;
  virtual void setHidesOnDeactivate(bool hides) = 0;
  virtual void setFloatingPanel(bool floating) = 0;
  virtual void setBecomesKeyOnlyIfNeeded(bool onlyIfNeeded) = 0;
  virtual void setCollectionBehavior(unsigned behavior) = 0;
  virtual void setMinSize(Size size) = 0;
  virtual void setDelegate(std::weak_ptr<WindowDelegate> delegate) = 0;
  virtual void center() = 0;
  // A frame saved under this name by an earlier run replaces the current one; later moves
  // and resizes are saved under it.
  virtual void setFrameAutosaveName(const std::string& name) = 0;
  virtual Rect contentBounds() const = 0;
  virtual void addSubview(std::shared_ptr<WebView> view) = 0;
  virtual bool isVisible() const = 0;
  // Shows the panel in front without activating the application.
  virtual void orderFrontRegardless() = 0;
  virtual void orderOut() = 0;
  virtual bool isKeyWindow() const = 0;
  virtual void resignKeyWindow() = 0;
};

// Creates windows and web views.
class Windowing {
 public:
  virtual ~Windowing() = default;
  virtual std::shared_ptr<Panel> createPanel(const PanelClass& panelClass, Rect contentRect,
                                             unsigned styleMask, int backing, bool defer) = 0;
  virtual std::shared_ptr<WebView> createWebView(Rect frame,
                                                 const WebViewConfiguration& configuration) = 0;

  static Windowing& shared();
};

}  // namespace platform
