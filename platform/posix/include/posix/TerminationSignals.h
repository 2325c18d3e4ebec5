#pragma once

#include <functional>

// SIGTERM, SIGINT and SIGHUP, heard on the GLib main loop instead of ending the process on
// the spot, so that it can give back what it holds before it goes.
namespace posix {

// From now on each of these signals calls `quit` on the main loop.
void quitOnTerminationSignals(std::function<void()> quit);

}  // namespace posix
