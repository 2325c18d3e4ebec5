/*
 * Tests, from tables of inputs, which window identities count as a terminal and how UTF-16 units
 * become characters.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "typing/Characters.h"
#include "typing/Terminals.h"

namespace {

struct TerminalCase {
  std::vector<std::string_view> identities;
  bool terminal;
};

TEST(Terminals, KnowsEmulatorsByClassOrAppIdAndNothingElse) {
  const TerminalCase cases[] = {
      {{"xterm", "XTerm"}, true},
      {{"foot"}, true},
      {{"kitty"}, true},
      {{"Alacritty"}, true},
      {{"org.wezfurlong.wezterm"}, true},
      {{"gnome-terminal-server", "Gnome-terminal"}, true},
      {{"org.gnome.Terminal"}, true},
      {{"org.gnome.Console"}, true},
      {{"org.kde.konsole"}, true},
      {{"urxvt", "URxvt"}, true},
      {{"st-256color", "st-256color"}, true},
      {{"gedit", "Gedit"}, false},
      {{"org.gnome.TextEditor"}, false},
      {{"firefox"}, false},
      {{"stellarium"}, false},  // a name that starts like a terminal's is not one
      {{""}, false},
      {{}, false},
  };
  // A list without identities is a case of its own, and front() on it would be undefined, so the
  // message prints "(none)" instead.
  for (const auto& [identities, terminal] : cases)
    EXPECT_EQ(typing::isTerminal(identities), terminal)
        << (identities.empty() ? "(none)" : std::string(identities.front()));
}

struct CharactersCase {
  std::u16string units;
  std::u32string text;
  std::size_t loneSurrogates;
};

// Lone surrogates are given as char16_t values, since a literal may not name them. A pair takes
// two units and yields one character, so the four units of u"x😀y" give three. A low half before a
// high half is no pair: both are dropped and counted, which makes 2.
TEST(Characters, PairsBecomeOneCharacterAndALoneSurrogateAloneIsLeftOut) {
  const CharactersCase cases[] = {
      {u"aə„b“", U"aə„b“", 0},
      {u"x😀y", U"x😀y", 0},
      {{u'a', char16_t(0xd800), u'b'}, U"ab", 1},
      {{u'a', char16_t(0xdc00), u'b'}, U"ab", 1},
      {{char16_t(0xd83d)}, U"", 1},  // a chunk that ends on half a pair
      {{char16_t(0xdc00), char16_t(0xd800)}, U"", 2},
      {u"", U"", 0},
  };
  for (const auto& [units, text, lone] : cases) {
    const auto read = typing::characters(units);
    EXPECT_EQ(read.text, text);
    EXPECT_EQ(read.loneSurrogates, lone);
  }
}

}  // namespace
