// Key positions and modifiers of the original (ANSI) keyboard on this desktop.
#include "KeyCodes.h"

#include <X11/keysym.h>

#include <array>

namespace x11 {
namespace {

struct Position {
  platform::KeyCode virtualCode;
  Key key;
};

// Letters, then Left arrow; evdev key codes are the kernel's plus 8.
constexpr std::array<Position, 27> kPositions{{
    {0, {38, XK_a}},  {1, {39, XK_s}},       {2, {40, XK_d}},  {3, {41, XK_f}},  {4, {43, XK_h}},
    {5, {42, XK_g}},  {6, {52, XK_z}},       {7, {53, XK_x}},  {8, {54, XK_c}},  {9, {55, XK_v}},
    {11, {56, XK_b}}, {12, {24, XK_q}},      {13, {25, XK_w}}, {14, {26, XK_e}}, {15, {27, XK_r}},
    {16, {29, XK_y}}, {17, {28, XK_t}},      {31, {32, XK_o}}, {32, {30, XK_u}}, {34, {31, XK_i}},
    {35, {33, XK_p}}, {37, {46, XK_l}},      {38, {44, XK_j}}, {40, {45, XK_k}}, {45, {57, XK_n}},
    {46, {58, XK_m}}, {123, {113, XK_Left}},
}};

struct Modifier {
  std::uint32_t hotKeyFlag;
  platform::EventFlags eventFlag;  // none where no event of the application carries it
  unsigned xMask;
  KeySym keysym;
};

// Command is Control here: this desktop's applications copy, paste and undo with Control.
constexpr std::array<Modifier, 4> kModifiers{{
    {platform::kCmdKeyModifier, platform::kCommandFlag, ControlMask, XK_Control_L},
    {platform::kControlKeyModifier, platform::kNoFlags, ControlMask, XK_Control_L},
    {platform::kOptionKeyModifier, platform::kNoFlags, Mod1Mask, XK_Alt_L},
    {platform::kShiftKeyModifier, platform::kNoFlags, ShiftMask, XK_Shift_L},
}};

}  // namespace

std::optional<Key> keyOf(platform::KeyCode code) {
  for (const Position& position : kPositions)
    if (position.virtualCode == code) return position.key;
  return std::nullopt;
}

unsigned xModifiers(std::uint32_t hotKeyModifiers) {
  unsigned mask = 0;
  for (const Modifier& modifier : kModifiers)
    if (hotKeyModifiers & modifier.hotKeyFlag) mask |= modifier.xMask;
  return mask;
}

std::vector<KeySym> modifierKeysyms(platform::EventFlags flags) {
  std::vector<KeySym> keysyms;
  for (const Modifier& modifier : kModifiers)
    if (flags & modifier.eventFlag) keysyms.push_back(modifier.keysym);
  return keysyms;
}

}  // namespace x11
