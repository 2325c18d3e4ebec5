/*
 * Lets the application register or unregister itself to start at login; status() answers with a
 * plain int to compare with the login constants, and failures return as an Error.
 */
#pragma once

#include <optional>

#include "platform/Types.h"

namespace platform {

namespace login {
inline constexpr int notRegistered = 0;
inline constexpr int enabled = 1;
inline constexpr int requiresApproval = 2;
inline constexpr int notFound = 3;
}  // namespace login

// Start at login for this application.
class LoginItem {
 public:
  virtual ~LoginItem() = default;
  virtual int status() = 0;
  virtual std::optional<Error> registerItem() = 0;
  virtual std::optional<Error> unregisterItem() = 0;

  static LoginItem& mainApp();
};

}  // namespace platform
