// Script-message bodies: the page's value as JSON, never an exception.
#include "WebViews.h"

namespace gtk {

nlohmann::json bodyOf(JSCValue* value) {
  if (!value || jsc_value_is_undefined(value)) return nullptr;
  char* text = jsc_value_to_json(value, 0);
  if (!text) return nullptr;
  nlohmann::json body = nlohmann::json::parse(text, nullptr, false);
  g_free(text);
  return body.is_discarded() ? nlohmann::json() : body;
}

}  // namespace gtk
