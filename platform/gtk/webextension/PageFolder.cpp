// Files inside the page folder by canonical path, so "..", symlinks and look-alike sibling
// folders all fall outside.
#include "PageFolder.h"

#include <glib.h>

#include <string>

namespace pagefolder {

bool isInside(const char* uri, const std::filesystem::path& folder) {
  if (folder.empty() || !uri) return false;
  std::string text = uri;
  text = text.substr(0, text.find_first_of("?#"));
  gchar* name = g_filename_from_uri(text.c_str(), nullptr, nullptr);
  if (!name) return false;
  std::error_code error;
  std::filesystem::path path = std::filesystem::weakly_canonical(name, error);
  g_free(name);
  if (error) return false;
  // Relative by whole components, so "/x/web2" is not inside "/x/web".
  std::filesystem::path inside = path.lexically_relative(folder);
  return !inside.empty() && *inside.begin() != ".." && inside != ".";
}

bool mayLoad(const char* uri, const std::filesystem::path& folder) {
  if (!uri) return false;
  gchar* scheme = g_uri_parse_scheme(uri);
  std::string name = scheme ? scheme : "";
  g_free(scheme);
  if (name == "data" || name == "blob" || name == "about") return true;
  return name == "file" && isInside(uri, folder);
}

}  // namespace pagefolder
