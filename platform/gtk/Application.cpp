// The application object on the GLib main loop.
#include <gtk/gtk.h>

#include "AppIcon.h"
#include "gtk/Application.h"
#include "gtk/Menus.h"

namespace gtk {
namespace {

// Whether any toplevel window is shown: the flag reopen hands to the delegate.
bool hasVisibleWindows() {
  GList* windows = gtk_window_list_toplevels();
  bool visible = false;
  for (GList* each = windows; each && !visible; each = each->next)
    visible = gtk_window_get_window_type(GTK_WINDOW(each->data)) == GTK_WINDOW_TOPLEVEL &&
              gtk_widget_get_visible(GTK_WIDGET(each->data));
  g_list_free(windows);
  return visible;
}

class Application : public platform::Application {
 public:
  Application(std::string resources, std::shared_ptr<platform::ActivationPolicy> policy,
              EditingAction editingAction, InstanceClaim claimInstance,
              std::function<void()> onToggle)
      : resources_(std::move(resources)),
        loop_(g_main_loop_new(nullptr, FALSE)),
        policy_(std::move(policy)),
        claimInstance_(std::move(claimInstance)),
        onToggle_(std::move(onToggle)),
        responders_{[this] { terminate(); }, std::move(editingAction)} {}
  ~Application() override { g_main_loop_unref(loop_); }
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  void setDelegate(std::shared_ptr<platform::ApplicationDelegate> delegate) override {
    delegate_ = std::move(delegate);
  }
  void setActivationPolicy(platform::ActivationPolicy value) override { *policy_ = value; }

  // Launching finishes on the first turn of the loop, so that a terminate during it is heard.
  // A launch while this bundle already runs hands over to that instance and exits instead.
  void run() override {
    useApplicationIcon(resources_);
    instance_ = claimInstance_();
    if (instance_)
      instance_->watch({[this] {
                          if (delegate_)
                            delegate_->applicationShouldHandleReopen(hasVisibleWindows());
                        },
                        onToggle_,
                        [this](const std::vector<std::string>& arguments) {
                          if (delegate_) delegate_->applicationDidReceiveArguments(arguments);
                        }});
    g_idle_add_full(G_PRIORITY_DEFAULT, finishLaunching, this, nullptr);
    g_main_loop_run(loop_);
  }

  void activateIgnoringOtherApps(bool) override { forEachModalWindow(gtk_window_present); }

  // An alert waiting for its answer turns a loop of its own inside ours: it ends unanswered,
  // or ours would not end before the user answered it.
  void terminate() override {
    instance_.reset();
    forEachModalWindow([](GtkWindow* window) {
      if (GTK_IS_DIALOG(window)) gtk_dialog_response(GTK_DIALOG(window), GTK_RESPONSE_NONE);
    });
    g_main_loop_quit(loop_);
  }

  void setMainMenu(std::shared_ptr<platform::Menu> menu) override {
    setMainMenuAccelerators(menu, responders_);
  }

 private:
  static void forEachModalWindow(void (*action)(GtkWindow*)) {
    GList* windows = gtk_window_list_toplevels();
    for (GList* each = windows; each; each = each->next) {
      GtkWindow* window = GTK_WINDOW(each->data);
      if (gtk_widget_get_visible(GTK_WIDGET(window)) && gtk_window_get_modal(window))
        action(window);
    }
    g_list_free(windows);
  }

  static gboolean finishLaunching(gpointer data) {
    auto* self = static_cast<Application*>(data);
    if (self->delegate_) self->delegate_->applicationDidFinishLaunching();
    return G_SOURCE_REMOVE;
  }

  std::string resources_;
  GMainLoop* loop_;
  std::shared_ptr<platform::ActivationPolicy> policy_;
  InstanceClaim claimInstance_;
  std::function<void()> onToggle_;
  platform::MenuResponders responders_;
  std::shared_ptr<platform::ApplicationDelegate> delegate_;
  std::shared_ptr<posix::InstanceListener> instance_;
};

}  // namespace

void initialize(int& argc, char**& argv) { gtk_init(&argc, &argv); }

std::string displayName() {
  GdkDisplay* display = gdk_display_get_default();
  return display ? gdk_display_get_name(display) : "";
}

std::shared_ptr<platform::Application> makeApplication(
    std::string resources, std::shared_ptr<platform::ActivationPolicy> policy,
    EditingAction editingAction, InstanceClaim claimInstance, std::function<void()> onToggle) {
  return std::make_shared<Application>(std::move(resources), std::move(policy),
                                       std::move(editingAction), std::move(claimInstance),
                                       std::move(onToggle));
}

}  // namespace gtk
