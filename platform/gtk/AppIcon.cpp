// The windows' icon.
#include "AppIcon.h"

#include <gtk/gtk.h>

#include "platform/Bundle.h"

namespace gtk {

void useApplicationIcon() {
  if (gtk_icon_theme_has_icon(gtk_icon_theme_get_default(), kIconName)) {
    gtk_window_set_default_icon_name(kIconName);
    return;
  }
  std::string picture = platform::Bundle::main().resourcePath() + "/" + kIconName + ".png";
  gtk_window_set_default_icon_from_file(picture.c_str(), nullptr);
}

}  // namespace gtk
