#include "bridge/copyInstead.h"

#include "AppDelegate.h"

namespace bridge {

void copyInstead(AppDelegate& delegate, const char* title, const std::string& text) {
  delegate.copy(text);
  delegate.toast(title, text);
}

}  // namespace bridge
