#include "AppDelegate.h"

// The host is a build setting (TASTOVA_RELEASES_API_HOST); scheme and path are fixed.
const std::string& AppDelegate::releasesAPI() {
  static const std::string url = std::string("https://") + TASTOVA_RELEASES_API_HOST +
                                 "/repos/olvenhart/tastova/releases/latest";
  return url;
}
