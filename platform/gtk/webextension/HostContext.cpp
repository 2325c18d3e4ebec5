// The page guard is found beside the running program, as the bundle lays it out
// (Contents/MacOS/<program>, Contents/Resources/webextensions/), never in the build tree.
#include "HostContext.h"

#include <string>

namespace pagefolder {
namespace {

constexpr const char* kGuardFile = "libtastova_pageguard.so";

// Two steps up from the program, then down: /opt/A/Contents/MacOS/a gives
// /opt/A/Contents/Resources/webextensions. An unreadable link gives an empty path, which
// newGuardedContext treats as a missing guard.
std::filesystem::path extensionsFolder() {
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return program.parent_path().parent_path() / "Resources" / "webextensions";
}

// Reads `*folder` when the signal fires, not when it was connected. A process already running
// keeps the old value, which is why WebKitView::loadFileURL terminates it when the folder changes.
void initializeExtensions(WebKitWebContext* context, gpointer data) {
  const auto* folder = static_cast<const std::filesystem::path*>(data);
  webkit_web_context_set_web_extensions_initialization_user_data(
      context, g_variant_new_string(folder->c_str()));
}

// The result is borrowed from `features` and valid only while that list is; null when no
// identifier matches.
WebKitFeature* featureNamed(WebKitFeatureList* features, const char* identifier) {
  for (gsize i = 0; i < webkit_feature_list_get_length(features); ++i) {
    WebKitFeature* feature = webkit_feature_list_get(features, i);
    if (g_strcmp0(webkit_feature_get_identifier(feature), identifier) == 0) return feature;
  }
  return nullptr;
}

}  // namespace

void closeUnguardedConnections(WebKitSettings* settings) {
  WebKitFeatureList* features = webkit_settings_get_all_features();
  for (const char* wanted : {"WebSocket", "LinkPreconnect", "LinkDNSPrefetch"}) {
    WebKitFeature* found = featureNamed(features, wanted);
    // A missing feature is only logged, and the remaining names are still turned off.
    if (found)
      webkit_settings_set_feature_enabled(settings, found, FALSE);
    else
      g_warning("page guard: this WebKit has no feature %s to turn off", wanted);
  }
  // Released last, because each `found` above points into this list.
  webkit_feature_list_unref(features);
}

WebKitWebContext* newGuardedContext(const std::filesystem::path* folder) {
  std::filesystem::path extensions = extensionsFolder();
  std::error_code error;
  // With `error` passed, a failed file check returns false instead of throwing, so it too counts
  // as a missing guard.
  if (extensions.empty() || !std::filesystem::is_regular_file(extensions / kGuardFile, error)) {
    g_warning("page guard missing in %s: the page is not shown", extensions.c_str());
    return nullptr;
  }
  // The default context's data manager, so the page's local storage stays where it was.
  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(
      webkit_web_context_get_website_data_manager(webkit_web_context_get_default()));
  webkit_web_context_set_web_extensions_directory(context, extensions.c_str());
  // Hands over the caller's pointer, not a copy, so later changes to the folder reach the handler.
  // The cast only fits gpointer; the handler reads it as const.
  g_signal_connect(context, "initialize-web-extensions", G_CALLBACK(initializeExtensions),
                   const_cast<std::filesystem::path*>(folder));
  return context;
}

}  // namespace pagefolder
