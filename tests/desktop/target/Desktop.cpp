// Processes, files and polling for the desktop tests and the benchmark.
#include "Desktop.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <glib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

// Handed to posix_spawnp so that children inherit this process's environment, DISPLAY included.
extern char** environ;

namespace desktop {

// Looks argv[0] up in PATH; argv must hold at least the program's name.
Child::Child(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  // The pointers borrow argv's strings, which outlive the spawn call; the null pushed after them
  // ends the list.
  for (const auto& each : argv) args.push_back(const_cast<char*>(each.c_str()));
  args.push_back(nullptr);
  if (posix_spawnp(&pid_, args[0], nullptr, nullptr, args.data(), environ) != 0)
    throw std::runtime_error("cannot start " + argv[0]);
}

Child::~Child() {
  // Once reaped, the number may be another process's.
  if (status_) return;
  // A stopped process would not act on SIGTERM until continued, and the blocking waitpid below
  // would hang.
  kill(pid_, SIGCONT);
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

void Child::signal(int number) const { kill(pid_, number); }

// Empty while the child runs, then for example "exit 3" or "signal 11". A child can be reaped only
// once, so the status is kept for later calls and tells the destructor that there is nothing left
// to end.
std::string Child::ending() {
  int status = 0;
  if (!status_ && waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
  if (!status_) return {};
  if (WIFSIGNALED(*status_)) return "signal " + std::to_string(WTERMSIG(*status_));
  return "exit " + std::to_string(WEXITSTATUS(*status_));
}

// Tests the condition before the deadline, so one that already holds succeeds even with a deadline
// of zero. The deadline is not checked during done(), so a slow condition can overrun it.
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds deadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    // Runs whatever GLib has pending in this process, since the awaited condition may depend on
    // those callbacks.
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// A file that cannot be opened reads as empty, the same as an empty one.
std::string readFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Blocks without turning the main context, and drops the command's exit status; a failed popen
// gives empty output.
std::string shell(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return output;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  pclose(pipe);
  return output;
}

// Unlike shell(), keeps the main context turning while the command runs, so a command that needs
// an answer from this process can get it. The output goes through a file, as reading a pipe would
// block.
std::string shellPumping(const std::string& command) {
  const std::string out = temporaryDirectory() + "/out";
  pid_t child = 0;
  {
    Child shellChild({"sh", "-c", command + " >" + out});
    child = shellChild.pid();
    waitUntil([&] { return waitpid(child, nullptr, WNOHANG) == child; });
  }
  return readFile(out);
}

// Makes a new folder on each call; mkdtemp fills in the X's in place.
std::string temporaryDirectory() {
  std::string pattern = "/tmp/input-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary directory");
  return pattern;
}

// Returns a modifier mask, or 0 without a display. With Caps Lock on and no key held, the locked
// mask has its bit and the base mask is 0.
unsigned modifierState(bool locked) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 0;
  XkbStateRec state{};
  XkbGetState(display, XkbUseCoreKbd, &state);
  XCloseDisplay(display);
  return locked ? state.locked_mods : state.base_mods;
}

// Made for polling: when the window is not yet both active and focused it asks for activation and
// still returns false, leaving a later call to see the effect. The expected text ends in a newline
// because xdotool prints one.
bool focusedOrActivated(pid_t pid) {
  const std::string expected = std::to_string(pid) + "\n";
  if (shell("xdotool getactivewindow getwindowpid 2>/dev/null") == expected &&
      shell("xdotool getwindowfocus getwindowpid 2>/dev/null") == expected)
    return true;
  shell("xdotool search --onlyvisible --pid " + std::to_string(pid) +
        " windowactivate 2>/dev/null");
  return false;
}

// Only writes the root window's property; the keyboard focus does not move. Xlib takes format 32
// data as longs, which is why an unsigned long can be passed directly.
void announceActiveWindow(unsigned long window) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return;
  XChangeProperty(display, XDefaultRootWindow(display),
                  XInternAtom(display, "_NET_ACTIVE_WINDOW", False), XA_WINDOW, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&window), 1);
  XCloseDisplay(display);
}

namespace {
// Who has the keyboard instead, for a test that waited in vain.
std::string focusReport() {
  return shell(
      "printf 'active: '; xdotool getactivewindow getwindowpid getwindowname 2>&1 | tr '\\n' ' ';"
      "printf 'focus: '; xdotool getwindowfocus -f getwindowpid getwindowname 2>&1 | tr '\\n' ' ';"
      "printf 'windows: '; wmctrl -lp 2>&1 | tr '\\n' ';';"
      "printf 'window managers: '; ps -o pid,stat,wchan:24,args -C openbox | tr '\\n' ';'");
}

bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }
const char* targetProgram() {
  const char* program = std::getenv("INPUT_TARGET");
  return program ? program : "input_target";
}
}  // namespace

// The child is started with out_ as an argument, so out_ has to be initialised before child_.
TargetField::TargetField(int expected)
    : out_(temporaryDirectory() + "/field"),
      child_({targetProgram(), out_, std::to_string(expected)}) {
  // The ready file is checked first, so no activation is requested before the target has created
  // it.
  auto active = [&] { return exists(out_ + ".ready") && focusedOrActivated(child_.pid()); };
  if (!waitUntil(active, std::chrono::seconds(60)))
    throw std::runtime_error("the target field (pid " + std::to_string(child_.pid()) +
                             ") did not get the focus; " + focusReport());
}

void TargetField::clear() {
  // Removed before the signal, or a marker from an earlier clear would end the wait at once.
  std::remove((out_ + ".cleared").c_str());
  child_.signal(SIGUSR2);
  waitUntil([&] { return exists(out_ + ".cleared"); }, std::chrono::seconds(5));
}

// The old file goes first, so what is read was written after this request. With no file after five
// seconds the result is empty.
std::string TargetField::contents() {
  std::remove(out_.c_str());
  child_.signal(SIGUSR1);
  waitUntil([&] { return exists(out_); }, std::chrono::seconds(5));
  return readFile(out_);
}

// The stall limit starts anew with each change, so slow typing may take longer in total: at 1 s,
// "a", "ab" and "abc" arriving 0.9 s apart still succeed. After a stall the last contents are
// returned for the caller to compare.
std::string TargetField::waitFor(const std::string& text, std::chrono::milliseconds stall) {
  std::string held = contents();
  while (held != text) {
    const std::string before = held;
    if (!waitUntil([&] { return (held = contents()) != before; }, stall)) break;
  }
  return held;
}

}  // namespace desktop
