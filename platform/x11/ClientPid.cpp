// Which process a window belongs to, even a window that is never mapped (a selection owner's).
#include "ClientPid.h"

#include <X11/extensions/XRes.h>

#include "XDisplay.h"
#include "x11/XProperties.h"

namespace x11 {
namespace {

// Asking for client ids needs X-Resource 1.2 or later: 1.1 fails the test, 1.2 and 2.0 pass.
bool serverTellsPids(Display* display) {
  int event = 0, error = 0, major = 0, minor = 0;
  return XResQueryExtension(display, &event, &error) && XResQueryVersion(display, &major, &minor) &&
         (major > 1 || (major == 1 && minor >= 2));
}

std::optional<platform::Pid> serverPid(Display* display, Window window) {
  if (!serverTellsPids(display)) return std::nullopt;
  XResClientIdSpec asked{window, XRES_CLIENT_ID_PID_MASK};
  long count = 0;
  XResClientIdValue* ids = nullptr;
  // The trap is set before the query and checked after it, so an X error, as for a window already
  // gone, leaves pid empty.
  ErrorTrap trap(display);
  std::optional<platform::Pid> pid;
  if (XResQueryClientIds(display, 1, &asked, &count, &ids) == Success && !trap.failed())
    for (long i = 0; i < count && !pid; ++i)
      if (const pid_t found = XResGetClientPid(&ids[i]); found > 0) pid = found;
  // The list belongs to this function and is freed even when the query failed or no entry held a
  // positive pid.
  if (ids) XResClientIdsDestroy(count, ids);
  return pid;
}

}  // namespace

std::optional<platform::Pid> clientPid(Display* display, Window window) {
  if (auto pid = serverPid(display, window)) return pid;
  return windowPid(display, window);
}

}  // namespace x11
