// The process that keeps the CLIPBOARD's contents after the palette ends.
#include "x11/ClipboardKeeper.h"

#include "SelectionOwner.h"
#include "XDisplay.h"
#include "XEventSource.h"

namespace x11 {

// Claims the clipboard with a window of its own, then serves `item` from a main loop until another
// client takes the selection. Returns 1 when the display cannot be opened or the claim fails, 0
// once replaced.
int keepClipboard(const platform::PasteboardItemData& item) {
  DisplayPtr display = openDisplay();
  if (!display) return 1;
  Display* connection = display.get();
  const Atom clipboard = atom(connection, "CLIPBOARD");
  const Window window =
      XCreateSimpleWindow(connection, XDefaultRootWindow(connection), 0, 0, 1, 1, 0, 0, 0);
  XSelectInput(connection, window, PropertyChangeMask);
  SelectionOwner owner(connection);
  const Time now = serverTime(connection, window);
  owner.offer(item, now);
  XSetSelectionOwner(connection, clipboard, window, now);
  // XSetSelectionOwner reports no refusal, such as for a time older than the last change of owner;
  // asking back shows whether the claim held.
  if (XGetSelectionOwner(connection, clipboard) != window) return 1;
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  EventWatch watch(connection, [&](XEvent& event) {
    if (event.type == SelectionRequest)
      owner.answer(event.xselectionrequest);
    else if (event.type == SelectionClear && event.xselectionclear.selection == clipboard)
      g_main_loop_quit(loop);
    else
      owner.handle(event);
  });
  g_main_loop_run(loop);
  g_main_loop_unref(loop);
  return 0;
}

}  // namespace x11
