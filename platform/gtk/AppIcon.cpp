// The windows' icon.
#include "AppIcon.h"

#include <gtk/gtk.h>

namespace gtk {

std::string applicationIcon(const std::string& resources) {
  if (gtk_icon_theme_has_icon(gtk_icon_theme_get_default(), kIconName)) return kIconName;
  return resources + "/" + kIconName + ".png";
}

void useApplicationIcon(const std::string& resources) {
  const std::string icon = applicationIcon(resources);
  if (icon == kIconName)
    gtk_window_set_default_icon_name(kIconName);
  else
    gtk_window_set_default_icon_from_file(icon.c_str(), nullptr);
}

}  // namespace gtk
