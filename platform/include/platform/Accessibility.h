#pragma once

#include <optional>
#include <string>

#include "platform/Alerts.h"
#include "platform/Processes.h"

namespace platform {

// The desktop's own settings where the user gives the permission: a link for the workspace
// or a settings program with its arguments; neither where the desktop has none.
struct PermissionSettings {
  std::string link;
  TaskDescription program;
  // Told first where the user should know something the settings do not say, such as that
  // nothing needs granting; the settings then come as its second choice.
  std::optional<Alert> note;
};

// Whether this process may post keyboard events to other applications.
class Accessibility {
 public:
  virtual ~Accessibility() = default;
  virtual bool isProcessTrusted() = 0;
  // Same answer; when not trusted, the system asks the user to grant the permission.
  virtual bool isProcessTrustedWithPrompt() = 0;
  virtual PermissionSettings permissionSettings() = 0;
  // Why keys cannot be posted, in words the user can act on, for the notice in the page.
  virtual std::string untrustedReason() = 0;
  // How the user pastes the copied text by hand here ("mit Strg+V einfügen"), for the notices
  // of a copy; empty where the notice need not say.
  virtual std::string pasteByHand() = 0;
  // Whether trust, where granted, reaches every application's windows; false where some are
  // out of reach whatever the user grants (native windows of a Wayland desktop that offers
  // no way to type into them).
  virtual bool reachesEveryApplication() { return true; }

  static Accessibility& shared();
};

}  // namespace platform
