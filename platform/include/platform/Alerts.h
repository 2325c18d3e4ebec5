#pragma once

#include <string>
#include <vector>

#include "platform/Types.h"

namespace platform {

inline constexpr long kAlertFirstButtonReturn = 1000;
inline constexpr long kAlertSecondButtonReturn = 1001;
inline constexpr long kAlertThirdButtonReturn = 1002;

// A modal alert. Without buttons of its own it shows the platform's single acknowledgement.
struct Alert {
  std::string messageText;
  std::string informativeText;
  std::vector<std::string> buttons;

  // The alert the platform makes from an error: its description as the message.
  static Alert fromError(const Error& error) { return Alert{error.localizedDescription, {}, {}}; }
};

class Alerts {
 public:
  virtual ~Alerts() = default;
  // Shows the alert modally; returns 1000 + the index of the button chosen, or 0 when the
  // application quits before an answer.
  virtual long runModal(const Alert& alert) = 0;
  virtual void beep() = 0;

  static Alerts& shared();
};

}  // namespace platform
