// Modal alerts as GTK message dialogs, and the display's bell.
#include <gtk/gtk.h>

#include "gtk/Alerts.h"

namespace gtk {
namespace {

class Alerts : public platform::Alerts {
 public:
  long runModal(const platform::Alert& alert) override {
    std::vector<std::string> buttons = alert.buttons;
    if (buttons.empty()) buttons.push_back("OK");
    GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_OTHER,
                                               GTK_BUTTONS_NONE, "%s", alert.messageText.c_str());
    if (!alert.informativeText.empty())
      gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s",
                                               alert.informativeText.c_str());
    for (std::size_t i = 0; i < buttons.size(); ++i)
      gtk_dialog_add_button(GTK_DIALOG(dialog), buttons[i].c_str(), answer(i));
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), answer(0));
    gtk_window_set_title(GTK_WINDOW(dialog), "Tastova");
    gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
    gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
    gtk_window_set_deletable(GTK_WINDOW(dialog), buttons.size() == 1);

    long result = 0;
    // As on the original desktop, the dialog ends only with one of its buttons; Escape and
    // the close button count as the single button of an acknowledgement.
    while (result == 0) {
      gint response = gtk_dialog_run(GTK_DIALOG(dialog));
      // The application quits: no answer.
      if (response == GTK_RESPONSE_NONE) break;
      if (response >= answer(0) && response < answer(buttons.size()))
        result = response;
      else if (buttons.size() == 1)
        result = answer(0);
    }
    gtk_widget_destroy(dialog);
    return result;
  }

  void beep() override { gdk_display_beep(gdk_display_get_default()); }

 private:
  static gint answer(std::size_t index) {
    return static_cast<gint>(platform::kAlertFirstButtonReturn + static_cast<long>(index));
  }
};

}  // namespace

std::shared_ptr<platform::Alerts> makeAlerts() { return std::make_shared<Alerts>(); }

}  // namespace gtk
