// The windows' icon.
#include "AppIcon.h"

#include <gtk/gtk.h>

#include "platform/Bundle.h"

namespace gtk {

std::string applicationIcon() {
  // Asks the default screen's theme, so GTK must be initialised first.
  if (gtk_icon_theme_has_icon(gtk_icon_theme_get_default(), kIconName)) return kIconName;
  return platform::Bundle::main().resourcePath() + "/" + kIconName + ".png";
}

void useApplicationIcon() {
  const std::string icon = applicationIcon();
  // The fallback path contains a slash and so never equals the bare name, which tells the two
  // results apart.
  if (icon == kIconName)
    gtk_window_set_default_icon_name(kIconName);
  else
    gtk_window_set_default_icon_from_file(icon.c_str(), nullptr);
}

}  // namespace gtk
