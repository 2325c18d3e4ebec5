#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>

#include "Desktop.h"

// The fields the typing benchmark types into, under a private X session.
namespace bench {

class Field {
 public:
  virtual ~Field() = default;
  virtual const char* name() const = 0;
  virtual pid_t pid() const = 0;
  // Whether a line break is text to it.
  virtual bool multiline() const = 0;
  // Empties the field; `expected`: how many characters will make it whole.
  virtual void clear(std::size_t expected) = 0;
  // What it holds, as UTF-8.
  virtual std::string contents() = 0;
  // Whether it holds `expected` characters (cheap to ask often).
  virtual bool whole() = 0;
  // Monotonic microseconds of its first and last change since clear(); 0 before any.
  virtual std::pair<std::int64_t, std::int64_t> changes() = 0;
};

// tests/desktop/target: a GTK text view, or a single-line GTK entry.
std::unique_ptr<Field> gtkField(bool entry);
// xterm running cat, which writes the bytes it reads to a file.
std::unique_ptr<Field> terminalField();

}  // namespace bench
