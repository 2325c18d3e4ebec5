// Placeholder until the shell lands; removed with it.
#include "AppDelegate.h"

void AppDelegate::applicationDidFinishLaunching() {}
bool AppDelegate::applicationShouldHandleReopen(bool) { return true; }
void AppDelegate::perform(const std::string&, platform::MenuItem&) {}
