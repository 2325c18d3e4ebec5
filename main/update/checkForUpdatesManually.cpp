#include "AppDelegate.h"

// The status menu's "Nach Updates suchen …".
void AppDelegate::checkForUpdatesManually() { checkForUpdates(true); }
