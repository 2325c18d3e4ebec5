// The tray icon fallback. GtkStatusIcon is deprecated, yet it is GTK 3's only XEmbed tray.
#include "TrayIcon.h"

#include <algorithm>

#include "gtk/Menus.h"
#include "gtk/ShortcutText.h"

// Renders the title into a pixbuf and shows it as a GtkStatusIcon. Title, font and tray size are
// kept in fields, and a change to one of them repaints the whole picture through draw. The
// activate and popup-menu signals both end in clicked, which opens the widget that setMenu built.
// GTK holds this object as a raw pointer in its signal handlers, so they must be gone before it
// is.
G_GNUC_BEGIN_IGNORE_DEPRECATIONS

namespace gtk {
namespace {

PangoWeight pangoWeight(platform::FontWeight weight) {
  switch (weight) {
    case platform::FontWeight::medium:
      return PANGO_WEIGHT_MEDIUM;
    case platform::FontWeight::bold:
      return PANGO_WEIGHT_BOLD;
    default:
      return PANGO_WEIGHT_NORMAL;
  }
}

}  // namespace

TrayIcon::TrayIcon(platform::MenuResponders responders)
    : responders_(std::move(responders)), icon_(gtk_status_icon_new()) {
  // No name of its own: naming a docked icon takes its window down and maps a new one, which
  // the tray may embed before GDK has counted it (a GDK CRITICAL at start). The window class
  // stays the program's.
  g_signal_connect(icon_, "size-changed", G_CALLBACK(sizeChanged), this);
  g_signal_connect(icon_, "activate", G_CALLBACK(clicked), this);
  g_signal_connect(icon_, "popup-menu", G_CALLBACK(popup), this);
  draw(size_);
  gtk_status_icon_set_visible(icon_, TRUE);
}

TrayIcon::~TrayIcon() {
  // Disconnect first: if something else still holds the icon, a later signal would reach a
  // destroyed object.
  g_signal_handlers_disconnect_by_data(icon_, this);
  g_object_unref(icon_);
}

void TrayIcon::setMenu(std::shared_ptr<platform::Menu> menu) {
  // Build before the move, which leaves `menu` empty.
  menu_ = buildMenu(menu, responders_);
  model_ = std::move(menu);
}

void TrayIcon::setTitle(const std::string& title) {
  title_ = title;
  gtk_status_icon_set_title(icon_, title.c_str());
  draw(size_);
}

void TrayIcon::setFont(double size, platform::FontWeight weight) {
  fontSize_ = size;
  weight_ = weight;
  draw(size_);
}

void TrayIcon::setToolTip(const std::string& toolTip) {
  gtk_status_icon_set_tooltip_text(icon_, linuxShortcuts(toolTip).c_str());
}

// The title centred on a clear square of the tray's size.
void TrayIcon::draw(int size) {
  // The clamped size is stored, so a reported size of 0 draws at 16 and later title or font
  // changes reuse 16.
  size_ = std::max(size, 16);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size_, size_);
  cairo_t* cr = cairo_create(surface);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, "Sans");
  pango_font_description_set_weight(font, pangoWeight(weight_));
  // Points of the original menu bar grow with the tray: 15 points fill a 22 pixel tray.
  double pixels = std::min(fontSize_ * size_ / 22.0 * 1.2, size_ * 0.9);
  // In a 22 pixel tray, 13 points give 15.6 pixels, while 20 points would give 24 and are capped
  // at 19.8. Pango wants this in its own units, hence the factor.
  pango_font_description_set_absolute_size(font, pixels * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_layout_set_text(layout, title_.c_str(), -1);
  // Nothing shrinks a wide title: 30 pixels in a square of 22 start at -4 and are cut equally on
  // both sides.
  int width = 0, height = 0;
  pango_layout_get_pixel_size(layout, &width, &height);
  // Dark text in a light halo reads on light and dark trays alike.
  cairo_move_to(cr, (size_ - width) / 2.0, (size_ - height) / 2.0);
  pango_cairo_layout_path(cr, layout);
  // About 1.83 wide at size 22; at 16 the floor of 1.5 applies.
  cairo_set_line_width(cr, std::max(1.5, size_ / 12.0));
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
  // Preserve keeps the path for the fill, which must come second to cover the half of the halo
  // that lies inside the letters.
  cairo_stroke_preserve(cr);
  cairo_set_source_rgb(cr, 0.13, 0.13, 0.13);
  cairo_fill(cr);
  pango_font_description_free(font);
  g_object_unref(layout);
  cairo_destroy(cr);
  // The pixbuf is a copy, so the surface can go at once; the icon takes its own reference, so ours
  // is dropped too.
  GdkPixbuf* picture = gdk_pixbuf_get_from_surface(surface, 0, 0, size_, size_);
  cairo_surface_destroy(surface);
  gtk_status_icon_set_from_pixbuf(icon_, picture);
  g_object_unref(picture);
}

gboolean TrayIcon::sizeChanged(GtkStatusIcon*, gint size, gpointer self) {
  static_cast<TrayIcon*>(self)->draw(size);
  // TRUE tells GTK the picture already suits the new size; otherwise it would scale the old one.
  return TRUE;
}

void TrayIcon::clicked(GtkStatusIcon*, gpointer self) {
  auto* icon = static_cast<TrayIcon*>(self);
  // Until setMenu has run there is no widget, and a click does nothing. With a null event GTK uses
  // the one being handled.
  if (icon->menu_) gtk_menu_popup_at_pointer(GTK_MENU(icon->menu_), nullptr);
}

void TrayIcon::popup(GtkStatusIcon* status, guint, guint, gpointer self) { clicked(status, self); }

}  // namespace gtk

G_GNUC_END_IGNORE_DEPRECATIONS
