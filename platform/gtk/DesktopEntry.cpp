// Desktop entries: the Exec key's quoting, then the value escapes of the file format.
#include <string_view>

#include "gtk/DesktopEntry.h"

namespace gtk {
namespace {

// An argument in double quotes, where ", `, $ and \ take a backslash.
std::string quotedArgument(std::string_view argument) {
  std::string out = "\"";
  for (char c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
    if (c == '%') out += '%';  // a literal percent sign is doubled, as field codes use it
    out += c;
  }
  return out + "\"";
}

// A string value of the file: backslashes and control characters escaped.
std::string escapedValue(std::string_view value) {
  std::string out;
  for (char c : value) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace

std::string autostartEntry(const AutostartApp& app) {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=" +
         escapedValue(app.name) +
         "\n"
         "Comment=" +
         escapedValue(app.comment) +
         "\n"
         "Icon=" +
         escapedValue(app.icon) +
         "\n"
         "Exec=" +
         escapedValue(quotedArgument(app.executable)) +
         "\n"
         "Terminal=false\n"
         "X-GNOME-Autostart-enabled=true\n";
}

}  // namespace gtk
