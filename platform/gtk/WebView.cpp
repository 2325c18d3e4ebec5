// The palette's web view: WebKitGTK with named script-message handlers and a local page.
#include <string>
#include <vector>

#include "WebViews.h"
#include "webextension/HostContext.h"
#include "webextension/PageFolder.h"

namespace gtk {
namespace {

// Private channel of the panel's focus rule: the page (focus.js) says whether it needs the
// keyboard, or that it gives the keyboard "back".
constexpr const char* kFocusHandler = "tastovaPanelFocus";

constexpr const char* kReloadedNotice =
    "window.tasNativeToast && window.tasNativeToast(\"Palette neu geladen\", "
    "\"Ihre Anzeige wurde unerwartet beendet.\")";

struct Channel {
  std::string name;
  std::weak_ptr<platform::ScriptMessageHandler> handler;
};

void deleteChannel(gpointer data, GClosure*) { delete static_cast<Channel*>(data); }

G_GNUC_BEGIN_IGNORE_DEPRECATIONS
JSCValue* valueOf(WebKitJavascriptResult* result) {
  return webkit_javascript_result_get_js_value(result);
}
G_GNUC_END_IGNORE_DEPRECATIONS

void messageReceived(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
  auto* channel = static_cast<Channel*>(data);
  if (auto handler = channel->handler.lock())
    handler->userContentController(platform::ScriptMessage{channel->name, bodyOf(valueOf(result))});
}

void focusReported(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
  auto* self = static_cast<WebKitView*>(data);
  JSCValue* value = valueOf(result);
  if (self->onNeedsKeyboard)
    self->onNeedsKeyboard(jsc_value_is_boolean(value) && jsc_value_to_boolean(value));
  if (self->onGivesKeyboardBack && jsc_value_is_string(value)) self->onGivesKeyboardBack();
}

// Navigation stays inside the page folder; the page opens no windows.
gboolean decidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                      gpointer data) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
        WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    if (static_cast<WebKitView*>(data)->mayShow(uri)) return FALSE;
  }
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

bool isNavigation(WebKitContextMenuItem* item) {
  switch (webkit_context_menu_item_get_stock_action(item)) {
    case WEBKIT_CONTEXT_MENU_ACTION_GO_BACK:
    case WEBKIT_CONTEXT_MENU_ACTION_GO_FORWARD:
    case WEBKIT_CONTEXT_MENU_ACTION_STOP:
    case WEBKIT_CONTEXT_MENU_ACTION_RELOAD:
      return true;
    default:
      return false;
  }
}

// WebKit's own menu offers browsing (and Reload loses the page's state): only the editing
// entries of the search field stay, and a menu with nothing else is not shown.
gboolean contextMenu(WebKitWebView*, WebKitContextMenu* menu, GdkEvent*, WebKitHitTestResult*,
                     gpointer) {
  bool offersSomething = false;
  for (GList* item = webkit_context_menu_get_items(menu); item;) {
    auto* entry = static_cast<WebKitContextMenuItem*>(item->data);
    item = item->next;
    if (isNavigation(entry))
      webkit_context_menu_remove(menu, entry);
    else
      offersSomething |= !webkit_context_menu_item_is_separator(entry);
  }
  return !offersSomething;
}

WebKitUserContentManager* contentManager(const platform::WebViewConfiguration& configuration,
                                         WebKitView* view) {
  WebKitUserContentManager* manager = webkit_user_content_manager_new();
  // Connect before registering, so that no early message is lost.
  for (const auto& [name, handler] : configuration.scriptMessageHandlers) {
    std::string signal = "script-message-received::" + name;
    g_signal_connect_data(manager, signal.c_str(), G_CALLBACK(messageReceived),
                          new Channel{name, handler}, deleteChannel, GConnectFlags{});
    webkit_user_content_manager_register_script_message_handler(manager, name.c_str());
  }
  std::string focusSignal = std::string("script-message-received::") + kFocusHandler;
  g_signal_connect(manager, focusSignal.c_str(), G_CALLBACK(focusReported), view);
  webkit_user_content_manager_register_script_message_handler(manager, kFocusHandler);
  for (const std::string& source : configuration.userScripts) {
    WebKitUserScript* script =
        webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(manager, script);
    webkit_user_script_unref(script);
  }
  return manager;
}

}  // namespace

WebKitView::WebKitView(const platform::WebViewConfiguration& configuration,
                       std::shared_ptr<LiveWebViews> live)
    : live_(std::move(live)) {
  WebKitUserContentManager* manager = contentManager(configuration, this);
  // A context of its own, so that its web processes learn this view's folder.
  context_ = pagefolder::newGuardedContext(&folder_);
  view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "user-content-manager", manager,
                                       "web-context", context_, nullptr));
  g_object_unref(manager);
  g_object_ref_sink(view_);
  WebKitSettings* settings = webkit_web_view_get_settings(view_);
  webkit_settings_set_allow_file_access_from_file_urls(settings, FALSE);
  webkit_settings_set_allow_universal_access_from_file_urls(settings, FALSE);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  pagefolder::closeUnguardedConnections(settings);
  // Composited drawing keeps GL buffers in the web process for the page's life, about half
  // of all the memory the palette holds at rest; the page is drawn just as well without it.
  webkit_settings_set_hardware_acceleration_policy(settings,
                                                   WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  g_signal_connect(view_, "decide-policy", G_CALLBACK(decidePolicy), this);
  g_signal_connect(view_, "context-menu", G_CALLBACK(contextMenu), nullptr);
  g_signal_connect(view_, "web-process-terminated", G_CALLBACK(processEnded), this);
  g_signal_connect(view_, "load-changed", G_CALLBACK(loadChanged), this);
  g_signal_connect(view_, "hierarchy-changed", G_CALLBACK(windowChanged), this);
  live_->views.push_back(this);
}

WebKitView::~WebKitView() {
  std::erase(live_->views, this);
  g_signal_handlers_disconnect_by_data(view_, this);
  if (window_) g_signal_handlers_disconnect_by_data(window_, this);
  g_signal_handlers_disconnect_by_data(webkit_web_view_get_user_content_manager(view_), this);
  g_object_unref(view_);
  if (context_) {
    g_signal_handlers_disconnect_by_data(context_, &folder_);
    g_object_unref(context_);
  }
}

void WebKitView::setDrawsBackground(bool draws) {
  drawsBackground_ = draws;
  showBackground();
}

// Drawn without compositing, the view replaces what lies behind it rather than blending over
// it: where the page is transparent it paints its window's background colour instead, so
// the window still shows through as it would.
void WebKitView::showBackground() {
  GdkRGBA color{1, 1, 1, 1};
  GtkWidget* window = gtk_widget_get_toplevel(widget());
  if (!drawsBackground_ && gtk_widget_is_toplevel(window)) {
    GtkStyleContext* style = gtk_widget_get_style_context(window);
    GdkRGBA* behind = nullptr;
    gtk_style_context_get(style, gtk_style_context_get_state(style), "background-color", &behind,
                          nullptr);
    if (behind) color = *behind;
    gdk_rgba_free(behind);
  } else if (!drawsBackground_) {
    color.alpha = 0;
  }
  webkit_web_view_set_background_color(view_, &color);
}

// The window behind the view, and its style (a light or dark theme), decide its background.
void WebKitView::windowChanged(GtkWidget* widget, GtkWidget*, gpointer data) {
  auto* self = static_cast<WebKitView*>(data);
  if (self->window_) g_signal_handlers_disconnect_by_data(self->window_, self);
  GtkWidget* window = gtk_widget_get_toplevel(widget);
  self->window_ = gtk_widget_is_toplevel(window) ? window : nullptr;
  if (self->window_)
    g_signal_connect_swapped(self->window_, "style-updated",
                             G_CALLBACK(+[](WebKitView* view) { view->showBackground(); }), self);
  self->showBackground();
}

void WebKitView::loadFileURL(const std::string& file, const std::string& readAccessFolder) {
  if (!context_) return;  // no guard, no page
  std::error_code error;
  std::filesystem::path folder = std::filesystem::weakly_canonical(readAccessFolder, error);
  // A running web process keeps the folder it started with: a new folder needs a new process.
  if (!folder_.empty() && folder != folder_) webkit_web_view_terminate_web_process(view_);
  folder_ = error ? std::filesystem::path() : folder;
  gchar* uri = g_filename_to_uri(file.c_str(), nullptr, nullptr);
  if (uri) webkit_web_view_load_uri(view_, uri);
  g_free(uri);
}

void WebKitView::evaluateJavaScript(const std::string& script) {
  webkit_web_view_evaluate_javascript(view_, script.c_str(), static_cast<gssize>(script.size()),
                                      nullptr, nullptr, nullptr, nullptr, nullptr);
}

// A web process that ended on its own (a crash, the memory limit) leaves a blank palette that
// takes no clicks: the page is loaded again and says so once it is back.
void WebKitView::processEnded(WebKitWebView* view, WebKitWebProcessTerminationReason reason,
                              gpointer data) {
  if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;  // a new page folder, see above
  static_cast<WebKitView*>(data)->reloaded_ = true;
  webkit_web_view_reload(view);
}

void WebKitView::loadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
  auto* self = static_cast<WebKitView*>(data);
  if (event != WEBKIT_LOAD_FINISHED || !self->reloaded_) return;
  self->reloaded_ = false;
  self->evaluateJavaScript(kReloadedNotice);
}

bool WebKitView::mayShow(const char* uri) const { return pagefolder::isInside(uri, folder_); }

}  // namespace gtk
