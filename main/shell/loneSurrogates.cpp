#include "shell/loneSurrogates.h"

#include <optional>

namespace shell {
namespace {

constexpr std::size_t kEscapeLength = 6;  // \uXXXX
constexpr const char* kReplacement = "\\ufffd";

// The code unit of the \uXXXX escape at `at`; nothing when there is none.
std::optional<unsigned> escapeAt(const std::string& text, std::size_t at) {
  if (at + kEscapeLength > text.size() || text.compare(at, 2, "\\u") != 0) return std::nullopt;
  unsigned unit = 0;
  for (std::size_t digit = at + 2; digit < at + kEscapeLength; ++digit) {
    const char c = text[digit];
    const int value = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
    if (value < 0) return std::nullopt;
    unit = unit * 16 + static_cast<unsigned>(value);
  }
  return unit;
}

bool isHigh(unsigned unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLow(unsigned unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Walks the text as far as strings and nesting go; the parser judges everything else.
class Walk {
 public:
  explicit Walk(std::string& text) : text_(text) {}

  std::vector<std::size_t> run() {
    // The parser takes a NUL byte outside strings for the end of the text.
    for (at_ = 0; at_ < text_.size() && (inString_ || text_[at_] != '\0'); ++at_)
      inString_ ? stringByte() : structureByte();
    return elements_;
  }

 private:
  void structureByte() {
    switch (text_[at_]) {
      case '"':
        inString_ = true;
        break;
      case '[':
      case '{':
        if (++depth_ == 1) element_ = 1;
        break;
      case ']':
      case '}':
        --depth_;
        break;
      case ',':
        if (depth_ == 1) ++element_;
        break;
      default:
        break;
    }
  }

  void stringByte() {
    if (text_[at_] == '"') {
      inString_ = false;
      return;
    }
    if (text_[at_] != '\\') return;
    const auto unit = escapeAt(text_, at_);
    if (!unit) {
      ++at_;  // the escaped character, which may be a quotation mark
      return;
    }
    const auto next = escapeAt(text_, at_ + kEscapeLength);
    if (isHigh(*unit) && next && isLow(*next)) {
      at_ += 2 * kEscapeLength - 1;
      return;
    }
    if (isHigh(*unit) || isLow(*unit)) {
      text_.replace(at_, kEscapeLength, kReplacement);
      if (depth_ >= 1 && (elements_.empty() || elements_.back() != element_))
        elements_.push_back(element_);
    }
    at_ += kEscapeLength - 1;
  }

  std::string& text_;
  std::size_t at_ = 0;
  bool inString_ = false;
  int depth_ = 0;
  std::size_t element_ = 0;
  std::vector<std::size_t> elements_;
};

}  // namespace

std::vector<std::size_t> replaceLoneSurrogates(std::string& text) { return Walk(text).run(); }

}  // namespace shell
