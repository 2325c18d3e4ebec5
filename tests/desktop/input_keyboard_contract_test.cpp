// The X11 layer keeps the promises of every keyboard layer, with a GTK field and xterm as the
// targets.
#include <signal.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "Desktop.h"
#include "contract/KeyboardContract.h"
#include "posix/Posix.h"
#include "x11/KeyboardEvents.h"
#include "x11/Pasteboard.h"

namespace {

// Supplies the shared keyboard test suite with an X11 keyboard layer and with real windows to type
// into. Opening a field or an xterm yields a process id, and that id later selects whose text is
// read back or which process is ended. A field is asked for its contents directly, while the shell
// inside xterm reports lines and interrupts through files next to one common path.
struct X11KeyboardHarness {
  static constexpr bool kHasTerminals = true;
  std::shared_ptr<platform::KeyboardEvents> made =
      x11::makeKeyboardEvents(x11::makePasteboard(), posix::makeSystemLog());
  std::vector<std::unique_ptr<desktop::TargetField>> fields;
  std::unique_ptr<desktop::Child> terminal;
  std::string lines = desktop::temporaryDirectory() + "/lines";

  // The layer goes before the layout is set, so nothing it does to the key map while ending can
  // come after the plain us layout. After dropKeyboard the reset has nothing left to do.
  ~X11KeyboardHarness() {
    made.reset();
    desktop::shell("setxkbmap us");
  }
  platform::KeyboardEvents& keyboard() { return *made; }
  platform::Pid openField() {
    fields.push_back(std::make_unique<desktop::TargetField>());
    return fields.back()->pid();
  }
  // The shell notes an interrupt and writes down every line it reads.
  platform::Pid openTerminal() {
    desktop::writeFile(lines, "");
    // The ready file is created after the trap is set, so an interrupt sent once it exists is
    // recorded. IFS= and -r keep leading blanks and backslashes; text without a line end is not
    // written yet.
    terminal = std::make_unique<desktop::Child>(std::vector<std::string>{
        "xterm", "-u8", "-e", "sh", "-c",
        "trap 'echo INT >" + lines + ".int' INT; : >" + lines +
            ".ready; while IFS= read -r line; do printf '%s\\n' \"$line\" >>" + lines + "; done"});
    desktop::waitUntil(
        [&] {
          return std::filesystem::exists(lines + ".ready") &&
                 desktop::focusedOrActivated(terminal->pid());
        },
        std::chrono::seconds(60));
    return terminal->pid();
  }
  std::string held(platform::Pid pid) {
    if (terminal && terminal->pid() == pid) return desktop::readFile(lines);
    for (auto& field : fields)
      if (field->pid() == pid) return field->contents();
    return {};
  }
  bool interrupted(platform::Pid) { return std::filesystem::exists(lines + ".int"); }
  void closeTarget(platform::Pid pid) { kill(pid, SIGTERM); }
  std::string keymap() { return desktop::shell("xmodmap -pke"); }
  // From here on keyboard() would dereference a null pointer, so it must not be called again on
  // this harness.
  void dropKeyboard() { made.reset(); }
  bool runUntil(const std::function<bool()>& done) {
    return desktop::waitUntil(done, std::chrono::seconds(60));
  }
};

}  // namespace

namespace contract {
INSTANTIATE_TYPED_TEST_SUITE_P(X11, KeyboardContract, X11KeyboardHarness);
}  // namespace contract
