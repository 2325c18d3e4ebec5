/*
 * Looks up one managed window of a process and matches its class names against the terminals.
 */
#include "TerminalWindows.h"

#include <string>
#include <vector>

#include "typing/Terminals.h"
#include "x11/XProperties.h"

namespace x11 {

bool isTerminalProcess(Display* display, platform::Pid pid) {
  auto window = windowOfPid(display, pid);
  // Without a managed window, the answer is no.
  if (!window) return false;
  const std::vector<std::string> names = windowClass(display, *window);
  return typing::isTerminal({names.begin(), names.end()});
}

}  // namespace x11
