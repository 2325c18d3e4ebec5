// Desktop entries: the Exec key's quoting, then the value escapes of the file format; and
// reading an entry back as a session would.
#include <glib.h>

#include <filesystem>
#include <string_view>

#include "gtk/DesktopEntry.h"

namespace gtk {
namespace {

constexpr const char* kGroup = G_KEY_FILE_DESKTOP_GROUP;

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

// The program the Exec key starts, with its quoting and the doubled percent signs undone.
std::string execProgram(GKeyFile* file) {
  gchar* exec = g_key_file_get_string(file, kGroup, G_KEY_FILE_DESKTOP_KEY_EXEC, nullptr);
  gchar** argv = nullptr;
  std::string program;
  if (exec && g_shell_parse_argv(exec, nullptr, &argv, nullptr)) {
    for (std::string_view rest = argv[0]; !rest.empty(); rest.remove_prefix(1)) {
      program += rest.front();
      if (rest.starts_with("%%")) rest.remove_prefix(1);
    }
  }
  g_strfreev(argv);
  g_free(exec);
  return program;
}

// A session skips an entry whose enabled key is anything but true.
bool disabled(GKeyFile* file) {
  constexpr const char* key = "X-GNOME-Autostart-enabled";
  return g_key_file_has_key(file, kGroup, key, nullptr) &&
         !g_key_file_get_boolean(file, kGroup, key, nullptr);
}

std::string commonKeys(const DesktopApp& app) {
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
         "Terminal=false\n";
}

}  // namespace

bool startsAtLogin(const std::string& path, const std::string& executable) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  GKeyFile* file = g_key_file_new();
  const bool starts =
      g_key_file_load_from_file(file, path.c_str(), G_KEY_FILE_NONE, nullptr) &&
      !g_key_file_get_boolean(file, kGroup, G_KEY_FILE_DESKTOP_KEY_HIDDEN, nullptr) &&
      !disabled(file) && execProgram(file) == executable;
  g_key_file_free(file);
  return starts;
}

std::string autostartEntry(const DesktopApp& app) {
  return commonKeys(app) + "X-GNOME-Autostart-enabled=true\n";
}

// Grouped with the window by its class; hidden by the desktop once the copy is gone.
std::string launcherEntry(const DesktopApp& app) {
  return commonKeys(app) + "TryExec=" + escapedValue(app.executable) +
         "\n"
         "GenericName=Zeichenpalette\n"
         "Categories=Utility;TextTools;\n"
         "StartupNotify=false\n"
         "StartupWMClass=Tastova\n";
}

}  // namespace gtk
