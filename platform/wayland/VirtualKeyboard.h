#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string_view>

#include "Connection.h"
#include "Keymap.h"
#include "wayland/XwaylandReading.h"

namespace wayland {

// A keyboard of our own on the user's seat (the virtual-keyboard protocol). The compositor
// sends its keys to the focused window in our keymap, with our modifiers: the user's held
// modifiers and Caps Lock belong to the user's keyboard and do not change what it types.
class VirtualKeyboard {
 public:
  // Null where the compositor offers no virtual keyboards.
  static std::unique_ptr<VirtualKeyboard> create(std::shared_ptr<Connection> connection,
                                                 XwaylandReading xwayland);
  ~VirtualKeyboard();
  VirtualKeyboard(const VirtualKeyboard&) = delete;
  VirtualKeyboard& operator=(const VirtualKeyboard&) = delete;

  // Sends the keys of the text's first burst, each character that has a keysym, without
  // waiting for anyone to take them; returns how many characters the burst held. None when the
  // burst needs a fresh keymap while an X client may still read keys in the last one: the
  // client is waited for, and `resume` called from the main loop once it has read them.
  std::optional<std::size_t> type(std::u32string_view text, std::function<void()> resume);
  // Presses and releases one of the fixed keys, with Control held when asked.
  void tap(std::uint32_t key, bool control);

 private:
  VirtualKeyboard(std::shared_ptr<Connection> connection, zwp_virtual_keyboard_v1* keyboard,
                  XwaylandReading xwayland);
  bool use(const std::set<xkb_keysym_t>& keysyms, std::function<void()> resume);
  bool awaitXwaylandReader(std::function<void()> resume);
  void key(std::uint32_t code, bool down);
  void modifiers(std::uint32_t depressed);

  std::shared_ptr<Connection> connection_;
  zwp_virtual_keyboard_v1* keyboard_;
  XwaylandReading xwayland_;
  unsigned presses_ = 0;  // since the last wait for a reader
  bool loaded_ = false;
  bool readerCaughtUp_ = false;  // with the keys sent in the loaded keymap
  Keymap keymap_;
};

}  // namespace wayland
