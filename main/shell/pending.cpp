// Temporary: the update checks are not in the tree yet. Removed once main/update defines these.
#include "AppDelegate.h"

void AppDelegate::startUpdateChecks() {}
void AppDelegate::checkForUpdatesManually() {}
