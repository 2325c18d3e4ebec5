// Typing through the virtual-keyboard protocol.
#include "VirtualKeyboard.h"

#include <glib.h>
#include <sys/mman.h>
#include <unistd.h>

#include <utility>

#include "typing/Keysyms.h"

namespace wayland {
namespace {

constexpr std::uint32_t kKeymapFormatXkbV1 = 1;  // wl_keyboard.keymap_format.xkb_v1
constexpr std::uint32_t kControlMask = 1u << 2;  // Control's place among the core modifiers

// Characters sent before we look whether the target keeps up: small beside the quarter of its
// socket that the target may have left unread before the next burst. Their keys (40 bytes a
// character) fit into one read of the compositor (4 KiB), so it handles a burst at once:
// a window that closes or loses the focus meanwhile does not leave a burst's tail to the next.
constexpr std::size_t kBurst = 96;

std::uint32_t now() { return static_cast<std::uint32_t>(g_get_monotonic_time() / 1000); }

}  // namespace

std::unique_ptr<VirtualKeyboard> VirtualKeyboard::create(std::shared_ptr<Connection> connection,
                                                         XwaylandReading xwayland) {
  if (!connection || !connection->keyboards() || !connection->seat()) return nullptr;
  auto* keyboard = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(connection->keyboards(),
                                                                           connection->seat());
  return std::unique_ptr<VirtualKeyboard>(
      new VirtualKeyboard(std::move(connection), keyboard, std::move(xwayland)));
}

VirtualKeyboard::VirtualKeyboard(std::shared_ptr<Connection> connection,
                                 zwp_virtual_keyboard_v1* keyboard, XwaylandReading xwayland)
    : connection_(std::move(connection)), keyboard_(keyboard), xwayland_(std::move(xwayland)) {}

VirtualKeyboard::~VirtualKeyboard() {
  zwp_virtual_keyboard_v1_destroy(keyboard_);
  connection_->flush();
}

// One keymap holds every keysym of the burst: a burst that would need more is cut short.
std::optional<std::size_t> VirtualKeyboard::type(std::u32string_view text,
                                                 std::function<void()> resume) {
  if (text.empty()) return 0;
  const std::u32string_view burst = rounds(text.substr(0, kBurst)).front();
  std::set<xkb_keysym_t> keysyms;
  for (char32_t character : burst)
    if (auto keysym = typing::keysymFor(character)) keysyms.insert(*keysym);
  if (!use(keysyms, std::move(resume))) return std::nullopt;
  for (char32_t character : burst) {
    auto keysym = typing::keysymFor(character);
    if (!keysym) continue;
    key(keymap_.keys.at(*keysym), true);
    key(keymap_.keys.at(*keysym), false);
  }
  connection_->flush();
  return burst.size();
}

void VirtualKeyboard::tap(std::uint32_t code, bool control) {
  if (!loaded_) use({}, nullptr);
  if (control) {
    key(kControlKey, true);
    modifiers(kControlMask);
  }
  key(code, true);
  key(code, false);
  if (control) {
    key(kControlKey, false);
    modifiers(0);
  }
  connection_->flush();
}

// The loaded keymap grows by the keysyms it lacks, and starts afresh when they do not fit. A new
// keymap reaches the target with the next key, so a silent key goes first: a target that read
// the first key in its old keymap would lose that character.
bool VirtualKeyboard::use(const std::set<xkb_keysym_t>& keysyms, std::function<void()> resume) {
  std::size_t missing = 0;
  for (xkb_keysym_t keysym : keysyms) missing += keymap_.keys.count(keysym) ? 0 : 1;
  if (loaded_ && !missing) return true;
  const bool afresh = keymap_.keys.size() + missing > keysPerRound();
  if (loaded_ && afresh && !readerCaughtUp_ && resume && awaitXwaylandReader(std::move(resume)))
    return false;
  readerCaughtUp_ = false;
  keymap_ = withKeysyms(afresh ? Keymap{} : keymap_, keysyms);
  const int fd = memfd_create("tastova-keymap", MFD_CLOEXEC);
  if (fd < 0) return true;
  const std::size_t size = keymap_.text.size() + 1;
  if (write(fd, keymap_.text.c_str(), size) == static_cast<ssize_t>(size)) {
    zwp_virtual_keyboard_v1_keymap(keyboard_, kKeymapFormatXkbV1, fd,
                                   static_cast<std::uint32_t>(size));
    loaded_ = true;
  }
  close(fd);
  modifiers(0);
  key(kSilentKey, true);
  key(kSilentKey, false);
  return true;
}

// An X client behind Xwayland reads a key in the keymap it fetches once it gets to the key, and
// may lag far behind: before a keymap gives keys other keysyms, it has read every key so far.
// False where no X window has the keyboard.
bool VirtualKeyboard::awaitXwaylandReader(std::function<void()> resume) {
  if (!xwayland_.expectMark || !xwayland_.expectMark()) return false;
  key(kMarkKey, true);
  key(kMarkKey, false);
  connection_->flush();
  xwayland_.awaitMark(xkbCode(kMarkKey), presses_, [this, resume = std::move(resume)] {
    presses_ = 0;
    readerCaughtUp_ = true;
    resume();
  });
  return true;
}

void VirtualKeyboard::key(std::uint32_t code, bool down) {
  presses_ += down ? 1 : 0;
  zwp_virtual_keyboard_v1_key(
      keyboard_, now(), code,
      down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
}

void VirtualKeyboard::modifiers(std::uint32_t depressed) {
  zwp_virtual_keyboard_v1_modifiers(keyboard_, depressed, 0, 0, 0);
}

}  // namespace wayland
