// A CLIPBOARD owner that keeps its readers waiting or hands them too much, for the clipboard
// layer's deadline and budget.
// Usage: input_stubborn slow COUNT  text/plain at once, then COUNT targets at 0.9 s each
//        input_stubborn endless     text/plain at once, then UTF8_STRING as an endless INCR stream
//        input_stubborn huge        text/plain at once, then 65 MiB in one property
// Prints "owning" once it owns the selection.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr char kFast[] = "schnell";

Atom atom(Display* display, const char* name) { return XInternAtom(display, name, False); }

// With ignoreErrors installed, a bad atom yields null instead of ending the process; the empty
// name then matches no target and answer() refuses it.
std::string atomName(Display* display, Atom atom) {
  char* name = XGetAtomName(display, atom);
  std::string result = name ? name : "";
  if (name) XFree(name);
  return result;
}

// Readers that give up leave windows behind that are gone by the time of the answer.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

class Owner {
 public:
  Owner(Display* display, std::vector<std::string> slow, const std::string& mode)
      : display_(display), slow_(std::move(slow)), mode_(mode) {}

  // Fills the requested property first and notifies last, since a reader looks at the property as
  // soon as the notification arrives. The mode only decides what TARGETS advertises; a known
  // target is served in whichever mode it is asked for.
  void answer(const XSelectionRequestEvent& request) {
    const std::string target = atomName(display_, request.target);
    // Older clients may leave the property None; the convention is then to answer in a property
    // named after the target.
    Atom property = request.property == None ? request.target : request.property;
    if (target == "TARGETS") {
      std::vector<Atom> targets{request.target, atom(display_, "text/plain")};
      for (const auto& name : slow_) targets.push_back(atom(display_, name.c_str()));
      if (mode_ == "endless") targets.push_back(atom(display_, "UTF8_STRING"));
      if (mode_ == "huge") targets.push_back(atom(display_, "application/x-huge"));
      // Xlib takes format 32 data as an array of longs, even where a long has 64 bits. Atom is an
      // unsigned long, so the vector can be passed as it is.
      XChangeProperty(display_, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(targets.data()),
                      static_cast<int>(targets.size()));
    } else if (target == "text/plain") {
      put(request.requestor, property, request.target, kFast);
    } else if (target == "UTF8_STRING") {
      // Selected before the INCR property is written, so that the reader's first deletion, which
      // asks for the first chunk, cannot be missed.
      XSelectInput(display_, request.requestor, PropertyChangeMask);
      // A long because the format is 32. In an INCR announcement the number is a lower bound on
      // the size, so 1 promises next to nothing.
      const long size = 1;
      XChangeProperty(display_, request.requestor, property, atom(display_, "INCR"), 32,
                      PropModeReplace, reinterpret_cast<const unsigned char*>(&size), 1);
      streams_.insert({request.requestor, property});
    } else if (target == "application/x-huge") {
      // Built in appends, as one request cannot carry it.
      static const std::string part(13 << 20, 'h');
      // The first part replaces whatever the property held and four more are appended: 5 × 13 MiB
      // = 65 MiB. The reader hears of it only after the last append.
      put(request.requestor, property, request.target, part);
      for (int i = 1; i < 5; ++i)
        XChangeProperty(display_, request.requestor, property, request.target, 8, PropModeAppend,
                        reinterpret_cast<const unsigned char*>(part.data()),
                        static_cast<int>(part.size()));
    } else if (target.starts_with("application/x-slow")) {
      // Sleeps in the only thread, so requests that come meanwhile queue up and the delays add:
      // reading three slow targets takes at least 2.7 s.
      std::this_thread::sleep_for(std::chrono::milliseconds(900));
      put(request.requestor, property, request.target, "langsam");
    } else {
      // A property of None in the notification tells the reader that the conversion is refused.
      property = None;
    }
    notify(request, property);
  }

  // Every chunk taken is followed by another.
  void taken(const XPropertyEvent& event) {
    // Writing a chunk raises a PropertyNotify too, with the state PropertyNewValue; answering that
    // one would send chunks without the reader taking any. Other properties of the reader's window
    // are reported as well and are passed over.
    if (event.state != PropertyDelete || !streams_.contains({event.window, event.atom})) return;
    static const std::string chunk(64 * 1024, 'x');
    // An INCR transfer ends with an empty chunk. This one is never empty, so the stream goes on
    // for as long as the reader deletes.
    put(event.window, event.atom, atom(display_, "UTF8_STRING"), chunk);
  }

 private:
  void put(Window window, Atom property, Atom type, const std::string& bytes) {
    XChangeProperty(display_, window, property, type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(bytes.data()),
                    static_cast<int>(bytes.size()));
  }

  // Selection, target and time are copied from the request so that the reader can match the reply
  // to it.
  void notify(const XSelectionRequestEvent& request, Atom property) {
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.property = property;
    reply.xselection.time = request.time;
    XSendEvent(display_, request.requestor, False, NoEventMask, &reply);
  }

  Display* display_;
  std::vector<std::string> slow_;
  std::string mode_;
  // The reader's window and property of each INCR transfer begun; taken() answers deletions of
  // these pairs alone.
  std::set<std::pair<Window, Atom>> streams_;
};

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  std::vector<std::string> slow;
  // "slow 3" offers application/x-slow-0 to application/x-slow-2. Without a COUNT, slow falls
  // through to the usage exit below.
  if (mode == "slow" && argc > 2)
    for (int i = 0; i < std::stoi(argv[2]); ++i)
      slow.push_back("application/x-slow-" + std::to_string(i));
  else if (mode != "endless" && mode != "huge")
    return 2;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 1;
  // Xlib's default handler ends the process on an error, so one vanished reader would take the
  // owner down.
  XSetErrorHandler(ignoreErrors);
  const Window window =
      XCreateSimpleWindow(display, XDefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  const Atom clipboard = atom(display, "CLIPBOARD");
  XSetSelectionOwner(display, clipboard, window, CurrentTime);
  // Asking back checks the ownership and also waits for the server, so it is settled before
  // "owning" is printed.
  if (XGetSelectionOwner(display, clipboard) != window) return 1;
  std::puts("owning");
  std::fflush(stdout);
  Owner owner(display, slow, mode);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == SelectionRequest) owner.answer(event.xselectionrequest);
    if (event.type == PropertyNotify) owner.taken(event.xproperty);
    if (event.type == SelectionClear) return 0;
    // XNextEvent flushes only when it finds no event queued; this sends each answer before the
    // next event, which may sleep, is handled.
    XFlush(display);
  }
}
