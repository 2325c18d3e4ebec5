#pragma once

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <map>
#include <string>

// The field's own limit on a text: every character of it on a key of its own, on every level,
// bound before the clock starts, so that typing it takes one press per character and no
// modifier, like the plain limit. The bench's X session is private: it borrows keys the text
// does not need (never a modifier key) and gives them back at the end.
namespace bench {

class OwnKeys {
 public:
  OwnKeys(Display* display, const std::u32string& text);
  ~OwnKeys();
  OwnKeys(const OwnKeys&) = delete;
  OwnKeys& operator=(const OwnKeys&) = delete;

  // Whether every distinct character found a key.
  bool complete() const { return complete_; }
  // Presses and releases each character's key, a round trip every 20 presses.
  void type() const;

 private:
  Display* display_;
  std::u32string text_;
  std::map<char32_t, KeyCode> keys_;
  XkbDescPtr original_;
  bool complete_ = false;
};

}  // namespace bench
