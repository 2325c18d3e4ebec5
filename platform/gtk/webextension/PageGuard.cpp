// Web process extension: the page's requests stay inside the folder the application named.
// Subresources, frames and navigations all pass through "send-request", so refusing there
// holds whatever the page's own policy says.
#include <webkit2/webkit-web-extension.h>

#include <filesystem>
#include <string>

#include "PageFolder.h"

namespace {

// Empty until the application names a folder: then no file may load.
std::filesystem::path& folder() {
  static std::filesystem::path path;
  return path;
}

gboolean sendRequest(WebKitWebPage*, WebKitURIRequest* request, WebKitURIResponse*, gpointer) {
  const char* uri = webkit_uri_request_get_uri(request);
  if (pagefolder::mayLoad(uri, folder())) return FALSE;
  g_message("page guard: refused %s", uri ? uri : "(none)");
  return TRUE;
}

void pageCreated(WebKitWebExtension*, WebKitWebPage* page, gpointer) {
  g_signal_connect(page, "send-request", G_CALLBACK(sendRequest), nullptr);
}

}  // namespace

extern "C" G_MODULE_EXPORT void webkit_web_extension_initialize_with_user_data(
    WebKitWebExtension* extension, const GVariant* data) {
  auto* variant = const_cast<GVariant*>(data);
  if (variant && g_variant_is_of_type(variant, G_VARIANT_TYPE_STRING))
    folder() = g_variant_get_string(variant, nullptr);
  g_signal_connect(extension, "page-created", G_CALLBACK(pageCreated), nullptr);
}
