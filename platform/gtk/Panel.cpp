// The palette window.
#include <cmath>
#include <vector>

#include "PanelSurface.h"
#include "Panels.h"
#include "WebViews.h"
#include "gtk/Menus.h"
#include "gtk/SavedFrame.h"

namespace gtk {
namespace {

// Moves and resizes are saved once they have settled, not on every step of a drag.
constexpr guint kSaveDelayMs = 400;

int whole(double value) { return static_cast<int>(std::lround(value)); }

// The usable part of every monitor, the primary one first.
std::vector<platform::Rect> workAreas() {
  GdkDisplay* display = gdk_display_get_default();
  GdkMonitor* primary = gdk_display_get_primary_monitor(display);
  std::vector<platform::Rect> areas;
  const int count = gdk_display_get_n_monitors(display);
  for (int index = 0; index < count; ++index) {
    GdkMonitor* monitor = gdk_display_get_monitor(display, index);
    GdkRectangle area{};
    gdk_monitor_get_workarea(monitor, &area);
    const platform::Rect rect{double(area.x), double(area.y), double(area.width),
                              double(area.height)};
    areas.insert(monitor == primary ? areas.begin() : areas.end(), rect);
  }
  if (areas.empty()) areas.push_back({0, 0, 1280, 800});
  return areas;
}

}  // namespace

GtkPanel::GtkPanel(const platform::PanelClass& panelClass, platform::Rect contentRect,
                   unsigned styleMask, PanelSurroundings surroundings)
    : window_(GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL))),
      class_(panelClass),
      surroundings_(std::move(surroundings)) {
  g_object_ref_sink(window_);
  surface_ = makePanelSurface(window_);
  GdkScreen* screen = gtk_widget_get_screen(GTK_WIDGET(window_));
  if (GdkVisual* rgba = gdk_screen_get_rgba_visual(screen);
      rgba && gdk_screen_is_composited(screen))
    gtk_widget_set_visual(GTK_WIDGET(window_), rgba);
  surface_->resize(whole(contentRect.width), whole(contentRect.height));
  surface_->move(whole(contentRect.x), whole(contentRect.y));
  gtk_window_set_decorated(window_, (styleMask & platform::style::titled) != 0);
  gtk_window_set_deletable(window_, (styleMask & platform::style::closable) != 0);
  gtk_window_set_resizable(window_, (styleMask & platform::style::resizable) != 0);
  if (styleMask & platform::style::utilityWindow)
    gtk_window_set_type_hint(window_, GDK_WINDOW_TYPE_HINT_UTILITY);
  // A non-activating panel is shown without taking the focus from the user's application.
  if (styleMask & platform::style::nonactivatingPanel) gtk_window_set_focus_on_map(window_, FALSE);
  surface_->allowKeyboard(class_.canBecomeKeyWindow);
  const bool showsInTaskbar = *surroundings_.policy == platform::ActivationPolicy::regular;
  gtk_window_set_skip_taskbar_hint(window_, !showsInTaskbar);
  gtk_window_set_skip_pager_hint(window_, !showsInTaskbar);
  gtk_window_add_accel_group(window_, mainMenuAccelerators());
  // No minimise button: only moving, resizing and closing, as the style allows.
  functions_ = GDK_FUNC_MOVE;
  if (styleMask & platform::style::resizable) functions_ |= GDK_FUNC_RESIZE;
  if (styleMask & platform::style::closable) functions_ |= GDK_FUNC_CLOSE;
  g_signal_connect(window_, "realize", G_CALLBACK(realized), this);
  g_signal_connect(window_, "delete-event", G_CALLBACK(deleted), this);
  g_signal_connect(window_, "configure-event", G_CALLBACK(configured), this);
  g_signal_connect(window_, "notify::is-active", G_CALLBACK(activeChanged), this);
}

GtkPanel::~GtkPanel() {
  if (pendingSave_) g_source_remove(pendingSave_);
  g_signal_handlers_disconnect_by_data(window_, this);
  // The surface's handlers belong to the window: they go before it.
  surface_.reset();
  gtk_widget_destroy(GTK_WIDGET(window_));
  g_object_unref(window_);
}

void GtkPanel::setTitle(const std::string& title) { gtk_window_set_title(window_, title.c_str()); }

void GtkPanel::setLevel(int level) {
  level_ = level;
  applyKeepAbove();
}

void GtkPanel::setFloatingPanel(bool floating) {
  floating_ = floating;
  applyKeepAbove();
}

void GtkPanel::applyKeepAbove() {
  gtk_window_set_keep_above(window_, floating_ || level_ >= platform::kFloatingWindowLevel);
}

void GtkPanel::setBecomesKeyOnlyIfNeeded(bool onlyIfNeeded) {
  onlyIfNeeded_ = onlyIfNeeded;
  surface_->allowKeyboard(class_.canBecomeKeyWindow && !onlyIfNeeded);
}

void GtkPanel::setCollectionBehavior(unsigned behavior) {
  onEveryDesktop_ = behavior & platform::collection::canJoinAllSpaces;
  if (onEveryDesktop_)
    gtk_window_stick(window_);
  else
    gtk_window_unstick(window_);
}

void GtkPanel::setMinSize(platform::Size size) {
  GdkGeometry geometry{};
  minSize_ = size;
  geometry.min_width = whole(size.width);
  geometry.min_height = whole(size.height);
  gtk_window_set_geometry_hints(window_, nullptr, &geometry, GDK_HINT_MIN_SIZE);
}

void GtkPanel::center() {
  const platform::Rect area = workAreas().front();
  int width = 0, height = 0;
  gtk_window_get_size(window_, &width, &height);
  surface_->move(whole(area.x + (area.width - width) / 2),
                 whole(area.y + (area.height - height) / 2));
}

void GtkPanel::setFrameAutosaveName(const std::string& name) {
  autosaveName_ = name;
  // A frame from another screen layout, or a damaged one, must not make a window that cannot
  // be seen or that no web view can back.
  if (auto saved = savedFrame(*surroundings_.frames, name)) {
    const platform::Rect frame = fitFrame(*saved, workAreas(), minSize_);
    surface_->move(whole(frame.x), whole(frame.y));
    surface_->resize(whole(frame.width), whole(frame.height));
  }
}

platform::Rect GtkPanel::frame() const {
  const GdkPoint corner = surface_->position();
  int width = 0, height = 0;
  gtk_window_get_size(window_, &width, &height);
  return {double(corner.x), double(corner.y), double(width), double(height)};
}

platform::Rect GtkPanel::contentBounds() const {
  platform::Rect all = frame();
  return {0, 0, all.width, all.height};
}

void GtkPanel::addSubview(std::shared_ptr<platform::WebView> view) {
  auto* webView = dynamic_cast<WebKitView*>(view.get());
  if (!webView) return;
  if (GtkWidget* old = gtk_bin_get_child(GTK_BIN(window_)))
    gtk_container_remove(GTK_CONTAINER(window_), old);
  gtk_container_add(GTK_CONTAINER(window_), webView->widget());
  webView->onNeedsKeyboard = [this](bool needs) { needsKeyboard(needs); };
  webView->onGivesKeyboardBack = [this] { giveKeyboardBack(); };
  content_ = std::move(view);
}

// The panel takes the keyboard only while the page's text field needs it.
void GtkPanel::needsKeyboard(bool needs) {
  if (!onlyIfNeeded_ || !class_.canBecomeKeyWindow) return;
  surface_->allowKeyboard(needs);
  if (!needs || !isVisible()) return;
  // Once per taking: the page reports again while the window manager is activating the panel.
  if (!keyboardFrom_) keyboardFrom_ = surroundings_.keyboardReturn.holder(window_);
  surface_->takeKeyboard();
}

// The window the keyboard came from gets it back, as the page's field had never been used.
void GtkPanel::giveKeyboardBack() {
  if (!onlyIfNeeded_ || !gtk_window_is_active(window_)) return;
  surface_->releaseKeyboard();
  if (keyboardFrom_) surroundings_.keyboardReturn.giveBack(*keyboardFrom_);
  keyboardFrom_.reset();
}

// A minimised palette is not on screen either: it has no taskbar entry to come back from.
bool GtkPanel::isVisible() const {
  GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(window_));
  return gtk_widget_get_visible(GTK_WIDGET(window_)) && window &&
         !(gdk_window_get_state(window) & GDK_WINDOW_STATE_ICONIFIED);
}

void GtkPanel::orderFrontRegardless() {
  // Before showing: a window hidden while minimised would otherwise be mapped minimised again.
  gtk_window_deiconify(window_);
  if (!gtk_widget_get_visible(GTK_WIDGET(window_))) {
    if (hiddenFrame_) surface_->move(whole(hiddenFrame_->x), whole(hiddenFrame_->y));
    gtk_widget_show_all(GTK_WIDGET(window_));
    // The window manager forgets a hidden window's desktops, and GTK maps it again on the
    // current one alone.
    if (onEveryDesktop_) gtk_window_stick(window_);
  }
  gdk_window_raise(gtk_widget_get_window(GTK_WIDGET(window_)));
}

void GtkPanel::orderOut() {
  if (!gtk_widget_get_visible(GTK_WIDGET(window_))) return;
  hiddenFrame_ = frame();
  if (!autosaveName_.empty()) saveFrame(*surroundings_.frames, autosaveName_, *hiddenFrame_);
  gtk_widget_hide(GTK_WIDGET(window_));
}

bool GtkPanel::isKeyWindow() const { return gtk_window_is_active(window_); }

// The focus goes to whichever window is activated next; this window stops accepting it.
void GtkPanel::resignKeyWindow() {
  if (onlyIfNeeded_) surface_->releaseKeyboard();
}

void GtkPanel::realized(GtkWidget* widget, gpointer data) {
  gdk_window_set_functions(gtk_widget_get_window(widget),
                           static_cast<GdkWMFunction>(static_cast<GtkPanel*>(data)->functions_));
}

// Another window has the keyboard now: the next taking starts from there.
void GtkPanel::activeChanged(GObject*, GParamSpec*, gpointer data) {
  auto* self = static_cast<GtkPanel*>(data);
  if (!gtk_window_is_active(self->window_)) self->keyboardFrom_.reset();
}

gboolean GtkPanel::configured(GtkWidget*, GdkEvent*, gpointer data) {
  auto* self = static_cast<GtkPanel*>(data);
  if (self->autosaveName_.empty()) return FALSE;
  if (self->pendingSave_) g_source_remove(self->pendingSave_);
  self->pendingSave_ = g_timeout_add(kSaveDelayMs, saveNow, self);
  return FALSE;
}

gboolean GtkPanel::saveNow(gpointer data) {
  auto* self = static_cast<GtkPanel*>(data);
  self->pendingSave_ = 0;
  if (self->isVisible()) saveFrame(*self->surroundings_.frames, self->autosaveName_, self->frame());
  return G_SOURCE_REMOVE;
}

// Closing only hides the panel.
gboolean GtkPanel::deleted(GtkWidget*, GdkEvent*, gpointer data) {
  static_cast<GtkPanel*>(data)->orderOut();
  return TRUE;
}

}  // namespace gtk
