// The absolute-URI rule of RFC 3986, section 3:
//   URI = scheme ":" hier-part [ "?" query ] [ "#" fragment ]
#include <algorithm>
#include <cctype>

#include "update/release.h"

namespace update {
namespace {

using Text = std::string_view;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
// isxdigit is undefined for negative values, which a plain char above 0x7F may be, hence the cast.
bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }
bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isUnreserved(char c) { return isAlpha(c) || isDigit(c) || Text("-._~").find(c) != Text::npos; }
bool isSubDelim(char c) { return Text("!$&'()*+,;=").find(c) != Text::npos; }

// Every character is unreserved, a sub-delimiter, one of `extra` or part of a "%XX" escape.
bool isMadeOf(Text text, Text extra) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '%') {
      // i + 2 is the index of the second hex digit, so a cut-off escape fails before anything past
      // the end is read: "%4" has size 2, and 0 + 2 >= 2.
      if (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2])) return false;
      i += 2;
    } else if (!isUnreserved(c) && !isSubDelim(c) && extra.find(c) == Text::npos) {
      return false;
    }
  }
  return true;
}

bool isScheme(Text text) {
  // The empty check comes first because front() needs a character; ":x" therefore has no scheme.
  return !text.empty() && isAlpha(text.front()) &&
         std::all_of(text.begin(), text.end(), [](char c) {
           return isAlpha(c) || isDigit(c) || c == '+' || c == '-' || c == '.';
         });
}

bool isIPv4(Text text) {
  for (int part = 0; part < 4; ++part) {
    // The fourth part takes all that is left, so "1.2.3.4.5" ends with "4.5" and fails on its dot.
    const std::size_t end = part < 3 ? text.find('.') : text.size();
    if (end == Text::npos || end == 0 || end > 3) return false;
    const Text octet = text.substr(0, end);
    // std::stoi throws on text without digits, so the digits are checked before it, and the limit
    // of three characters keeps it from overflowing. "0" passes, "01" does not.
    if (!std::all_of(octet.begin(), octet.end(), isDigit) ||
        (octet.size() > 1 && octet[0] == '0') || std::stoi(std::string(octet)) > 255)
      return false;
    text.remove_prefix(part < 3 ? end + 1 : end);
  }
  return true;
}

// How many 16-bit pieces a ":"-separated run of h16 (and a final IPv4 address) stands for,
// or -1 when it is malformed.
int pieceCount(Text run, bool mayEndInIPv4) {
  if (run.empty()) return 0;
  int count = 0;
  while (true) {
    // Without a further colon, find gives npos; min turns that into the end of the run, which
    // marks the last piece.
    const std::size_t end = std::min(run.find(':'), run.size());
    const Text piece = run.substr(0, end);
    if (end == run.size() && mayEndInIPv4 && isIPv4(piece)) return count + 2;
    if (piece.empty() || piece.size() > 4 || !std::all_of(piece.begin(), piece.end(), isHex))
      return -1;
    ++count;
    if (end == run.size()) return count;
    // After a trailing colon the run is empty, so the next turn finds an empty piece and returns
    // -1.
    run.remove_prefix(end + 1);
  }
}

bool isIPv6(Text text) {
  const std::size_t gap = text.find("::");
  if (gap == Text::npos) return pieceCount(text, true) == 8;
  // The search starts one character after the gap, so that the overlapping pair in ":::" is found
  // as well as a second "::" further on.
  if (text.find("::", gap + 1) != Text::npos) return false;
  const int before = pieceCount(text.substr(0, gap), false);
  const int after = pieceCount(text.substr(gap + 2), true);
  // "::" stands for at least one zero piece, so at most 7 of the 8 may be written out. "::1" gives
  // 0 + 1. The part before the gap may not end in IPv4, as that form is valid only at the end of
  // the address.
  return before >= 0 && after >= 0 && before + after <= 7;
}

bool isIPvFuture(Text text) {
  const std::size_t dot = text.find('.');
  // The shortest form is like "v1.x": four characters, a version digit between "v" and the dot,
  // and something after the dot.
  if (text.size() < 4 || (text[0] != 'v' && text[0] != 'V') || dot == Text::npos || dot < 2 ||
      dot + 1 == text.size())
    return false;
  const Text version = text.substr(1, dot - 1);
  const Text rest = text.substr(dot + 1);
  // isMadeOf would let percent escapes through, which this form does not have, so "%" is ruled out
  // first.
  return std::all_of(version.begin(), version.end(), isHex) && rest.find('%') == Text::npos &&
         isMadeOf(rest, ":");
}

// authority = [ userinfo "@" ] host [ ":" port ]
bool isAuthority(Text text) {
  // The user part goes first because it may hold colons: in "a:b@host:80" the port is looked for
  // only after the "@". A second "@" stays in the rest and fails there.
  if (const std::size_t at = text.find('@'); at != Text::npos) {
    if (!isMadeOf(text.substr(0, at), ":")) return false;
    text.remove_prefix(at + 1);
  }
  std::size_t hostEnd = 0;
  // The colons inside the brackets belong to the address, so the port is looked for only after
  // "]".
  if (text.starts_with('[')) {
    const std::size_t close = text.find(']');
    if (close == Text::npos) return false;
    const Text literal = text.substr(1, close - 1);
    if (!isIPv6(literal) && !isIPvFuture(literal)) return false;
    hostEnd = close + 1;
  } else {
    hostEnd = std::min(text.find(':'), text.size());
    if (!isMadeOf(text.substr(0, hostEnd), "")) return false;  // reg-name, IPv4 included
  }
  const Text port = text.substr(hostEnd);
  // A colon without digits passes, and the number has no upper limit; the grammar asks only for
  // digits.
  return port.empty() ||
         (port.front() == ':' && std::all_of(port.begin() + 1, port.end(), isDigit));
}

}  // namespace

bool parsesAsURL(Text text) {
  const std::size_t colon = text.find(':');
  if (colon == Text::npos || !isScheme(text.substr(0, colon))) return false;
  text.remove_prefix(colon + 1);

  // The fragment is cut off before the query is looked for, as it may itself hold "?": "a:b#c?d"
  // has no query.
  const std::size_t hash = text.find('#');
  if (hash != Text::npos && !isMadeOf(text.substr(hash + 1), ":@/?")) return false;
  // Without a "#", hash is npos and substr keeps the whole text; the same holds for the query
  // below.
  text = text.substr(0, hash);
  const std::size_t question = text.find('?');
  if (question != Text::npos && !isMadeOf(text.substr(question + 1), ":@/?")) return false;
  Text path = text.substr(0, question);

  if (path.starts_with("//")) {
    path.remove_prefix(2);
    // The authority ends at the first slash or with the path: "//h:80/a" gives "h:80" and leaves
    // "/a".
    const std::size_t slash = std::min(path.find('/'), path.size());
    if (!isAuthority(path.substr(0, slash))) return false;
    path.remove_prefix(slash);  // path-abempty
  }
  // Segments of pchar; a leading "//" was taken as the authority above.
  return isMadeOf(path, ":@/");
}

}  // namespace update
