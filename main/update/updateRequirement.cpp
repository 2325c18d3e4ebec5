#include "AppDelegate.h"

// A build setting (TASTOVA_UPDATE_REQUIREMENT): the maker's team and the bundle identifier.
const std::string& AppDelegate::updateRequirement() {
  static const std::string requirement = TASTOVA_UPDATE_REQUIREMENT;
  return requirement;
}
