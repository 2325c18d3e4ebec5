/*
 * Replaces whatever the general pasteboard holds; a caller wanting it back must snapshot first.
 */
#include "AppDelegate.h"

void AppDelegate::copy(const std::string& text) {
  auto& pasteboard = platform::Pasteboard::general();
  pasteboard.clearContents();
  pasteboard.setString(text);
}
