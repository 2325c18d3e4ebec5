/*
 * Presses one key without attached text, leaving its meaning to code and flags.
 */
#include "AppDelegate.h"
#include "bridge/press.h"

bool AppDelegate::key(platform::KeyCode code, platform::Pid pid, platform::EventFlags flags) {
  return bridge::press(code, pid, flags);
}
