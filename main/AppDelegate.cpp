/*
 * Creates the object under shared ownership, which the weak_from_this() calls elsewhere depend on.
 */
#include "AppDelegate.h"

std::shared_ptr<AppDelegate> AppDelegate::create() {
  return std::shared_ptr<AppDelegate>(new AppDelegate());
}
