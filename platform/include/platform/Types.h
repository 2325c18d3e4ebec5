#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

using Pid = std::int32_t;

// A platform failure, carried as the text the user is shown.
struct Error {
  std::string localizedDescription;
};

struct Size {
  double width = 0;
  double height = 0;
};

struct Rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

// Owning handle of something registered with the platform (an observer, a timer).
// Dropping it ends the registration; the application keeps its handles for life.
class Registration {
 public:
  virtual ~Registration() = default;
};
using RegistrationHandle = std::unique_ptr<Registration>;

}  // namespace platform
