// Placeholder until the bridge lands; removed with it.
#include "AppDelegate.h"

void AppDelegate::userContentController(const platform::ScriptMessage&) {}
