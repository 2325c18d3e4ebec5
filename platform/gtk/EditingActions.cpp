// The main menu's edit actions, run by the web view that has the keyboard focus.
#include <utility>
#include <vector>

#include "WebViews.h"

namespace gtk {

std::shared_ptr<LiveWebViews> makeLiveWebViews() { return std::make_shared<LiveWebViews>(); }

void sendEditingAction(LiveWebViews& live, const std::string& action) {
  // Keys are the action names as menu items carry them, colon included. An action not listed here
  // matches nothing and is dropped silently.
  static const std::vector<std::pair<std::string, const char*>> commands = {
      {"undo:", WEBKIT_EDITING_COMMAND_UNDO},
      {"cut:", WEBKIT_EDITING_COMMAND_CUT},
      {"copy:", WEBKIT_EDITING_COMMAND_COPY},
      {"paste:", WEBKIT_EDITING_COMMAND_PASTE},
      {"selectAll:", WEBKIT_EDITING_COMMAND_SELECT_ALL},
      {"redo:", WEBKIT_EDITING_COMMAND_REDO}};
  for (const auto& [name, command] : commands) {
    if (name != action) continue;
    for (WebKitView* view : live.views) {
      // A view outside any window is its own toplevel, hence the window check. Only views in the
      // active window get the command, so an edit does not reach one in the background.
      GtkWidget* top = gtk_widget_get_toplevel(view->widget());
      if (GTK_IS_WINDOW(top) && gtk_window_is_active(GTK_WINDOW(top)))
        webkit_web_view_execute_editing_command(WEBKIT_WEB_VIEW(view->widget()), command);
    }
  }
}

}  // namespace gtk
