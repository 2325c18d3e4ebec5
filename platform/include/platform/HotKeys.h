#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

// Modifiers of a hot key.
inline constexpr std::uint32_t kCmdKeyModifier = 0x0100;
inline constexpr std::uint32_t kShiftKeyModifier = 0x0200;
inline constexpr std::uint32_t kOptionKeyModifier = 0x0800;
inline constexpr std::uint32_t kControlKeyModifier = 0x1000;

struct HotKeyID {
  std::uint32_t signature = 0;  // four-character code, first character most significant
  std::uint32_t id = 0;
};

// A registered hot key; it stays registered while referenced.
class HotKeyRef {
 public:
  virtual ~HotKeyRef() = default;
};

// Called on the main thread for every hot-key press; returns a status (0 = handled).
using HotKeyHandler = std::function<int()>;

class HotKeys {
 public:
  virtual ~HotKeys() = default;
  // Installs the handler for hot-key presses on the application target; returns a status.
  virtual int installHandler(HotKeyHandler handler) = 0;
  // Registers a system-wide key combination; null when it cannot be registered.
  virtual std::shared_ptr<HotKeyRef> registerHotKey(std::uint32_t keyCode, std::uint32_t modifiers,
                                                    HotKeyID id, std::uint32_t options) = 0;

  static HotKeys& shared();
};

}  // namespace platform
