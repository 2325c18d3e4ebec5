#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Real processes and files of the desktop tests and the benchmark, under a private X session.
namespace desktop {

// A child process, ended with SIGTERM (and waited for) when dropped.
class Child {
 public:
  explicit Child(const std::vector<std::string>& argv);
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  pid_t pid() const { return pid_; }
  void signal(int number) const;
  // How the process ended ("exit 1", "signal 9"), once it has; empty while it runs.
  std::string ending();

 private:
  pid_t pid_;
  std::optional<int> status_;  // once reaped
};

// Polls until `done` holds, turning the GLib main loop meanwhile; false after the deadline.
bool waitUntil(const std::function<bool()>& done,
               std::chrono::milliseconds deadline = std::chrono::seconds(20));

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);
// Runs a shell command; its standard output.
std::string shell(const std::string& command);
// Runs a shell command while the GLib main loop turns (it may ask this process for data).
std::string shellPumping(const std::string& command);
std::string temporaryDirectory();
// The keyboard's locked modifiers (Caps Lock…) or those held down.
unsigned modifierState(bool locked);

// Whether a window of the process is the active one and holds the keyboard focus; when not,
// asks the window manager to activate it, as a click would. The active window alone can still
// name a closed window whose id the new window reuses, and then the new one is left unfocused.
bool focusedOrActivated(pid_t pid);
// Names the window active the way a window manager does, leaving the keyboard focus alone.
void announceActiveWindow(unsigned long window);

// The GTK text field of tests/desktop/target, focused and ready for typing.
class TargetField {
 public:
  explicit TargetField(int expected = 0);
  pid_t pid() const { return child_.pid(); }
  // Empties the field.
  void clear();
  // What the field holds now.
  std::string contents();
  // How the field's process ended; empty while it runs.
  std::string ending() { return child_.ending(); }
  // Waits until it holds `text` and says what it holds then, or once it has not changed for
  // `stall`: a field that is slow to read its keys on a busy machine is no failure.
  std::string waitFor(const std::string& text,
                      std::chrono::milliseconds stall = std::chrono::seconds(20));
  const std::string& output() const { return out_; }

 private:
  std::string out_;
  Child child_;
};

}  // namespace desktop
