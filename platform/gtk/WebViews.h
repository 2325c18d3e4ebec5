#pragma once

#include <webkit2/webkit2.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "gtk/EditingActions.h"
#include "platform/WebView.h"

namespace gtk {

class LiveWebViews;

// A WebKitGTK view with the page's script-message handlers.
class WebKitView : public platform::WebView {
 public:
  WebKitView(const platform::WebViewConfiguration& configuration,
             std::shared_ptr<LiveWebViews> live);
  ~WebKitView() override;
  WebKitView(const WebKitView&) = delete;
  WebKitView& operator=(const WebKitView&) = delete;

  void setAutoresizingMask(unsigned) override {}  // a GTK window's child always fills it
  void setDrawsBackground(bool draws) override;
  void loadFileURL(const std::string& file, const std::string& readAccessFolder) override;
  void evaluateJavaScript(const std::string& script) override;

  GtkWidget* widget() const { return GTK_WIDGET(view_); }
  // Called with true while an editable element of the page has the focus, false after.
  std::function<void(bool)> onNeedsKeyboard;
  // Called after the page let go of its editable element while it had the keyboard.
  std::function<void()> onGivesKeyboardBack;
  // Whether `uri` is a page the view may show: a file inside the read-access folder.
  bool mayShow(const char* uri) const;

 private:
  static void processEnded(WebKitWebView* view, WebKitWebProcessTerminationReason reason,
                           gpointer self);
  static void loadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self);

  std::shared_ptr<LiveWebViews> live_;
  WebKitWebContext* context_;  // null when the page guard is missing
  WebKitWebView* view_;
  std::filesystem::path folder_;
  bool reloaded_ = false;  // after a lost web process, until the page is back
};

class LiveWebViews {
 public:
  std::vector<WebKitView*> views;
};

// The message body as JSON: null when the value has no JSON form.
nlohmann::json bodyOf(JSCValue* value);

}  // namespace gtk
